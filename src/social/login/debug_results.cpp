#include "social/login/debug_results.h"

#include "platform/runtime/io/files.h"
#include "social/login/kuvo_util.h"
#include "social/login/records/enumerations.h"
#include "social/login/records/record_json.h"

#include <filesystem>

namespace qx {

namespace {

constexpr std::string_view flagPrefix = "eFlag";

constexpr std::string_view sampleLogin = R"({
    "open_id": "sample_open_id", "user_id": "sample_user", "pf": "sample_pf", "pf_key": "sample_pf_key",
    "token": [{"type": 3, "value": "0123456789abcdef0123456789abcdef", "expiration": 4102444800},
              {"type": 5, "value": "fedcba9876543210fedcba9876543210", "expiration": 4102444800}]})";
constexpr std::string_view sampleWakeup = R"({
    "open_id": "sample_open_id",
    "extInfo": [{"key": "platform", "value": "tavik"}, {"key": "launchfrom", "value": "gamecenter"},
                {"key": "openid", "value": "sample_open_id"},
                {"key": "atoken", "value": "0123456789abcdef0123456789abcdef"}]})";
constexpr std::string_view samplePersons = R"({
    "persons": [{"nickName": "Ada", "openId": "sample_friend", "distance": 120, "isFriend": true},
                {"nickName": "Ben", "openId": "sample_neighbour", "distance": 800}]})";
constexpr std::string_view sampleGroup = R"({
    "mLumoGroupInfo": {"groupName": "Sample club", "memberNum": "2", "maxNum": "50"},
    "mTavxGroupInfo": {"openIdList": "sample_open_id,sample_friend", "memberNum": "2"}})";
constexpr std::string_view sampleCards = R"({"open_id": "sample_open_id", "tavx_card_list": "[\"sample_card\"]"})";
constexpr std::string_view sampleLocation = R"({"longitude": 13.24, "latitude": 52.51})";

template <class T>
void Succeed(Ref<T>& ret, std::string desc, std::string_view members = "{}") {
    ret = RecordJson::Read<T>(members);
    ret->flag = eFlag::eFlag_Succ;
    ret->desc = std::move(desc);
    ret->platform = static_cast<int>(ePlatform::ePlatform_Tavik);
}

template <class T>
void MakePair(Ref<T>& success, Ref<T>& failure, const std::string& operation, std::string_view members = "{}") {
    Succeed(success, operation + " success", members);
    failure = New<T>();
    failure->desc = operation + " fail";
}

}

std::string CallbackStates::filePath() {
    return std::filesystem::current_path().string() + "/Assets/Kuvo/Editor/Resources/CallbackSettings.txt";
}

Ref<CallbackStates> CallbackStates::Load() {
    try {
        return RecordJson::Read<CallbackStates>(Files::ReadAll(filePath()));
    } catch (const std::exception& error) {
        Log::Info("{}", error.what());
        return nullptr;
    }
}

bool CallbackStates::Update() {
    bool isWritten = false;
    KuvoUtil::LogFailure([&] {
        Files::WriteAtomically(filePath(), RecordJson::Write(this));
        isWritten = true;
    });
    return isWritten;
}

DataGenerator::DataGenerator() : callback(CallbackStates::Load()) {
    if (!callback)
        callback = New<CallbackStates>();
    MakePair(loginSucc, loginFail, "Login", sampleLogin);
    MakePair(authSucc, authFail, "Real name auth");
    MakePair(shareSucc, shareFail, "Share");
    MakePair(relationSucc, relationFail, "Query relation", samplePersons);
    MakePair(groupSucc, groupFail, "Query group", sampleGroup);
    MakePair(cardSucc, cardFail, "Add card", sampleCards);
    MakePair(locationSucc, locationFail, "Locate", sampleLocation);
    MakePair(nearbySucc, nearbyFail, "Query nearby", samplePersons);
    Succeed(wakeupRet, "Wakeup success", sampleWakeup);
    Succeed(groupUnbind, "Unbind group success");
    Succeed(relationCleanLoc, "Clean location success");
    Succeed(webviewRet, "Webview success");
}

Ref<DataGenerator> DataGenerator::Instance() {
    static const Ref<DataGenerator> generator = New<DataGenerator>();
    return generator;
}

Ref<LoginRet> DataGenerator::LoginData() {
    const int flag = ParseConfig(callback->loginState);
    if (flag == eFlag::eFlag_Succ)
        return loginSucc;
    loginFail->flag = flag;
    return loginFail;
}

Ref<WakeupRet> DataGenerator::WakeupData() {
    if (!callback->wakeupState.starts_with(flagPrefix))
        return nullptr;
    const int flag = ParseConfig(callback->wakeupState);
    wakeupRet->flag = flag;
    return wakeupRet;
}

int DataGenerator::ParseConfig(std::string_view value) {
    if (!value.starts_with(flagPrefix))
        return 0;
    Value none;
    if (const Field* constant = TypeOf<eFlag>()->FindField(value))
        return constant->Get(none).As<int>();
    Log::Error("eFlag has no constant named '{}'.", value);
    return 0;
}

}
