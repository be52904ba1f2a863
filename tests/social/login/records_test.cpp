/*
 * Checks how SDK records are read from JSON, printed as text and written back as JSON. Reading
 * either fills a record or, on any bad member, logs once and returns a new one, so callers always
 * get an object. The printed form is the one meant for logs and leaves out token values and group
 * keys, which stay readable in the fields.
 */
#include "social/login/jorv_platform.h"
#include "social/login/records/record_json.h"
#include "support/testing.h"

namespace qx {
namespace {

TEST(LoginRecords, ReadsKnownMembersAndFindsTokens) {
    // Names are matched by case, so "Flag" is ignored, and a null `desc` stays empty. The null
    // token is skipped in the text, and type 2 prints as "errorType".
    const Ref<LoginRet> ret =
        LoginRet::ParseJson(R"({"KuvoMethod": "OnLoginNotify", "flag": 0, "Flag": "x", "desc": null,
        "platform": 2, "open_id": "o", "user_id": "u", "pf": "p", "pf_key": "SECRET", "token": [null,
        {"type": 1, "value": "SECRET1", "expiration": 5000000000}, {"type": 3, "value": "SECRET3"},
        {"type": 1, "value": "later"}, {"type": 2}, {"type": 6, "value": "SECRET6"}]})");
    EXPECT_EQ(ret->ToString(), "flag:0\ndesc:\nplatform:2\nopen_id:o\npf:p\nuser_id:u\n"
                               "eToken_Lumo_Access\nexpiration:5000000000\neToken_Tavx_Access\nexpiration:0\n"
                               "eToken_Lumo_Access\nexpiration:0\nerrorType\nexpiration:0\n"
                               "eToken_Guest_Access\nexpiration:0\n");
    // The first token of a type counts: the second one of type 1 has no expiration and would give
    // 0. A type that is absent gives 0 too.
    EXPECT_EQ(ret->GetTokenExpireByType(1), 5000000000);
    EXPECT_EQ(ret->GetTokenExpireByType(5), 0);

    std::vector<std::string> byPlatform;
    // GetAccessToken chooses by the record's own platform, so the loop counts in that field.
    // Platforms 2 and 4 both use the token of type 1; 0 and 3 have none.
    for (ret->platform = 0; ret->platform <= 5; ++ret->platform)
        byPlatform.push_back(ret->GetAccessToken());
    EXPECT_THAT(byPlatform, testing::ElementsAre("", "SECRET3", "SECRET1", "", "SECRET1", "SECRET6"));
}

TEST(LoginRecords, AnUnreadableMessageIsLoggedAndGivesANewRecord) {
    // One bad member discards the whole record, even an `open_id` that was readable. 3000000000 is
    // above the largest 32-bit int, 2147483647, and is refused rather than cut down.
    for (const char* json : {"", "[]", "null", R"({"open_id": "o", "flag": "0"})", R"({"flag": 0.5})",
                             R"({"flag": null})", R"({"flag": 3000000000})", R"({"desc": 1})", R"({"token": {}})",
                             R"({"token": ["SECRET"]})", R"({"flag": 0, "pf_key": "SECRET)"}) {
        const Testing::ConsoleCapture console;
        EXPECT_EQ(LoginRet::ParseJson(json)->ToString(), "flag:-1\ndesc:\nplatform:0\nopen_id:\npf:\nuser_id:\n")
            << json;
        EXPECT_EQ(console.Count("errro:"), 1) << json;
        EXPECT_EQ(console.Count("SECRET"), 0) << json;
    }
}

TEST(LoginRecords, TextFormsLeaveKeysAndExtrasOut) {
    const std::string base = "flag:-1\ndesc:\nplatform:0\n";
    // The text shows an extra's key but not its value.
    const char* extras = R"({"extInfo": [{"key": "atoken", "value": "SECRET"}]})";
    EXPECT_EQ(CardRet::ParseJson(extras)->ToString(), base + "openid:\ntavxCardList:\natoken\n");
    EXPECT_THAT(WakeupRet::ParseJson(extras)->ToString(), testing::EndsWith("country:\natoken\n"));
    EXPECT_EQ(LocationRet::ParseJson(R"({"longitude": 13.25, "latitude": 52})")->ToString(),
              base + "longitude:13.25\nlatitude:52\n");

    const auto group = GroupRet::ParseJson(R"({"mLumoGroupInfo": {"groupOpenid": "g", "groupKey": "SECRET"}})");
    EXPECT_EQ(group->mLumoGroupInfo->groupKey, "SECRET");
    EXPECT_THAT(group->ToString(), testing::EndsWith("groupOpenid:g\nrelation:\nmTavxGroupInfo:\n"));
}

TEST(LoginRecords, NoticesAreReadWithTheirPictures) {
    const auto notices =
        RecordJson::Read<NoticeInfoList>(R"({"list": [{"picArray": [{"picPath": "a", "screenDir": 2}]}]})");
    // Enums arrive as numbers: 2 is the landscape direction.
    EXPECT_EQ(notices->list[0]->picArray[0]->screenDir, eKUVO_SCREENDIR::eKUVO_SCREENDIR_LANDSCAPE);
    EXPECT_THAT(notices->list[0]->ToString(), testing::HasSubstr("content_url:\npicPath:a"));
}

TEST(LoginRecords, RequestsAreWrittenByTheirFieldNames) {
    // Fields left at their defaults are written as well, and `type` is filled in by the record
    // itself.
    const auto button = New<ButtonApp>();
    button->name = "Play";
    EXPECT_EQ(RecordJson::Write(button), R"({"name":"Play","messageExt":"","type":"ButtonApp"})");

    const auto info = New<RealNameAuthInfo>();
    info->identityType = eIDType::eIDType_Passport;
    EXPECT_THAT(RecordJson::Write(info), testing::HasSubstr(R"("identityType":3,)"));

    const auto message = New<LocalMessageIOS>();
    message->userInfo.Add(New<KVPair>("k", "v"));
    EXPECT_THAT(RecordJson::Write(message), testing::HasSubstr(R"("userInfo":[{"key":"k","value":"v"}])"));
}

}
}
