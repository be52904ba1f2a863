#pragma once

#include "platform/runtime/json.h"
#include "social/login/android_connector.h"
#include "social/login/jorv_platform.h"
#include "social/login/records/record_json.h"

namespace qx {

/// Passes every operation to the connector, with records, dictionaries and lists as JSON text.
class REFLECT JorvPlatformAndroid : public JorvPlatformVantel, public IKuvo {
public:
    /// The common set-up; then gives the connector its way back, and reports this layer's version.
    void Init() override;

    void JorvLogin(ePlatform platform) override { Connector::Login(platform); }
    int JorvLoginOpt(ePlatform platform, int overtime) override { return Connector::LoginOpt(platform, overtime); }
    void JorvQrCodeLogin(ePlatform platform) override { Connector::QrCodeLogin(platform); }
    bool JorvLogout() override { return Connector::Logout(); }
    Ref<LoginRet> JorvGetLoginRecord() override;
    bool JorvSwitchUser(bool switchToLaunchUser) override { return Connector::SwitchUser(switchToLaunchUser); }
    void JorvSetPermission(int permissions) override { Connector::SetPermission(permissions); }
    void JorvRefreshTavxToken() override { Connector::RefreshTavxToken(); }
    void JorvRealNameAuth(const Ref<RealNameAuthInfo>& info) override {
        Connector::RealNameAuth(RecordJson::Write(info));
    }

    void JorvSendToLumoWithMusic(eLumoScene scene, std::string_view title, std::string_view desc,
                                 std::string_view musicUrl, std::string_view musicDataUrl,
                                 std::string_view imgUrl) override {
        Connector::SendToLumoWithMusic(scene, title, desc, musicUrl, musicDataUrl, imgUrl);
    }
    bool JorvSendToLumoGameFriend(int act, std::string_view fopenid, std::string_view title, std::string_view summary,
                                  std::string_view targetUrl, std::string_view imgUrl, std::string_view previewText,
                                  std::string_view gameTag, std::string_view kuvoExtInfo) override {
        return Connector::SendToLumoGameFriend(act, fopenid, title, summary, targetUrl, imgUrl, previewText, gameTag,
                                               kuvoExtInfo);
    }
    bool JorvQueryLumoMyInfo() override { return Connector::QueryLumoMyInfo(); }
    bool JorvQueryLumoGameFriendsInfo() override { return Connector::QueryLumoGameFriendsInfo(); }
    void JorvBindLumoGroup(std::string_view unionid, std::string_view unionName, std::string_view zoneid,
                           std::string_view signature) override {
        Connector::BindLumoGroup(unionid, unionName, zoneid, signature);
    }
    void JorvJoinLumoGroup(std::string_view groupNum, std::string_view groupKey) override {
        Connector::JoinLumoGroup(groupNum, groupKey);
    }
    void JorvAddGameFriendToLumo(std::string_view fopenid, std::string_view desc, std::string_view message) override {
        Connector::AddGameFriendToLumo(fopenid, desc, message);
    }
    bool JorvQueryTavxGroupStatus(std::string_view unionid, eStatusType opType) override {
        return Connector::QueryTavxGroupStatus(unionid, opType);
    }
    void JorvCreateLumoGroupV2(std::string_view unionid, std::string_view unionName, std::string_view zoneid,
                               std::string_view roleid) override {
        Connector::CreateLumoGroupV2(unionid, unionName, zoneid, roleid);
    }
    void JorvJoinLumoGroupV2(std::string_view unionid, std::string_view zoneid, std::string_view roleid,
                             std::string_view groupId) override {
        Connector::JoinLumoGroupV2(unionid, zoneid, roleid, groupId);
    }
    void JorvUnbindLumoGroupV2(std::string_view unionid, std::string_view unionName, std::string_view zoneid) override {
        Connector::UnbindLumoGroupV2(unionid, unionName, zoneid);
    }
    void JorvQueryLumoGroupInfoV2(std::string_view groupId) override { Connector::QueryLumoGroupInfoV2(groupId); }

