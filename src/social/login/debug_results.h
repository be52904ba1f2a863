#pragma once

#include "social/login/records/results.h"

// Canned results, for trying the scripts without the login SDK.
namespace qx {

/// Each state is empty, or names the constant of eFlag with which the canned results of that kind fail.
class REFLECT CallbackStates final : public Object {
public:
    std::string loginState;
    std::string authState;
    std::string shareState;
    std::string relationState;
    std::string wakeupState;
    std::string groupState;
    std::string cardState;
    std::string locationState;
    std::string nearbyState;

    /// Below the process's current folder.
    PROPERTY static std::string filePath();
    /// None when the file cannot be read.
    static Ref<CallbackStates> Load();
    /// Writes the file; false when that fails.
    bool Update();
};

class REFLECT DataGenerator final : public Object {
public:
    DataGenerator();

    PROPERTY static Ref<DataGenerator> Instance();
    /// The failure when `loginState` asks for one, else the success.
    PROPERTY Ref<LoginRet> LoginData();
    /// None unless `wakeupState` names a flag.
    PROPERTY Ref<WakeupRet> WakeupData();
    /// The constant of eFlag of that name, or else 0.
    static int ParseConfig(std::string_view value);

    Ref<CallbackStates> callback;
    Ref<LoginRet> loginSucc, loginFail;
    Ref<RealNameAuthRet> authSucc, authFail;
    Ref<ShareRet> shareSucc, shareFail;
    Ref<RelationRet> relationSucc, relationFail;
    Ref<WakeupRet> wakeupRet;
    Ref<GroupRet> groupSucc, groupFail, groupUnbind;
    Ref<CardRet> cardSucc, cardFail;
    Ref<LocationRet> locationSucc, locationFail;
    Ref<RelationRet> nearbySucc, nearbyFail, relationCleanLoc;
    Ref<WebviewRet> webviewRet;
};

}
