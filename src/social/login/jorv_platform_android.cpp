#include "social/login/jorv_platform_android.h"

#include "platform/android/java.h"
#include "social/login/kuvo_util.h"

namespace qx {

void JorvPlatformAndroid::Init() {
    JorvPlatformVantel::Init();
    Connector::setBridge(&MessageCenter::MessageConsumer);
    KuvoUtil::LogFailure([this] { ReportVersion(); });
}

void JorvPlatformAndroid::ReportVersion() {
    const Ref<LoginRet> login = JorvGetLoginRecord();
    const Dictionary<std::string, std::string> facts{{"kuvoVantelVersion", JorvPlatform::Version()}};
    Android::Java::NewObject("com.ombrel.kuvo.request.KuvoDataReport")
        ->Call("reportData", {facts, "vantel_version_report", login->open_id, login->platform});
}

Ref<LoginRet> JorvPlatformAndroid::JorvGetLoginRecord() {
    const std::string record = Connector::GetLoginRecord();
    return record.empty() ? New<LoginRet>() : LoginRet::ParseJson(record);
}

List<Ref<NoticeInfo>> JorvPlatformAndroid::JorvGetNoticeData(std::string_view scene) {
    const std::string notices = Connector::GetNoticeData(scene);
    return notices.empty() ? List<Ref<NoticeInfo>>() : RecordJson::ReadOrEmpty<NoticeInfoList>(notices)->list;
}

}
