/*
 * Names the numbers and texts that the login records and calls carry in plain int and string form.
 * Each class is only a scope for static constexpr members, so a value compares with an int field
 * directly, without the cast a scoped enum would need. The classes are reflected, which makes the
 * names visible at run time too: TokenTypeName searches eTokenType and returns a field's name as
 * text. Renaming a constant there changes what TokenRet::ToString prints.
 */
#pragma once

#include "platform/runtime/runtime.h"

namespace qx {

/// How an operation of the login SDK ended.
class REFLECT eFlag {
public:
    // Comparing with this value is not a full test for failure: eFlag_Tavx_RefreshTokenSucc, for
    // one, is named a success and is 2005.
    static constexpr int eFlag_Succ = 0;
    // The negative codes name no messenger. There is no constant for -6, so code that turns a
    // number into a name must cope with a gap.
    static constexpr int eFlag_Error = -1;
    static constexpr int eFlag_Local_Invalid = -2;
    static constexpr int eFlag_NotInWhiteList = -3;
    static constexpr int eFlag_LbsNeedOpenLocationService = -4;
    static constexpr int eFlag_LbsLocateFail = -5;
    static constexpr int eFlag_InvalidOnGuest = -7;

    // Lumo's codes lie from 1000 to 1011, with none for 1007. The thousands tell the groups apart:
    // 1004 / 1000 gives 1 for Lumo and 2004 / 1000 gives 2 for Tavx.
    static constexpr int eFlag_Lumo_NoAcessToken = 1000;
    static constexpr int eFlag_Lumo_UserCancel = 1001;
    static constexpr int eFlag_Lumo_LoginFail = 1002;
    static constexpr int eFlag_Lumo_NetworkErr = 1003;
    static constexpr int eFlag_Lumo_NotInstall = 1004;
    static constexpr int eFlag_Lumo_NotSupportApi = 1005;
    static constexpr int eFlag_Lumo_AccessTokenExpired = 1006;
    static constexpr int eFlag_Lumo_UnRegistered = 1008;
    static constexpr int eFlag_Lumo_MessageTypeErr = 1009;
    static constexpr int eFlag_Lumo_MessageContentEmpty = 1010;
    static constexpr int eFlag_Lumo_MessageContentErr = 1011;

    // Tavx codes lie from 2000 to 2015, and those from 2009 on concern groups. A code's last
    // digits mean nothing across messengers: 1001 is Lumo's UserCancel, while 2001 is Tavx's
    // NotSupportApi.
    static constexpr int eFlag_Tavx_NotInstall = 2000;
    static constexpr int eFlag_Tavx_NotSupportApi = 2001;
    static constexpr int eFlag_Tavx_UserCancel = 2002;
    static constexpr int eFlag_Tavx_UserDeny = 2003;
    static constexpr int eFlag_Tavx_LoginFail = 2004;
    static constexpr int eFlag_Tavx_RefreshTokenSucc = 2005;
    static constexpr int eFlag_Tavx_RefreshTokenFail = 2006;
    static constexpr int eFlag_Tavx_AccessTokenExpired = 2007;
    static constexpr int eFlag_Tavx_RefreshTokenExpired = 2008;
    static constexpr int eFlag_Tavx_Group_HasNoAuthority = 2009;
    static constexpr int eFlag_Tavx_Group_ParameterError = 2010;
    static constexpr int eFlag_Tavx_Group_HadExist = 2011;
    static constexpr int eFlag_Tavx_Group_AmountBeyond = 2012;
    static constexpr int eFlag_Tavx_Group_IDNotExist = 2013;
    static constexpr int eFlag_Tavx_Group_IDHadCreatedToday = 2014;
    static constexpr int eFlag_Tavx_Group_JoinAmountBeyond = 2015;

    // These name a state of the login or account, not a fault of one messenger.
    static constexpr int eFlag_NeedLogin = 3001;
    static constexpr int eFlag_UrlLogin = 3002;
    static constexpr int eFlag_NeedSelectAccount = 3003;
    static constexpr int eFlag_AccountRefresh = 3004;
    static constexpr int eFlag_Need_Realname_Auth = 3005;

