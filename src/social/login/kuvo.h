#pragma once

#include "social/login/records/notices.h"
#include "social/login/records/requests.h"
#include "social/login/records/results.h"

namespace qx {

/// The operations of the publisher's login and social SDK. Their results arrive later, as events of KuvoEvent.
class REFLECT IKuvo {
public:
    virtual ~IKuvo() = default;

    virtual void Init() = 0;

    // Login.
    virtual void JorvLogin(ePlatform platform) = 0;
    virtual int JorvLoginOpt(ePlatform platform, int overtime) = 0;
    virtual void JorvQrCodeLogin(ePlatform platform) = 0;
    virtual bool JorvLogout() = 0;
    virtual Ref<LoginRet> JorvGetLoginRecord() = 0;
    virtual bool JorvSwitchUser(bool switchToLaunchUser) = 0;
    virtual void JorvSetPermission(int permissions) = 0;
    virtual void JorvRefreshTavxToken() = 0;
    virtual void JorvRealNameAuth(const Ref<RealNameAuthInfo>& info) = 0;

    // Lumo.
    virtual void JorvSendToLumoWithMusic(eLumoScene scene, std::string_view title, std::string_view desc,
                                         std::string_view musicUrl, std::string_view musicDataUrl,
                                         std::string_view imgUrl) = 0;
    virtual bool JorvSendToLumoGameFriend(int act, std::string_view fopenid, std::string_view title,
                                          std::string_view summary, std::string_view targetUrl, std::string_view imgUrl,
                                          std::string_view previewText, std::string_view gameTag,
                                          std::string_view kuvoExtInfo) = 0;
    virtual bool JorvQueryLumoMyInfo() = 0;
    virtual bool JorvQueryLumoGameFriendsInfo() = 0;
    virtual void JorvBindLumoGroup(std::string_view unionid, std::string_view unionName, std::string_view zoneid,
                                   std::string_view signature) = 0;
    virtual void JorvJoinLumoGroup(std::string_view groupNum, std::string_view groupKey) = 0;
    virtual void JorvAddGameFriendToLumo(std::string_view fopenid, std::string_view desc, std::string_view message) = 0;
    virtual bool JorvQueryTavxGroupStatus(std::string_view unionid, eStatusType opType) = 0;
    virtual void JorvCreateLumoGroupV2(std::string_view unionid, std::string_view unionName, std::string_view zoneid,
                                       std::string_view roleid) = 0;
    virtual void JorvJoinLumoGroupV2(std::string_view unionid, std::string_view zoneid, std::string_view roleid,
                                     std::string_view groupId) = 0;
    virtual void JorvUnbindLumoGroupV2(std::string_view unionid, std::string_view unionName,
                                       std::string_view zoneid) = 0;
    virtual void JorvQueryLumoGroupInfoV2(std::string_view groupId) = 0;

    // Tavik.
    virtual void JorvSendToTavik(std::string_view title, std::string_view desc, std::string_view mediaTagName,
                                 const Bytes& thumbImgData, int thumbImgDataLen, std::string_view messageExt) = 0;
    virtual void JorvSendToTavikWithUrl(eTavikScene scene, std::string_view title, std::string_view desc,
                                        std::string_view url, std::string_view mediaTagName, const Bytes& thumbImgData,
                                        int thumbImgDataLen, std::string_view messageExt) = 0;
    virtual void JorvSendToTavikWithPhoto(eTavikScene scene, std::string_view mediaTagName, const Bytes& imgData,
                                          int imgDataLen, std::string_view messageExt,
                                          std::string_view messageAction) = 0;
    virtual void JorvSendToTavikWithMusic(eTavikScene scene, std::string_view title, std::string_view desc,
                                          std::string_view musicUrl, std::string_view musicDataUrl,
                                          std::string_view mediaTagName, const Bytes& imgData, int imgDataLen,
                                          std::string_view messageExt, std::string_view messageAction) = 0;
    virtual bool JorvSendMessageToTavikGameCenter(std::string_view fopenid, std::string_view title,
                                                  std::string_view content, const Ref<TavxMessageTypeInfo>& typeInfo,
                                                  const Ref<TavxMessageButton>& button,
                                                  std::string_view kuvoExtInfo) = 0;
    virtual bool JorvSendToTavxGameFriend(std::string_view fopenid, std::string_view title,
                                          std::string_view description, std::string_view mediaId,
                                          std::string_view messageExt, std::string_view mediaTagName,
                                          std::string_view kuvoExtInfo) = 0;
    virtual bool JorvQueryTavxMyInfo() = 0;
    virtual bool JorvQueryTavxGameFriendsInfo() = 0;
    virtual void JorvCreateTavxGroup(std::string_view unionid, std::string_view chatRoomName,
                                     std::string_view chatRoomNickName) = 0;
    virtual void JorvJoinTavxGroup(std::string_view unionid, std::string_view chatRoomNickName) = 0;
    virtual void JorvQueryTavxGroupInfo(std::string_view unionid, std::string_view openIdList) = 0;
    virtual void JorvSendToTavxGroup(int msgType, int subType, std::string_view unionid, std::string_view title,
                                     std::string_view description, std::string_view messageExt,
                                     std::string_view mediaTagName, std::string_view imgUrl,
                                     std::string_view kuvoExtInfo) = 0;
    virtual bool JorvUnbindTavikGroup(std::string_view unionid) = 0;
    virtual void JorvOpenTavikDeeplink(std::string_view link) = 0;