    void JorvSendToTavik(std::string_view title, std::string_view desc, std::string_view mediaTagName,
                         const Bytes& thumbImgData, int thumbImgDataLen, std::string_view messageExt) override {
        Connector::SendToTavik(title, desc, mediaTagName, thumbImgData, thumbImgDataLen, messageExt);
    }
    void JorvSendToTavikWithUrl(eTavikScene scene, std::string_view title, std::string_view desc, std::string_view url,
                                std::string_view mediaTagName, const Bytes& thumbImgData, int thumbImgDataLen,
                                std::string_view messageExt) override {
        Connector::SendToTavikWithUrl(scene, title, desc, url, mediaTagName, thumbImgData, thumbImgDataLen, messageExt);
    }
    void JorvSendToTavikWithPhoto(eTavikScene scene, std::string_view mediaTagName, const Bytes& imgData,
                                  int imgDataLen, std::string_view messageExt,
                                  std::string_view messageAction) override {
        Connector::SendToTavikWithPhoto(scene, mediaTagName, imgData, imgDataLen, messageExt, messageAction);
    }
    void JorvSendToTavikWithMusic(eTavikScene scene, std::string_view title, std::string_view desc,
                                  std::string_view musicUrl, std::string_view musicDataUrl,
                                  std::string_view mediaTagName, const Bytes& imgData, int imgDataLen,
                                  std::string_view messageExt, std::string_view messageAction) override {
        Connector::SendToTavikWithMusic(scene, title, desc, musicUrl, musicDataUrl, mediaTagName, imgData, imgDataLen,
                                        messageExt, messageAction);
    }
    bool JorvSendMessageToTavikGameCenter(std::string_view fopenid, std::string_view title, std::string_view content,
                                          const Ref<TavxMessageTypeInfo>& typeInfo,
                                          const Ref<TavxMessageButton>& button, std::string_view kuvoExtInfo) override {
        return Connector::SendMessageToTavikGameCenter(fopenid, title, content, RecordJson::Write(typeInfo),
                                                       RecordJson::Write(button), kuvoExtInfo);
    }
    bool JorvSendToTavxGameFriend(std::string_view fopenid, std::string_view title, std::string_view description,
                                  std::string_view mediaId, std::string_view messageExt, std::string_view mediaTagName,
                                  std::string_view kuvoExtInfo) override {
        return Connector::SendToTavxGameFriend(fopenid, title, description, mediaId, messageExt, mediaTagName,
                                               kuvoExtInfo);
    }
    bool JorvQueryTavxMyInfo() override { return Connector::QueryTavxMyInfo(); }
    bool JorvQueryTavxGameFriendsInfo() override { return Connector::QueryTavxGameFriendsInfo(); }
    void JorvCreateTavxGroup(std::string_view unionid, std::string_view chatRoomName,
                             std::string_view chatRoomNickName) override {
        Connector::CreateTavxGroup(unionid, chatRoomName, chatRoomNickName);
    }
    void JorvJoinTavxGroup(std::string_view unionid, std::string_view chatRoomNickName) override {
        Connector::JoinTavxGroup(unionid, chatRoomNickName);
    }
    void JorvQueryTavxGroupInfo(std::string_view unionid, std::string_view openIdList) override {
        Connector::QueryTavxGroupInfo(unionid, openIdList);
    }
    void JorvSendToTavxGroup(int msgType, int subType, std::string_view unionid, std::string_view title,
                             std::string_view description, std::string_view messageExt, std::string_view mediaTagName,
                             std::string_view imgUrl, std::string_view kuvoExtInfo) override {
        Connector::SendToTavxGroup(msgType, subType, unionid, title, description, messageExt, mediaTagName, imgUrl,
                                   kuvoExtInfo);
    }
    bool JorvUnbindTavikGroup(std::string_view unionid) override { return Connector::UnbindTavikGroup(unionid); }
    void JorvOpenTavikDeeplink(std::string_view link) override { Connector::OpenTavikDeeplink(link); }

    void JorvFeedback(std::string_view body) override { Connector::FeedbackWithBody(body); }
    void JorvEnableCrashReport(bool enableReports, bool enableStatistics) override {
        Connector::EnableCrashReport(enableReports, enableStatistics);
    }
    void JorvReportEvent(std::string_view name, const Dictionary<std::string, std::string>& parameters,
                         bool isRealTime) override {
        Connector::ReportEvent(name, Json::Write(parameters), isRealTime);
    }
    std::string JorvGetVersion() override { return Connector::GetVersion(); }
    std::string JorvGetChannelId() override { return Connector::GetChannelId(); }
    std::string JorvGetPlatformAPPVersion(ePlatform platform) override {
        return Connector::GetPlatformAPPVersion(platform);
    }
    std::string JorvGetRegisterChannelId() override { return Connector::GetRegisterChannelId(); }
    bool JorvIsPlatformInstalled(ePlatform platform) override { return Connector::IsPlatformInstalled(platform); }
    std::string JorvGetPfKey() override { return Connector::GetPfKey(); }
    std::string JorvGetPf() override { return Connector::GetPf(); }
    void JorvLoginWithLocalInfo() override { Connector::LoginWithLocalInfo(); }

    void JorvShowNotice(std::string_view scene) override { Connector::ShowNotice(scene); }
    void JorvHideScrollNotice() override { Connector::HideScrollNotice(); }
    void JorvOpenUrl(std::string_view url) override { Connector::OpenUrl(url); }
    void JorvOpenUrl(std::string_view url, eKUVO_SCREENDIR screenDir) override {
        Connector::OpenUrlWithScreenDir(url, screenDir);
    }
    std::string JorvGetEncodeUrl(std::string_view url) override { return Connector::GetEncodeUrl(url); }
    List<Ref<NoticeInfo>> JorvGetNoticeData(std::string_view scene) override;
    bool JorvOpenMirelCenter(std::string_view parameters) override { return Connector::OpenMirelCenter(parameters); }

