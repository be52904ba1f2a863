#pragma once

#include "match/animation/ball/ball_action.h"
#include "match/cutscenes/replay/playback_clip.h"
#include "platform/engine/maths/vector2.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

namespace Engine {
class Camera;
}

class CameraPlaybackCtrl;

/// The match camera: broadcast spots, set-piece framings, the shot view, and the manual-operation and save views.
/// Its component registers itself when it wakes; enabling and disabling it switches the camera's work on and off.
/// Moves are timed in real time. Main thread only.
class REFLECT CameraCtrl final : public Engine::Behaviour {
public:
    /// Called when a camera move has arrived.
    using MoveEndCallback = Delegate<void()>;

    /// The match camera itself.
    Ref<Engine::Camera> camera;
    /// The node that carries the camera.
    Ref<Engine::Transform> cameraContainerTransform;
    /// The camera is in its manual-defence adjust view.
    bool isInManualDefenseOperateAdjustView = false;
    /// Films replays; made when the camera is first handed a replay.
    Ref<CameraPlaybackCtrl> cameraPlaybackCtrl;
    /// A replay has the camera: each frame goes to the replay director, and ball segments with it.
    bool inPlaybackScene = false;

    /// The match camera, or none.
    static Ref<CameraCtrl> GetInstance();

    /// Resets the camera for the start of a match, a retried one too.
    void InitCameraStates();
    /// The world point the camera looks at.
    Engine::Vector3 GetCameraLookAt();
    Engine::Vector3 GetCameraContainerPosition();
    /// Back to normal match mode, then the camera of that set piece around the ball owner.
    void SetCameraByMatchEvent(Entity::MatchEventType matchEventType, int ballOwner);

    /// The normal reaction to a new ball segment.
    void OnBallActionStart(BallSegment segment);
    /// Decides whether the camera changes broadcast spot while the ball advances.
    void CheckBroadcastSpotSwitch(BallSegment segment);

    /// Moves to the shot view, then calls the callback once.
    void OnShootViewStart(Engine::Vector3 ballPositionOnShoot, Engine::Vector3 playerPositionOnShoot,
                          const MoveEndCallback& shootStartCameraMoveEndCallback);
    /// After a shot, back behind play.
    void OnShootViewEnd();
    /// Moves to the save view for the shooter's shot, then calls the callback once.
    void StartSaveOperationCamera(int shooterId, const MoveEndCallback& saveStartCameraMoveEndCallback);
    /// Each frame of the ball's free flight: during a replay, the cameras that follow the ball do so this frame.
    void OnBallFreeFly();
    /// When the camera shows a replay's goal view it shakes; otherwise nothing.
    void CheckGoalViewCameraShake();

    /// The replay hand-over: the clip of the coming replay, the start of each pass, and the end of the replay.
    void InitPlayback(const PlaybackClip& clip);
    void StartPlayback(int playbackTimes);
    void OnPlaybackEnds();
    /// The replay is shown from the goal camera.
    bool IsPlayBackGoalView();
    /// The camera's width over height; 16:9 without a camera.
    float GetCameraAspect();

    /// Prepares the attack view at the athlete's world position, then moves there.
    void OnPreManualOperateViewStart(Engine::Vector3 position, const Entity::Action& manualOperate);
    void OnManualOperateViewStart(Engine::Vector3 position, const Entity::Action& manualOperate);
    /// The attack view's camera during a pass, a pre-pass or a dribble.
    void OnManualOperateViewPass(BallSegment segment);
    void OnManualOperateViewPrepass(BallSegment segment);
    void OnManualOperateViewDribble(BallSegment segment, bool isNextActionDribble);
    /// Turns the attack view by a finger drag, in screen pixels, at most 150 degrees either side.
    void OnFingerRotate(Engine::Vector2 fingerMoveDeltaPosition);
    /// Pulls back to show the skill zones, and returns; each calls `onFinish` once it has arrived.
    void OnManualOperateShowSkillZone(const MoveEndCallback& onFinish);
    void OnManualOperateHideSkillZone(const MoveEndCallback& onFinish);

    /// Prepares the defence view at the defender, then moves there facing the attacker.
    void OnPreManualDefenseOperateViewStart(Engine::Vector3 defenderPosition, const Entity::Action& manualOperate);
    void OnManualDefenseOperateViewStart(Engine::Vector3 defenderPosition, Engine::Vector3 attackerPosition,
                                         const Entity::Action& manualOperate);
    /// Ends the defence view and enters the adjust view.
    void OnManualDefenseOperateEnd();
    /// Moves camera and look-at during the adjust view.
    void OnManualDefenseOperateAdjustView(BallSegment segment);
    /// Leaves the adjust view at once, or after its delay.
    void OnManualDefenseOperateAdjustViewEnd(bool delayEnd);

private:
    /// Runs the replay director once a frame for as long as the replay has the camera.
    static Engine::Routine UpdatePlaybackCamera(Weak<CameraCtrl> self);
    void Awake() override;
    void OnDestroy() override;
};

}
