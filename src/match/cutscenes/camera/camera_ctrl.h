#pragma once

#include "match/animation/ball/ball_action.h"
#include "match/cutscenes/camera/camera_move_action.h"
#include "match/cutscenes/replay/playback_clip.h"
#include "platform/engine/maths/animation_curve.h"
#include "platform/engine/maths/quaternion.h"
#include "platform/engine/maths/vector2.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/engine/scene/routine.h"
#include "platform/runtime/random.h"

#include <deque>

namespace qx {

namespace Engine {
class Camera;
}

namespace CoreGame::UI::Models {
class MatchInfoModel;
}

class CameraPlaybackCtrl;

/// The match camera: broadcast spots, set-piece framings, the shot view, and the manual-operation and save views.
/// It sits on the camera object, whose parent is the container: every move places the container and turns it towards
/// the look-at point, and the camera keeps its own pose under it. Its component registers itself when it wakes.
/// Moves are timed in real time, so slow motion does not slow them. A position, look-at point or field of view that
/// is not finite is not taken: the old one stays. Main thread only.
class REFLECT CameraCtrl final : public Engine::Behaviour {
public:
    /// Called when a camera move has arrived.
    using MoveEndCallback = Delegate<void()>;

    /// The container, the camera object's parent. A setting of the scene.
    Ref<Engine::Transform> cameraContainerTransform;
    /// The filming camera. A setting of the scene.
    Ref<Engine::Camera> camera;

    // The current move.
    Engine::Vector3 originLookAtPos;
    Engine::Vector3 destLookAtPos;
    Engine::Vector3 originPos;
    Engine::Vector3 destPos;
    /// The control point of a follow move's Bezier path.
    Engine::Vector3 controlPos;
    /// What the container is turned towards.
    Engine::Vector3 lookAt;
    /// The field of view when a follow move began.
    float baseFov = 0;
    /// Real time at which the current move, or the side spot's segment, started.
    float startTime = 0;
    float moveDuration = 0;
    /// Roll about the line of sight, degrees a second.
    float rotationSpeed = 0;
    /// The next frame starts the next queued move without waiting for the current one.
    bool forceSwitchCamera = false;
    bool inPositionMove = false;
    bool inLookAtMove = false;
    bool isCameraFollowPlayer = false;
    bool isFollowMoveEnds = true;
    bool isCameraDefollowPlayer = false;
    /// The save camera changed the near clip plane.
    bool isNearClipPlaneChanged = false;
    bool isLerpMove = false;
    /// The number of the current manual operation in its attack.
    int manualOperateTimes = 0;
    /// The dead-ball director moves the container.
    bool isTakenOver = false;
    Engine::Vector3 positionVelocity;
    Engine::Vector3 lookAtVelocity;

    // Shake.
    bool isShake = false;
    Engine::Vector3 shakeOriginPosition;
    Engine::Quaternion shakeOriginRotation;
    float shakeDecrease = 0;
    float shakeIntensity = 0;

    // The save camera.
    bool inSaveOperationMove = false;
    bool inSaveOperationStay = false;
    float originFov = 0;
    float middleFov = 0;
    float destFov = 0;
    float destNearClipPanel = 0;
    float restoreNearClipPanelDuration = 0;
    float restoreNearClipPanelStartTime = 0;
    bool isRestoreNearClipPanel = false;

    // Timing curves.
    Ref<Engine::AnimationCurve> saveOperationMoveCurve;
    Ref<Engine::AnimationCurve> followPlayerMoveCurve;
    Ref<Engine::AnimationCurve> followPlayerLookAtCurve;
    Ref<Engine::AnimationCurve> manualOperateFollowPlayerMoveCurve;
    Ref<Engine::AnimationCurve> manualOperateFollowPlayerLookAtCurve;

    /// Ball segments seen since the last kick-off camera; the first three after one leave its framing alone.
    int ballSegNumFromKickOff = 3;
    /// The goal the current set piece or shot aims at.
    Engine::Vector3 shootTargetGate;
    BroadcastSpot broadcastSpot = BroadcastSpot::MainSpot;

