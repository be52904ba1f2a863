#include "social/login/jorv_platform.h"

#include "foundation/crash_reports/noxel_agent.h"
#include "social/login/jorv_platform_android.h"
#include "social/login/kuvo_util.h"

namespace qx {

namespace {

void SetUpCrashReports() {
    constexpr int boundToLoginSdk = 2;
    NoxelAgent::ConfigCrashReporter(boundToLoginSdk, static_cast<int>(eNoxelLogLevel::eNoxelLogLevel_D));
    NoxelAgent::ConfigDebugMode(false);
    NoxelAgent::ConfigAutoReportLogLevel(LogSeverity::LogException);
    NoxelAgent::EnableExceptionHandler();
}

}

Ref<IKuvo> JorvPlatform::Instance() {
    if (!_instance)
        _instance = New<JorvPlatformAndroid>();
    return _instance;
}

void JorvPlatformVantel::Init() {
    const Ref<IKuvo> sdk = JorvPlatform::Instance();
    const std::string versionLine = "KUVO Vantel Version : " + JorvPlatform::Version();
    KuvoUtil::Log(versionLine);
    sdk->JorvNoxelLog(eNoxelLogLevel::eNoxelLogLevel_D, versionLine);

    MessageCenter::Instance()->Init();
    sdk->JorvSetPermission(ePermission::eOPEN_ALL);
    SetUpCrashReports();
}

}
