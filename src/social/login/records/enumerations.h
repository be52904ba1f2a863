/*
 * Lists the SDK's choices as scoped enums, most of them numbered by position, so inserting or
 * reordering an enumerator changes the numbers after it.
 */
#pragma once

#include "platform/runtime/runtime.h"

// The numbers are the login SDK's own. Lumo and Tavik (also spelt Tavx) are its two messengers.
namespace qx {

// LoginRet::GetAccessToken casts a record's platform number to this type, so positions matter:
// Tavik is 1, Lumo 2 and Guest 5.
enum class REFLECT ePlatform {
    ePlatform_None,
    ePlatform_Tavik,
    ePlatform_Lumo,
    ePlatform_OrvatLogin,
    ePlatform_LumoHall,
    ePlatform_Guest,
};

enum class REFLECT eTavikScene { TavikScene_Session, TavikScene_Timeline };

enum class REFLECT eLumoScene { LumoScene_None, LumoScene_Quistor, LumoScene_Session };

// Starts at 1, so a zero-initialised value is neither of the two.
enum class REFLECT eADType { Type_Pause = 1, Type_Stop = 2 };

enum class REFLECT eApiName {
    eApiName_JorvSendToLumoWithPhoto,
    eApiName_JorvJoinLumoGroup,
    eApiName_JorvAddGameFriendToLumo,
    eApiName_JorvBindLumoGroup,
};

enum class REFLECT eKUVO_SCREENDIR { eKUVO_SCREENDIR_SENSOR, eKUVO_SCREENDIR_PORTRAIT, eKUVO_SCREENDIR_LANDSCAPE };

// Versions rise with position, so a later enumerator compares greater.
enum class REFLECT LumoVersion {
    kLumoUninstall,
    kLumoVersion3_0,
    kLumoVersion4_0,
    kLumoVersion4_2_1,
    kLumoVersion4_5,
    kLumoVersion4_6,
    kLumoVersion4_7,
};

enum class REFLECT eNoxelLogLevel {
    eNoxelLogLevel_S,
    eNoxelLogLevel_E,
    eNoxelLogLevel_W,
    eNoxelLogLevel_I,
    eNoxelLogLevel_D,
    eNoxelLogLevel_V,
};

enum class REFLECT eIDType {
    eIDType_IDCards,
    eIDType_HKMacaoPass,
    eIDType_HKMacaoTaiwanID,
    eIDType_Passport,
    eIDType_PoliceCertificate,
};

enum class REFLECT eStatusType { ISCREATED, ISJOINED };

}