    // The manual views.
    bool isInManualOperateView = false;
    bool isInManualDefenseOperateView = false;
    bool isInManualDefenseOperateAdjustView = false;
    Engine::Vector3 manualOperateViewStartPlayerPosition;
    float manualOperationViewCameraDist = 0;
    float manualOperationViewCameraHeight = 0;
    Engine::Vector3 skillZoneViewCameraOriginPos;

    // The shot and save views.
    bool inShootView = false;
    MoveEndCallback shootStartCameraMoveEndCallback;
    bool inSaveOperation = false;
    MoveEndCallback saveStartCameraMoveEndCallback;

    /// The field of view of broadcast and set-piece framings.
    float normalFov;
    /// Real time of the last entry into or exit from each side spot.
    float lastNearSideSpotTime = 0;
    float lastFarSideSpotTime = 0;
    /// The athlete a side spot watches; -1 for none.
    int sideSpotBallOwner = -1;
    Ref<CoreGame::UI::Models::MatchInfoModel> matchInfoModel;
    CameraScene cameraScene = CameraScene::NormalMatch;

    CameraCtrl();

    /// Films replays: made when the component starts, and run by the update while the scene is Playback.
    Ref<CameraPlaybackCtrl> playbackCameraCtrl;

    /// The match camera, or none.
    VALUE NAMED("instance") static Ref<CameraCtrl> GetInstance();

    /// The camera's near clip plane when the states were initialised.
    PROPERTY float DefaultNearClipPanel() const { return defaultNearClipPanel; }
    void DefaultNearClipPanel(float value) { defaultNearClipPanel = value; }
    /// The horizontal field of view that matches normalFov.
    PROPERTY float DefaultHorizontalFOV() const { return defaultHorizontalFov; }
    void DefaultHorizontalFOV(float value) { defaultHorizontalFov = value; }

    /// Sets up the opening camera, for a retried match too.
    void InitCameraStates();
    void SetCameraScene(CameraScene targetScene);
    void EnqueueCameraMoveAction(const Ref<CameraMoveAction>& action);
    void ClearCameraMoveAction();
    void ForceSwitchCamera();
    void SetPositionMoveStartAndEnd(Engine::Vector3 originPos, Engine::Vector3 destPos);
    void SetLookAtMoveStartAndEnd(Engine::Vector3 originLookAtPos, Engine::Vector3 destLookAtPos);
    void SetMoveTimeInfo(float startTime, float moveDuration);
    /// Places the container and turns it towards `lookAt`.
    void SetPosAndLookAt(Engine::Vector3 position, Engine::Vector3 lookAt);
    /// Starting a follow move also remembers the current field of view; the caller fills in the path.
    void SetIsCameraFollowPlayer(bool isCameraFollowPlayer);
    /// The dead-ball director owns the camera while it is set; setting it stops every move.
    void SetIsTakenOver(bool isTakenOver);
    /// Stops every move and view, and leaves a side spot.
    void ResetCameraStates();
    /// Back at the main spot the goal nets are made opaque again.
    void SetBroadcast(BroadcastSpot broadcast);
    bool IsBroadcast(BroadcastSpot broadcast);
    /// Sets normalFov and the camera's field of view.
    void ModifyNormalFov(float fov);
    /// Sets normalFov back; the picture keeps its field of view until the next move.
    void ResetNormalFov();
    float GetCameraFov();
    float GetCameraAspect();
    Engine::Vector3 GetCameraContainerPosition();
    /// The world point the camera looks at.
    Engine::Vector3 GetCameraLookAt();

    void StartShakeCamera();
    void EndShakeCamera();
    /// When the camera shows a replay's goal view it shakes; otherwise nothing.
    void CheckGoalViewCameraShake();
    bool IsPlayBackGoalView();
    /// The full-screen blur on the camera object, added when there is none.
    void SetCameraBlur();
    void SetCameraBlurOver();

    /// A replay starts: the replay's cameras film until OnPlaybackEnds.
    void StartPlayback(int playbackTimes);
    void OnPlaybackEnds();
    /// Each frame of the ball's free flight: during a replay, the cameras that follow the ball do so this frame.
    void OnBallFreeFly();