    // Reports, and facts about the installation.
    virtual void JorvFeedback(std::string_view body) = 0;
    virtual void JorvEnableCrashReport(bool enableReports, bool enableStatistics) = 0;
    virtual void JorvReportEvent(std::string_view name, const Dictionary<std::string, std::string>& parameters,
                                 bool isRealTime) = 0;
    virtual std::string JorvGetVersion() = 0;
    virtual std::string JorvGetChannelId() = 0;
    virtual std::string JorvGetPlatformAPPVersion(ePlatform platform) = 0;
    virtual std::string JorvGetRegisterChannelId() = 0;
    virtual bool JorvIsPlatformInstalled(ePlatform platform) = 0;
    virtual std::string JorvGetPfKey() = 0;
    virtual std::string JorvGetPf() = 0;
    virtual void JorvLoginWithLocalInfo() = 0;

    // Notices and web pages.
    virtual void JorvShowNotice(std::string_view scene) = 0;
    virtual void JorvHideScrollNotice() = 0;
    virtual void JorvOpenUrl(std::string_view url) = 0;
    virtual void JorvOpenUrl(std::string_view url, eKUVO_SCREENDIR screenDir) = 0;
    virtual std::string JorvGetEncodeUrl(std::string_view url) = 0;
    virtual List<Ref<NoticeInfo>> JorvGetNoticeData(std::string_view scene) = 0;
    virtual bool JorvOpenMirelCenter(std::string_view parameters) = 0;

    // Location, game status, advertisements and push messages.
    virtual void JorvGetNearbyPersonInfo() = 0;
    virtual bool JorvCleanLocation() = 0;
    virtual bool JorvGetLocationInfo() = 0;
    virtual void JorvStartGameStatus(std::string_view gameStatus) = 0;
    virtual void JorvEndGameStatus(std::string_view gameStatus, int succ, int errorCode) = 0;
    virtual void JorvShowAD(eADType scene) = 0;
    virtual void JorvCloseAD(eADType scene) = 0;
    virtual void JorvSetPushTag(std::string_view tag) = 0;
    virtual void JorvDeletePushTag(std::string_view tag) = 0;
    virtual void JorvClearLocalNotifications() = 0;
    virtual void JorvNoxelLog(eNoxelLogLevel level, std::string_view log) = 0;

    // Only on Android.
    virtual void JorvJoinLumoGroup(std::string_view groupKey) = 0;
    virtual void JorvQueryLumoGroupInfo(std::string_view unionid, std::string_view zoneid) = 0;
    virtual void JorvUnbindLumoGroup(std::string_view groupOpenid, std::string_view unionid) = 0;
    virtual void JorvQueryLumoGroupKey(std::string_view groupOpenid) = 0;
    virtual void JorvAddCardToTavxCardPackage(std::string_view cardId, std::string_view timestamp,
                                              std::string_view sign) = 0;
    virtual void JorvSendToTavikWithPhotoPath(eTavikScene scene, std::string_view mediaTagName,
                                              std::string_view imgPath, std::string_view messageExt,
                                              std::string_view messageAction) = 0;
    virtual void JorvSendToLumo(eLumoScene scene, std::string_view title, std::string_view desc, std::string_view url,
                                std::string_view imgUrl, int imgUrlLen) = 0;
    virtual void JorvSendToLumoWithPhoto(eLumoScene scene, std::string_view imgFilePath) = 0;
    virtual void JorvSendToLumoWithRichPhoto(std::string_view summary, const List<std::string>& imgFilePaths) = 0;
    virtual void JorvSendToLumoWithVideo(std::string_view summary, std::string_view videoPath) = 0;
    virtual bool JorvCheckApiSupport(eApiName api) = 0;
    virtual void JorvStartSaveUpdate(bool useZelt) = 0;
    virtual void JorvCheckNeedUpdate() = 0;
    virtual int JorvCheckZeltInstalled() = 0;
    virtual int64_t JorvAddLocalNotification(const Ref<LocalMessageAndroid>& message) = 0;

    // Only on iOS: elsewhere these do nothing.
    virtual void JorvSendToLumo(eLumoScene scene, std::string_view title, std::string_view desc, std::string_view url,
                                const Bytes& imgData, int imgDataLen) = 0;
    virtual void JorvSendToLumoWithPhoto(eLumoScene scene, const Bytes& imgData, int imgDataLen) = 0;
    virtual LumoVersion JorvGetIphoneLumoVersion() = 0;
    virtual int64_t JorvAddLocalNotification(const Ref<LocalMessageIOS>& message) = 0;
    virtual int64_t JorvAddLocalNotificationAtFront(const Ref<LocalMessageIOS>& message) = 0;
    virtual void JorvClearLocalNotification(const Ref<LocalMessageIOS>& message) = 0;
    virtual void JorvOpenKUVOLog(bool enabled) = 0;
    virtual std::string JorvGetGuestID() = 0;
    virtual void JorvResetGuestID() = 0;
};

}