    void JorvGetNearbyPersonInfo() override { Connector::GetNearbyPersonInfo(); }
    bool JorvCleanLocation() override { return Connector::CleanLocation(); }
    bool JorvGetLocationInfo() override { return Connector::GetLocationInfo(); }
    void JorvStartGameStatus(std::string_view gameStatus) override { Connector::StartGameStatus(gameStatus); }
    void JorvEndGameStatus(std::string_view gameStatus, int succ, int errorCode) override {
        Connector::EndGameStatus(gameStatus, succ, errorCode);
    }
    void JorvShowAD(eADType scene) override { Connector::ShowAD(scene); }
    void JorvCloseAD(eADType scene) override { Connector::CloseAD(scene); }
    void JorvSetPushTag(std::string_view tag) override { Connector::SetPushTag(tag); }
    void JorvDeletePushTag(std::string_view tag) override { Connector::DeletePushTag(tag); }
    void JorvClearLocalNotifications() override { Connector::ClearLocalNotifications(); }
    void JorvNoxelLog(eNoxelLogLevel level, std::string_view log) override { Connector::NoxelLog(level, log); }

    void JorvJoinLumoGroup(std::string_view groupKey) override { Connector::JoinLumoGroup(groupKey); }
    void JorvQueryLumoGroupInfo(std::string_view unionid, std::string_view zoneid) override {
        Connector::QueryLumoGroupInfo(unionid, zoneid);
    }
    void JorvUnbindLumoGroup(std::string_view groupOpenid, std::string_view unionid) override {
        Connector::UnbindLumoGroup(groupOpenid, unionid);
    }
    void JorvQueryLumoGroupKey(std::string_view groupOpenid) override { Connector::QueryLumoGroupKey(groupOpenid); }
    void JorvAddCardToTavxCardPackage(std::string_view cardId, std::string_view timestamp,
                                      std::string_view sign) override {
        Connector::AddCardToTavxCardPackage(cardId, timestamp, sign);
    }
    void JorvSendToTavikWithPhotoPath(eTavikScene scene, std::string_view mediaTagName, std::string_view imgPath,
                                      std::string_view messageExt, std::string_view messageAction) override {
        Connector::SendToTavikWithPhotoPath(scene, mediaTagName, imgPath, messageExt, messageAction);
    }
    void JorvSendToLumo(eLumoScene scene, std::string_view title, std::string_view desc, std::string_view url,
                        std::string_view imgUrl, int imgUrlLen) override {
        Connector::SendToLumo(scene, title, desc, url, imgUrl, imgUrlLen);
    }
    void JorvSendToLumoWithPhoto(eLumoScene scene, std::string_view imgFilePath) override {
        Connector::SendToLumoWithPhoto(scene, imgFilePath);
    }
    void JorvSendToLumoWithRichPhoto(std::string_view summary, const List<std::string>& imgFilePaths) override {
        Connector::SendToLumoWithRichPhoto(summary, Json::Write(imgFilePaths));
    }
    void JorvSendToLumoWithVideo(std::string_view summary, std::string_view videoPath) override {
        Connector::SendToLumoWithVideo(summary, videoPath);
    }
    bool JorvCheckApiSupport(eApiName api) override { return Connector::CheckApiSupport(api); }
    void JorvStartSaveUpdate(bool useZelt) override { Connector::StartSaveUpdate(useZelt); }
    void JorvCheckNeedUpdate() override { Connector::CheckNeedUpdate(); }
    int JorvCheckZeltInstalled() override { return Connector::CheckZeltInstalled(); }
    int64_t JorvAddLocalNotification(const Ref<LocalMessageAndroid>& message) override {
        return Connector::AddLocalNotification(RecordJson::Write(message));
    }

    // The Android SDK has none of these.
    void JorvSendToLumo(eLumoScene, std::string_view, std::string_view, std::string_view, const Bytes&, int) override {}
    void JorvSendToLumoWithPhoto(eLumoScene, const Bytes&, int) override {}
    LumoVersion JorvGetIphoneLumoVersion() override { return LumoVersion::kLumoUninstall; }
    int64_t JorvAddLocalNotification(const Ref<LocalMessageIOS>&) override { return 0; }
    int64_t JorvAddLocalNotificationAtFront(const Ref<LocalMessageIOS>&) override { return 0; }
    void JorvClearLocalNotification(const Ref<LocalMessageIOS>&) override {}
    void JorvOpenKUVOLog(bool) override {}
    std::string JorvGetGuestID() override { return ""; }
    void JorvResetGuestID() override {}

private:
    using Connector = AndroidConnector;

    void ReportVersion();
};

}
