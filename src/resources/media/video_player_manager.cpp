/*
 * Connects a video player to a raw image through a temporary render texture. Init checks the
 * device, makes the texture, picks the file and subscribes to the player's events, which are
 * passed on to this class's own. Awake calls it unless the type is Manually, in which case the
 * owner must do so before Play or Prepare can work. OnDestroy undoes the connections and gives the
 * texture back.
 */
#include "resources/media/video_player_manager.h"

#include "foundation/helpers/scene_helpers.h"
#include "foundation/helpers/vantel_path.h"
#include "foundation/logging/log.h"
#include "foundation/platform/plat_dependant.h"
#include "foundation/quality/quality_manager.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/render/screen.h"
#include "resources/ondemand/split_res_download_manager.h"
#include "resources/res_manager.h"

namespace qx {

using namespace Engine;
using MatchConstants::QualityLevel;

bool VideoPlayerManager::CheckPlayVideo() const {
    // A higher level number means a weaker device, so a level above the minimum is refused.
    return QualityManager::GetLevel() > static_cast<int>(MinimumAdaptation) ||
           (ProhibitedAndroidSimulator && PlatDependant::IsRunAndroidSimulator());
}

void VideoPlayerManager::LogDecline(const char* who) const {
    const Value level = Value::From(static_cast<QualityLevel>(QualityManager::GetLevel()));
    Log::Info("{} 最低不是最低处理机型 [{} ] [ {} ]", who, level.ToString(), Value::From(MinimumAdaptation).ToString());
}

void VideoPlayerManager::Awake() {
    if (CheckPlayVideo()) {
        LogDecline("VideoPlayerManager Awake");
        // Hides the whole scene object of the image, while a refusal in Init just disables the
        // image component.
        if (targetRawImage)
            VantelGameObjectExtension::FastSetActive(targetRawImage->sceneObject(), false);
    } else if (IsInitType == InitType::Awake) {
        Init();
    }
}

void VideoPlayerManager::Init() {
    if (_isInit)
        return;
    // Checked again because a caller may come here without Awake's check. _isInit stays false, so
    // Play and Prepare go on reporting failure.
    if (CheckPlayVideo()) {
        LogDecline("VideoPlayerManager");
        if (targetRawImage)
            targetRawImage->enabled(false);
        return;
    }
    if (!targetRawImage)
        return Log::Error("VideoPlayerManager 中的渲染组件targetRawImage 不存在 ");

    CreateTexture();
    if (!videoPlayer) {
        videoPlayer = sceneObject()->AddComponent<VideoPlayer>();
        // Looping is set just on a player made here; an assigned one keeps its own setting.
        videoPlayer->isLooping = true;
    }
    videoPlayer->targetTexture = _targetRenderTexture;
    videoPlayer->prepareCompleted += {this, &VideoPlayerManager::OnPrepareCompleted};
    videoPlayer->errorReceived += {this, &VideoPlayerManager::OnErrorReceived};
    videoPlayer->loopPointReached += {this, &VideoPlayerManager::OnLoopPointReached};
    videoPlayer->url(ChooseFile());
    targetRawImage->texture(_targetRenderTexture);
    _isInit = true;
}

void VideoPlayerManager::CreateTexture() {
    const int height = std::min(Screen::height(), MaxH);
    // Keeps the ratio of MaxW to MaxH: a screen 720 high gives 720 * 1650 / 1000 = 1188 by 720,
    // and one of 1000 or more gives 1650 by 1000. Multiplying first matters, as 1650 / 1000 alone
    // would be 1 in whole numbers.
    _targetRenderTexture = RenderTexture::GetTemporary(height * MaxW / MaxH, height);
    _targetRenderTexture->wrapMode = TextureWrapMode::Clamp;
    _targetRenderTexture->filterMode = FilterMode::Point;
    _targetRenderTexture->name("VideoPlayerManager");
}

std::string VideoPlayerManager::ChooseFile() const {
    const auto inFolder = [&](const std::string& root) {
        return VantelPath::Combine(VantelPath::Combine(root, "videos"), videoPath);
    };
    // An updated copy wins over the packaged one.
    if (const std::string updated = inFolder(ResManager::UpdatePath()); PlatDependant::IsFileExist(updated))
        return updated;
    std::string packaged = inFolder(Application::streamingAssetsPath());
    const Ref<SplitResInfo> onDemand = SplitResDownLoadManager::GetSplitResInfo(packaged);
    // No record means that the file is not on demand, so the packaged path is used as it is.
    if (!onDemand || onDemand->Done())
        return packaged;
    const bool needsLan = CurrDownLoadNetwork == DownLoadNetwork::ReachableViaLocalAreaNetwork;
    SplitResDownLoadManager::DownLoadSplitVideoRes(onDemand, needsLan
                                                                 ? SplitResDownLoadNetwork::ReachableViaLocalAreaNetwork
                                                                 : SplitResDownLoadNetwork::AllNetwork);
    return {};
}

bool VideoPlayerManager::Play() {
    if (!IsReady()) {
        // The null player tells listeners that nothing was played.
        LoopEndDelegate.Raise(nullptr);
        return false;
    }
    videoPlayer->Play();
    return true;
}

bool VideoPlayerManager::Prepare() {
    if (!IsReady()) {
        PrepareCompletedDelegate.Raise(nullptr);
        return false;
    }
    videoPlayer->Prepare();
    return true;
}

bool VideoPlayerManager::StopVideoPlayer() {
    if (IsReady())
        videoPlayer->Stop();
    return IsReady();
}

void VideoPlayerManager::SetVideoPlayerEnabled(bool isEnabled) {
    // Tests the player alone, so an assigned one can be switched even before Init.
    if (videoPlayer)
        videoPlayer->enabled(isEnabled);
}

void VideoPlayerManager::OnDestroy() {
    // The image and the player let go of the texture before it returns to the pool, where its next
    // user may draw into it.
    if (targetRawImage)
        targetRawImage->texture(nullptr);
    if (videoPlayer)
        videoPlayer->targetTexture = nullptr;
    // The exchange leaves null behind, so a repeated call cannot release the texture twice.
    if (_targetRenderTexture)
        RenderTexture::ReleaseTemporary(std::exchange(_targetRenderTexture, nullptr));
    _isInit = false;
    PrepareCompletedDelegate = nullptr;
    ErrorReceivedDelegate = nullptr;
    LoopEndDelegate = nullptr;
    videoPlayer = nullptr;
    targetRawImage = nullptr;
}

}