    /// Waits `seconds` of real time and then calls `onFinish`, once; for the caller to start on a component.
    /// Stopping it first cancels the call.
    Engine::Routine DelayedCall(float seconds, MoveEndCallback onFinish);

    /// Back to normal match mode, then the camera of the restart that `eventType` names.
    void SetCameraByMatchEvent(Entity::MatchEventType eventType, int ballOwner);
    void SetKickOffCamera();
    void SetPenaltyKickCamera();
    void SetCenterDirectFreeKickCamera();
    void SetWingDirectFreeKickCamera();
    void SetIndirectFreeKickCamera();
    void SetThrowInCamera();
    void SetGoalKickCamera();
    void SetCornerKickCamera();
    void SetPenaltyShootOutKickCamera();
    void SetTrainingCampPenaltyKickCamera();
    void SetTrainingCampNormalPlayOnCamera();
    void SetTrainingCampNormalPlayOnCameraWithPosition(Engine::Vector3 targetPosition);
    /// The training camp's first scene, as its script table names it; nothing when the table lacks it.
    void SetTrainingCampInitCamera();
    void SetLookAtFieldCenterCamera();
    void SetFirstKickOffCameraMoveActions();
    void SetGameOverCameraMoveActions();

    /// The normal reaction to a new ball segment.
    void OnBallActionStart(BallSegment segment);
    /// Decides, each frame in which the ball advances, whether the camera changes broadcast spot.
    void CheckBroadcastSpotSwitch(BallSegment segment);
    void CheckCameraMoveWithBallAction(BallSegment segment);
    /// Queues the move back to, or along, the main spot; only the height of `cameraPosition` counts.
    void ChangeBroadcastSpot(Engine::Vector3 cameraPosition, BallSegment segment);
    /// From a base-line or special framing back to the main spot.
    void CheckBallPosition(BallSegment segment);
    Engine::Vector3 GetCameraDestPosition(BallSegment segment);
    Engine::Vector3 GetCameraDestLookAtPosition(BallSegment segment);
    Engine::Vector3 CalcLookAtPositionWithBallAction(BallSegment segment, float destBallAngle);
    /// Where a point falls in the current picture.
    bool InLeftOneThirdView(Engine::Vector3 position);
    bool InRightOneThirdView(Engine::Vector3 position);
    bool InCentralVerticalPos(Engine::Vector3 position);
    bool CheckSideSpotEnter(BroadcastSpot targetSpot, BallSegment segment, bool isSegmentStart, float fraction);
    bool FitEnterSideSpot(BroadcastSpot targetSpot, BallSegment segment, bool isSegmentStart);
    bool PeekActionCheck(BroadcastSpot targetSpot, BallSegment segment);
    void EnterSideSpot(BroadcastSpot targetSpot, BallSegment segment, float fraction);
    void CheckSideSpotMove(BallSegment segment, float fraction);
    bool FitExitSideSpot(BroadcastSpot currentSpot, BallSegment segment);
    void ExitSideSpot(BallSegment segment);
    void DoSideSpotCameraMove(BallSegment segment);
    Engine::Vector3 GetSideCameraLookAt(BallSegment segment);
    bool IsInSideSpotArea(BroadcastSpot spot, Engine::Vector3 position);
    /// Counts a segment after the kick-off camera: true for the first three.
    bool IsKickOffBallAction();

    /// Moves behind the shooter, then calls the callback once.
    void OnShootViewStart(Engine::Vector3 ballPositionOnShoot, Engine::Vector3 playerPositionOnShoot,
                          const MoveEndCallback& shootStartCameraMoveEndCallback);
    /// After a shot's flight, backs away from the goal and rises.
    void OnShootViewEnd();

