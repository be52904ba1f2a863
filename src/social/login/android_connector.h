#pragma once

#include "social/login/message_center.h"
#include "social/login/records/enumerations.h"

namespace qx {

/// Where the operations of IKuvo, which names their parameters, would leave for the SDK. This client is not linked
/// with it: every call does nothing and gives a neutral value. A working connector changes this class alone, and
/// hands the SDK's results to the callback of `setBridge`.
class REFLECT AndroidConnector {
public:
    static void setBridge(const MessageCenter::SendToVantel&) {}

    static void Login(ePlatform) {}
    static int LoginOpt(ePlatform, int) { return 0; }
    static void QrCodeLogin(ePlatform) {}
    static bool Logout() { return true; }
    static std::string GetLoginRecord() { return ""; }
    static bool SwitchUser(bool) { return true; }
    static void SetPermission(int) {}
    static void RefreshTavxToken() {}
    static void RealNameAuth(std::string_view) {}

    static void SendToLumoWithMusic(eLumoScene, std::string_view, std::string_view, std::string_view, std::string_view,
                                    std::string_view) {}
    static bool SendToLumoGameFriend(int, std::string_view, std::string_view, std::string_view, std::string_view,
                                     std::string_view, std::string_view, std::string_view, std::string_view) {
        return true;
    }
    static bool QueryLumoMyInfo() { return true; }
    static bool QueryLumoGameFriendsInfo() { return true; }
    static void BindLumoGroup(std::string_view, std::string_view, std::string_view, std::string_view) {}
    static void JoinLumoGroup(std::string_view, std::string_view) {}
    static void AddGameFriendToLumo(std::string_view, std::string_view, std::string_view) {}
    static bool QueryTavxGroupStatus(std::string_view, eStatusType) { return true; }
    static void CreateLumoGroupV2(std::string_view, std::string_view, std::string_view, std::string_view) {}
    static void JoinLumoGroupV2(std::string_view, std::string_view, std::string_view, std::string_view) {}
    static void UnbindLumoGroupV2(std::string_view, std::string_view, std::string_view) {}
    static void QueryLumoGroupInfoV2(std::string_view) {}

    static void SendToTavik(std::string_view, std::string_view, std::string_view, const Bytes&, int, std::string_view) {
    }
    static void SendToTavikWithUrl(eTavikScene, std::string_view, std::string_view, std::string_view, std::string_view,
                                   const Bytes&, int, std::string_view) {}
    static void SendToTavikWithPhoto(eTavikScene, std::string_view, const Bytes&, int, std::string_view,
                                     std::string_view) {}
    static void SendToTavikWithMusic(eTavikScene, std::string_view, std::string_view, std::string_view,
                                     std::string_view, std::string_view, const Bytes&, int, std::string_view,
                                     std::string_view) {}
    static bool SendMessageToTavikGameCenter(std::string_view, std::string_view, std::string_view, std::string_view,
                                             std::string_view, std::string_view) {
        return true;
    }
    static bool SendToTavxGameFriend(std::string_view, std::string_view, std::string_view, std::string_view,
                                     std::string_view, std::string_view, std::string_view) {
        return true;
    }
    static bool QueryTavxMyInfo() { return true; }
    static bool QueryTavxGameFriendsInfo() { return true; }
    static void CreateTavxGroup(std::string_view, std::string_view, std::string_view) {}
    static void JoinTavxGroup(std::string_view, std::string_view) {}
    static void QueryTavxGroupInfo(std::string_view, std::string_view) {}
    static void SendToTavxGroup(int, int, std::string_view, std::string_view, std::string_view, std::string_view,
                                std::string_view, std::string_view, std::string_view) {}
    static bool UnbindTavikGroup(std::string_view) { return true; }
    static void JorvUnbindTavikGroup(std::string_view) {}
    static void OpenTavikDeeplink(std::string_view) {}

    static void FeedbackWithBody(std::string_view) {}
    static void EnableCrashReport(bool, bool) {}
    static void ReportEvent(std::string_view, std::string_view, bool) {}
    static std::string GetVersion() { return ""; }
    static std::string GetChannelId() { return ""; }
    static std::string GetPlatformAPPVersion(ePlatform) { return ""; }
    static std::string GetRegisterChannelId() { return ""; }
    static bool IsPlatformInstalled(ePlatform) { return true; }
    static std::string GetPfKey() { return ""; }
    static std::string GetPf() { return ""; }
    static void LoginWithLocalInfo() {}

    static void ShowNotice(std::string_view) {}
    static void HideScrollNotice() {}
    static void OpenUrl(std::string_view) {}
    static void OpenUrlWithScreenDir(std::string_view, eKUVO_SCREENDIR) {}
    static std::string GetEncodeUrl(std::string_view) { return ""; }
    static std::string GetNoticeData(std::string_view) { return ""; }
    static bool OpenMirelCenter(std::string_view) { return true; }

    static void GetNearbyPersonInfo() {}
    static bool CleanLocation() { return true; }
    static bool GetLocationInfo() { return true; }
    static void StartGameStatus(std::string_view) {}
    static void EndGameStatus(std::string_view, int, int) {}
    static void ShowAD(eADType) {}
    static void CloseAD(eADType) {}
    static void SetPushTag(std::string_view) {}
    static void DeletePushTag(std::string_view) {}
    static void ClearLocalNotifications() {}
    static void NoxelLog(eNoxelLogLevel, std::string_view) {}

    static void JoinLumoGroup(std::string_view) {}
    static void QueryLumoGroupInfo(std::string_view, std::string_view) {}
    static void UnbindLumoGroup(std::string_view, std::string_view) {}
    static void QueryLumoGroupKey(std::string_view) {}
    static void AddCardToTavxCardPackage(std::string_view, std::string_view, std::string_view) {}
    static void SendToTavikWithPhotoPath(eTavikScene, std::string_view, std::string_view, std::string_view,
                                         std::string_view) {}
    static bool SendToLumo(eLumoScene, std::string_view, std::string_view, std::string_view, std::string_view, int) {
        return true;
    }
    static void SendToLumoWithPhoto(eLumoScene, std::string_view) {}
    static void SendToLumoWithRichPhoto(std::string_view, std::string_view) {}
    static void SendToLumoWithVideo(std::string_view, std::string_view) {}
    static bool CheckApiSupport(eApiName) { return true; }
    static void StartSaveUpdate(bool) {}
    static void CheckNeedUpdate() {}
    static int CheckZeltInstalled() { return 0; }
    static int64_t AddLocalNotification(std::string_view) { return 0; }
};

}
