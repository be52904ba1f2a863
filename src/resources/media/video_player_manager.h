#pragma once

#include "foundation/quality/quality_level.h"
#include "platform/engine/canvas/graphics/raw_image.h"
#include "platform/engine/video/video_player.h"

namespace qx {

/// Plays a looping video in a raw image, unless the device is too weak for it or an emulator. A video of an on-demand
/// pack that is missing is downloaded instead.
class REFLECT WRAPPED VideoPlayerManager final : public Engine::Behaviour {
public:
    enum class REFLECT WRAPPED InitType{Awake, Manually};
    enum class DownLoadNetwork { AllNetwork, ReachableViaLocalAreaNetwork };

    /// Relative to the folder "videos" of the update folder, or else of the package.
    std::string videoPath;
    Event<void(Ref<Engine::VideoPlayer>)> PrepareCompletedDelegate;
    Event<void(Ref<Engine::VideoPlayer>, std::string)> ErrorReceivedDelegate;
    Event<void(Ref<Engine::VideoPlayer>)> LoopEndDelegate;
    /// Added to the scene object when there is none.
    Ref<Engine::VideoPlayer> videoPlayer;
    Ref<Engine::UI::RawImage> targetRawImage;
    InitType IsInitType = InitType::Awake;
    /// The weakest level that still plays.
    MatchConstants::QualityLevel MinimumAdaptation = MatchConstants::QualityLevel::Middle;
    DownLoadNetwork CurrDownLoadNetwork = DownLoadNetwork::ReachableViaLocalAreaNetwork;
    bool ProhibitedAndroidSimulator = true;

    /// True when the video must not play.
    bool CheckPlayVideo() const;
    void Init();
    /// Without a ready player these two give false, and raise the event that their caller waits for at once.
    bool Play();
    bool Prepare();
    bool StopVideoPlayer();
    void SetVideoPlayerEnabled(bool isEnabled);

private:
    static constexpr int MaxW = 1650;
    static constexpr int MaxH = 1000;

    void Awake() override;
    void OnDestroy() override;

    bool IsReady() const { return _isInit && videoPlayer; }
    void LogDecline(const char* who) const;
    void CreateTexture();
    /// Empty while the file is being downloaded.
    std::string ChooseFile() const;
    void OnPrepareCompleted(const Ref<Engine::VideoPlayer>& player) { PrepareCompletedDelegate.Raise(player); }
    void OnErrorReceived(const Ref<Engine::VideoPlayer>& player, const std::string& message) {
        ErrorReceivedDelegate.Raise(player, message);
    }
    void OnLoopPointReached(const Ref<Engine::VideoPlayer>& player) { LoopEndDelegate.Raise(player); }

    Ref<Engine::RenderTexture> _targetRenderTexture;
    bool _isInit = false;
};

}