    /// Flies behind the user's goal for the shooter's shot, then calls the callback once and holds the picture.
    void StartSaveOperationCamera(int shooterId, const MoveEndCallback& saveStartCameraMoveEndCallback);
    void CalcSaveOperationCameraPosition(Engine::Vector3 shooterPos, Engine::Vector3 gkPos,
                                         const Dictionary<std::string, Engine::Vector3>& goalGate, float fov,
                                         OUT Engine::Vector3& cameraPosition, OUT Engine::Vector3& cameraTarget);
    void StartSaveOperationMove(float originFov, float middleFov, float destFov, float nearClipPanel,
                                float restoreNearClipPanelDuration);
    void DoSaveOperationMove();
    /// Ends the save camera's hold; the near clip plane returns to its default.
    void EndSaveOperationStay();

    /// Prepares the attack view at the athlete's world position; in automatic matches too.
    void OnPreManualOperateViewStart(Engine::Vector3 manualPlayerPosition, const Entity::Action& action);
    /// Swings behind the athlete, looking towards the attacked goal.
    void OnManualOperateViewStart(Engine::Vector3 manualPlayerPosition, const Entity::Action& action);

    /// The replay hand-over: the clip of the coming replay; the passes start with StartPlayback and end with
    /// OnPlaybackEnds.
    void InitPlayback(const PlaybackClip& clip);
    /// The attack view's camera during a pass, a pre-pass or a dribble.
    void OnManualOperateViewPass(BallSegment segment);
    void OnManualOperateViewPrepass(BallSegment segment);
    void OnManualOperateViewDribble(BallSegment segment, bool isNextActionDribble);
    /// Pulls back to show the skill zones, and returns; each calls `onFinish` once it has arrived.
    void OnManualOperateShowSkillZone(const MoveEndCallback& onFinish);
    void OnManualOperateHideSkillZone(const MoveEndCallback& onFinish);
    /// Turns the attack view by a finger drag, in screen pixels, at most 150 degrees either side.
    void OnFingerRotate(Engine::Vector2 fingerMoveDeltaPosition);
    /// Prepares the defence view at the defender, then swings behind it facing the attacker.
    void OnPreManualDefenseOperateViewStart(Engine::Vector3 manualPlayerPosition, const Entity::Action& action);
    void OnManualDefenseOperateViewStart(Engine::Vector3 manualPlayerPosition, Engine::Vector3 targetPlayerPosition,
                                         const Entity::Action& action);
    /// Ends the defence view and enters the adjust view.
    void OnManualDefenseOperateEnd();
    /// Moves camera and look-at during the adjust view.
    void OnManualDefenseOperateAdjustView(BallSegment segment);
    /// Leaves the adjust view at once, or after 2 s of game time.
    void OnManualDefenseOperateAdjustViewEnd(bool delayEnd);
    /// Leaves a side spot, stamping its cool-down.
    void TryExitSideSpot();

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartNextMove();
    void PositionStep();
    void LookAtStep();
    void RollStep();
    void FollowStep();
    void DefollowStep();
    void ShakeStep();
    void RestoreNearClipStep();
    void QueueFixedFraming(Engine::Vector3 position, Engine::Vector3 lookAtPoint, float fov, float time);
    /// The ball from the main broadcast spot, framed at the close shot's width, for a second.
    void QueueCloseShotFromMainSpot(Engine::Vector3 ball);
    void QueueMoveTable(const Array<Array<Ref<CameraMoveAction>>>& table);
    void QueueSegmentMove(Engine::Vector3 destination, Engine::Vector3 lookAtDestination, float time);
    void StopOwnMoves();
    float MoveFraction() const;
    /// The replay director, made here if a replay comes before the component started.
    CameraPlaybackCtrl& PlaybackDirector();
    bool IsTrainingCampMatch() const;

    // These take only finite values.
    void PlaceContainer(Engine::Vector3 position);
    void SetLookAt(Engine::Vector3 point);
    void SetFov(float fov);
    void SetNearClip(float distance);
    void TurnTowardsLookAt();

    static Engine::Routine DelayedCallSteps(float seconds, MoveEndCallback onFinish);
    static Engine::Routine EndAdjustViewLater(Weak<CameraCtrl> owner);

    float defaultNearClipPanel = 0;
    float defaultHorizontalFov = 0;
    std::deque<Ref<CameraMoveAction>> cameraMoveActionQueue;
    Ref<System::Random> random;
};

}
