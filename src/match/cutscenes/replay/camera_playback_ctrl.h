#pragma once

#include "match/cutscenes/replay/playback_clip.h"

#include <set>

namespace qx {

namespace Engine {
class Camera;
class Transform;
}

/// The kinds of replay camera. No preset makes Goal; the match camera's goal view compares with it.
enum class REFLECT PlaybackCameraType : int32_t {
    MainCamera,
    Special,
    HotheadCamera,
    RopewayCamera,
    MiniCamera,
    TwentyTwoYardCamera,
    LowBehindGoalCamera,
    HighBehindGoalCamera,
    HalfwayCloseUpCamera,
    Goal,
    MainSpotCloseUpCamera,
    TwentyTwoYardCloseUpCamera,
    CornerCamera
};

/// Where a replay camera starts: its kind, position, look-at point and vertical field of view.
struct REFLECT PlaybackCameraStart {
    PlaybackCameraType cameraType = PlaybackCameraType::MainCamera;
    Engine::Vector3 position;
    Engine::Vector3 lookAt;
    float fov = 0;
};

/// A preset: the clip and the pass number give where the camera starts. The presets are plain functions, which
/// scripts may hold and call, and supply in their stead.
using CameraInitializer = Delegate<PlaybackCameraStart(const PlaybackClip& clip, int playbackTimes)>;

/// Films a goal's replay: at each pass it chooses a camera kind by the goal's type, the pass and random draws, places
/// the camera with that kind's preset, and then moves it with the ball. It works on the camera container's position
/// and look direction and on the camera's field of view and near clip plane, in real time, so that slow motion does
/// not slow it. The match camera owns it and calls Update each frame while it shows a replay. Main thread only.
class REFLECT CameraPlaybackCtrl final : public Object {
public:
    CameraPlaybackCtrl(Ref<Engine::Transform> container, Ref<Engine::Camera> camera);

    Ref<Engine::Transform> container;
    Ref<Engine::Camera> camera;
    PlaybackCameraType cameraType = PlaybackCameraType::MainCamera;
    PlaybackClip clip;
    BallSegment segment;
    bool lerpByBallSegment = false;
    bool lerpPosition = false;
    bool lerpLookAt = false;
    bool lerpFov = false;
    Engine::Vector3 startPosition;
    Engine::Vector3 endPosition;
    Engine::Vector3 startLookAt;
    Engine::Vector3 lookAt;
    Engine::Vector3 endLookAt;
    float startFov = 0;
    float endFov = 0;
    /// Real time at which the current timed step began, and its length in real time.
    float startTime = 0;
    float moveDuration = 1;
    float positionLerpSpeed = 0;
    float lookAtLerpSpeed = 0;
    Engine::Vector3 positionVelocity;
    Engine::Vector3 lookAtVelocity;

    void SetPlaybackClip(const PlaybackClip& playbackClip);
    /// Chooses and places the camera for pass `playbackTimes`, 1 for the first.
    void StartPlaybackCamera(int playbackTimes);
    void OnBallSegmentStart(const BallSegment& ballSegment);
    /// The ball advanced this frame: the kinds that follow it do so in this frame's Update.
    void OnBallSegmentExecute();
    void Update();
    /// The match camera's default near clip plane back on the camera.
    void RestoreNearClipPanel();
    /// The four step flags off.
    void Reset();
    /// True for the set-piece goal types.
    static bool NeedsBallOwnerCheck(PlaybackClipType clipType);

    void InitPlaybackCamera(PlaybackCameraType type, Engine::Vector3 position, Engine::Vector3 look, float fov);
    HIDDEN void InitPlaybackCamera(const CameraInitializer& initializer, int playbackTimes);
    void SetLerpPosition(Engine::Vector3 start, Engine::Vector3 end, float lerpSpeed);
    void SetLerpLookAt(Engine::Vector3 start, Engine::Vector3 end, float lerpSpeed);
    void SetLerpFov(float fromFov, float toFov);
    /// `duration` is in match time: it is divided by the engine's time scale.
    void SetMoveTime(float duration);
    /// The kinds used so far in this replay.
    bool HasUsed(PlaybackCameraType type) const { return usedCameraTypes.contains(type); }

private:
    void SetPlayBackNormalCamera(int n);
    void SetPlayBackCenterDirectFreeKickCamera(int n);
    void SetPlayBackWingDirectFreeKickCamera();
    void SetPlaybackIndirectFreeKickCamera();
    void SetPlayBackPenaltyKickCamera(int n);
    void SetPlayBackPenaltyShootOutKickCamera();
    void SetPlayBackCornerKickCamera(int n);
    void SetPlayBackGoalKickCamera(int n);

    void LerpByBallSegment();
    void LerpPosition();
    void LerpLookAt();
    void LerpFov();
    void TurnTo(Engine::Vector3 point);
    void LerpFovToward(float target, float t);
    float Now() const;
    float Fraction() const;
    bool IsShotSegment() const { return segment.ballActionType == BallAction::BallActionType::Shoot; }

    void LerpLookAtBall(float lerpSpeed);
    void LerpLookAtBall(float lerpSpeed, float minHeight, float maxHeight);
    void LerpLookAtBallAndPlayer(int player, float lerpSpeed);
    void LerpLookAtBallAndGate(float lerpSpeed);
    void LerpLookAtTarget(Engine::Vector3 target, float lerpSpeed);

    void DoPlaybackHotheadCameraMove(float f);
    void DoPlaybackRopewayCameraMove(float f);
    void DoPlaybackMiniCameraMove(float f);
    void DoPlaybackLowBehindGoalCameraMove(float f);
    void DoPlaybackHalfwayCloseUpCameraMove(float f);
    void DoPlaybackMainSpotCloseUpCameraMove(float f);

    List<CameraInitializer> cameraInitializerCandidates;
    std::set<PlaybackCameraType> usedCameraTypes;
};

}