    static constexpr int eFlag_Guest_AccessTokenInvalid = 4001;
    static constexpr int eFlag_Guest_LoginFailed = 4002;
    static constexpr int eFlag_Guest_RegisterFailed = 4003;
    static constexpr int eFlag_Checking_Token = 5001;
    // The name starts with inteFlag, unlike its neighbours, so a search of the reflected names for
    // the prefix eFlag_ does not find it.
    static constexpr int inteFlag_Webview_closed = 6001;
};

// TokenTypeName reads every field of this class as an int and returns the name of the first one
// that matches. Keep the values distinct, and add no field of another type. Zero has no name here,
// so a TokenRet with its default type prints as "errorType".
class REFLECT eTokenType {
public:
    static constexpr int eToken_Lumo_Access = 1;
    // LoginRet::GetAccessToken chooses among the three Access constants by platform. The Code and
    // Refresh tokens have to be asked for by type.
    static constexpr int eToken_Tavx_Access = 3;
    static constexpr int eToken_Tavx_Code = 4;
    static constexpr int eToken_Tavx_Refresh = 5;
    static constexpr int eToken_Guest_Access = 6;
};

/// Bits for Lumo's open interfaces.
class REFLECT ePermission {
public:
    static constexpr int eOPEN_NONE = 0;
    // Permissions combine with a bitwise or: this one and the next give 2 | 4 = 6. The named bits
    // start at bit 1, so the value 1 has no name.
    static constexpr int eOPEN_PERMISSION_GET_USER_INFO = 1 << 1;
    static constexpr int eOPEN_PERMISSION_GET_SIMPLE_USER_INFO = 1 << 2;
    static constexpr int eOPEN_PERMISSION_ADD_ALBUM = 1 << 3;
    static constexpr int eOPEN_PERMISSION_ADD_IDOL = 1 << 4;
    static constexpr int eOPEN_PERMISSION_ADD_ONE_BLOG = 1 << 5;
    static constexpr int eOPEN_PERMISSION_ADD_PIC_T = 1 << 6;
    static constexpr int eOPEN_PERMISSION_ADD_SHARE = 1 << 7;
    static constexpr int eOPEN_PERMISSION_ADD_TOPIC = 1 << 8;
    static constexpr int eOPEN_PERMISSION_CHECK_PAGE_FANS = 1 << 9;
    static constexpr int eOPEN_PERMISSION_DEL_IDOL = 1 << 10;
    static constexpr int eOPEN_PERMISSION_DEL_T = 1 << 11;
    static constexpr int eOPEN_PERMISSION_GET_FANSLIST = 1 << 12;
    static constexpr int eOPEN_PERMISSION_GET_IDOLLIST = 1 << 13;
    static constexpr int eOPEN_PERMISSION_GET_INFO = 1 << 14;
    static constexpr int eOPEN_PERMISSION_GET_OTHER_INFO = 1 << 15;
    static constexpr int eOPEN_PERMISSION_GET_REPOST_LIST = 1 << 16;
    static constexpr int eOPEN_PERMISSION_LIST_ALBUM = 1 << 17;
    static constexpr int eOPEN_PERMISSION_UPLOAD_PIC = 1 << 18;
    static constexpr int eOPEN_PERMISSION_GET_VIP_INFO = 1 << 19;
    static constexpr int eOPEN_PERMISSION_GET_VIP_RICH_INFO = 1 << 20;
    static constexpr int eOPEN_PERMISSION_GET_INTIMATE_FRIENDS_WEIBO = 1 << 21;
    static constexpr int eOPEN_PERMISSION_MATCH_NICK_TIPS_WEIBO = 1 << 22;
    static constexpr int eOPEN_PERMISSION_GET_APP_FRIENDS = 1 << 23;
    // Sets bits 0 to 23, so it covers each permission above and also the unnamed bit 0. The named
    // bits joined together give 0xFFFFFE, which is not equal to this value. A permission added at
    // 1 << 24 would fall outside it.
    static constexpr int eOPEN_ALL = 0xFFFFFF;
};

// Plain numbers, not bits: ALERT | SCROLL is 1, which is SCROLL and not ALL. ALL needs a
// comparison of its own.
class REFLECT eMSG_NOTICETYPE {
public:
    static constexpr int eMSG_NOTICETYPE_ALERT = 0;
    static constexpr int eMSG_NOTICETYPE_SCROLL = 1;
    static constexpr int eMSG_NOTICETYPE_ALL = 2;
};

// Zero is TEXT, so a NoticeInfo whose content_type was never set counts as text.
class REFLECT eMSG_CONTENTTYPE {
public:
    static constexpr int eMSG_CONTENTTYPE_TEXT = 0;
    static constexpr int eMSG_CONTENTTYPE_IMAGE = 1;
    static constexpr int eMSG_CONTENTTYPE_WEB = 2;
};

// Numbered apart from eFlag, so a number needs its field to be understood. Zero has no name here.
class REFLECT RealNameAuthErrCode {
public:
    static constexpr int eErrCode_SystemError = 1;
    static constexpr int eErrCode_NoAuth = 2;
    static constexpr int eErrCode_RequestFrequently = 3;
    static constexpr int eErrCode_NoRecord = 4;
    static constexpr int eErrCode_AlreadyRegisted = 5;
    static constexpr int eErrCode_BindCountLimit = 6;
    static constexpr int eErrCode_UserNoRegist = 7;
    // Codes from 100 on name an input that was not valid, from the general case to a certain
    // field.
    static constexpr int eErrCode_InvalidParam = 100;
    static constexpr int eErrCode_InvalidIDCard = 101;
    static constexpr int eErrCode_InvalidBirth = 102;
    static constexpr int eErrCode_InvalidChineseName = 103;
    static constexpr int eErrCode_InvalidToken = 104;
};

// Holds two separate sets, int types and status texts, which do not map to each other here.
class REFLECT GameStatus {
public:
    // The types start at 1, so a zero-initialised int matches none of them.
    static constexpr int GAME_STATUS_TYPE_APP = 1;
    static constexpr int GAME_STATUS_TYPE_KUVO = 2;
    static constexpr int GAME_STATUS_TYPE_GAME = 3;
    static constexpr int GAME_STATUS_TYPE_GAME_EXT = 4;

    // The texts are what gets compared or passed on, and they do not always follow the constant's
    // name: GAME_LOGIN is "KUVOGameLogin", and PV_ING is "KUVOPvIng". Each view refers to a
    // literal and needs no owner.
    static constexpr std::string_view KUVO_FRONT = "KUVOFront";
    static constexpr std::string_view KUVO_BACK = "KUVOBack";
    static constexpr std::string_view KUVO_GOBACK = "KUVOGoBack";
    static constexpr std::string_view KUVO_GOFRONT = "KUVOGoFront";
    static constexpr std::string_view KUVO_EXIT = "KUVOExit";
    static constexpr std::string_view KUVO_DEFAULT = "KUVODefault";
    static constexpr std::string_view KUVO_INIT = "KUVOInit";
    static constexpr std::string_view KUVO_OBSERVER = "KUVOObserver";
    static constexpr std::string_view KUVO_LOGIN = "KUVOLogin";
    static constexpr std::string_view KUVO_LOGOUT = "KUVOLogout";
    static constexpr std::string_view KUVO_UPDATE = "KUVOUpdate";
    static constexpr std::string_view KUVO_SHARE = "KUVOShare";
    static constexpr std::string_view GAME_LOGIN = "KUVOGameLogin";
    static constexpr std::string_view GAME_PRE = "KUVOGamePre";
    static constexpr std::string_view GAME_ING = "KUVOGameIng";
    static constexpr std::string_view GAME_PAUSE = "KUVOGamePause";
    static constexpr std::string_view GAME_CALCULATE = "KUVOGameCalculate";
    static constexpr std::string_view PV_PRE = "KUVOPvPre";
    static constexpr std::string_view PV_ING = "KUVOPvIng";
    static constexpr std::string_view PV_PAUSE = "KUVOPvPause";
    static constexpr std::string_view PV_CALCULATE = "KUVOPvCalculate";
};

}
