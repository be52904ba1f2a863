/*
 * Moves the match camera frame by frame: it places a container transform, turns it to a look-at
 * point, and sets field of view and near clip plane on the camera itself. Update is a chain of
 * modes by priority, from the save stay, takeover, shake and playback through following a player
 * down to the queue of camera moves, and a mode that is active holds back those below it. The
 * modes share one set of start and end points, start time and duration, so these must be set
 * before a mode is switched on.
 */
#include "match/cutscenes/camera/camera_ctrl.h"

#include "match/animation/maths/ease_type.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/camera/camera_ctrl_utils.h"
#include "match/cutscenes/camera/camera_parameters.h"
#include "match/cutscenes/replay/camera_playback_ctrl.h"
#include "match/host/singletons.h"
#include "match/models/match_info_model.h"
#include "match/scene/effects/image_effects.h"
#include "match/scene/stadium/stadium_manager.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/maths/mathf.h"
#include "platform/engine/maths/random.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/scene/transform.h"
#include "platform/engine/scene/waits.h"

#include <chrono>
#include <limits>

namespace qx {

using namespace Engine;

namespace {

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vector3 RandomInsideUnitSphere() {
    // Points of the cube outside the sphere are drawn again, which keeps the spread even. About
    // 52% of the draws fit, so two tries are typical.
    for (;;) {
        const Vector3 point(Engine::Random::value() * 2 - 1, Engine::Random::value() * 2 - 1,
                            Engine::Random::value() * 2 - 1);
        if (point.sqrMagnitude() <= 1)
            return point;
    }
}

Ref<AnimationCurve> Curve(std::initializer_list<Keyframe> keys) {
    return New<AnimationCurve>(Array<Keyframe>(keys));
}

}

// A key holds time, value, in-tangent and out-tangent. Slopes 0 and 2 make the follow move run as
// t squared, slopes 1 and 1 make its look-at linear, and slopes 0 and 0 give a soft start and
// stop.
CameraCtrl::CameraCtrl()
    : saveOperationMoveCurve(Curve({{0, 0, 2.238362f, 2.238362f}, {1, 1, 1.814882f, 1.814882f}})),
      followPlayerMoveCurve(Curve({{0, 0, 0, 0}, {1, 1, 2, 2}})),
      followPlayerLookAtCurve(Curve({{0, 0, 1, 1}, {1, 1, 1, 1}})),
      manualOperateFollowPlayerMoveCurve(Curve({{0, 0, 0, 0}, {0.5f, 0.5f, 2.96f, 2.96f}, {1, 1, 0, 0}})),
      manualOperateFollowPlayerLookAtCurve(Curve({{0, 0, 0, 0}, {1, 1, 0, 0}})),
      normalFov(CameraParameters::defaultFieldOfView), random(New<System::Random>()) {}

Ref<CameraCtrl> CameraCtrl::GetInstance() {
    return SceneRegistration<CameraCtrl>::Get();
}

void CameraCtrl::Awake() {
    SceneRegistration<CameraCtrl>::Set(this);
    if (!camera)
        camera = GetComponent<Camera>();
    // Without a parent the camera's own transform serves as the container.
    if (!cameraContainerTransform)
        cameraContainerTransform = transform()->parent() ? transform()->parent() : transform();
}

void CameraCtrl::Start() {
    // Must come before InitCameraStates, which asks the model whether this is a training camp
    // match.
    matchInfoModel = CoreGame::UI::Models::MatchInfoModel::GetInstance();
    InitCameraStates();
    PlaybackDirector();
}

void CameraCtrl::OnDestroy() {
    SceneRegistration<CameraCtrl>::Clear(this);
}

void CameraCtrl::InitCameraStates() {
    DefaultNearClipPanel(camera ? camera->nearClipPlane : 0);
    // Turns the vertical angle into the horizontal one: the tangent of the half angle grows with
    // the aspect, and the two constants convert degrees to radians and back. At 60 degrees and
    // 16:9 the result is about 91.5.
    DefaultHorizontalFOV(2 * Mathf::Atan(Mathf::Tan(normalFov * 0.017453292f * 0.5f) * GetCameraAspect()) * 57.29578f);
    if (IsTrainingCampMatch())
        SetTrainingCampInitCamera();
    else
        SetFirstKickOffCameraMoveActions();
    forceSwitchCamera = true;
}

void CameraCtrl::Update() {
    // This holds back the near clip restoration too, so takeover and reset clear the flag when
    // they start one.
    if (inSaveOperationStay)
        return;
    // Has no return of its own, so the near clip plane can recover while another mode moves the
    // camera.
    if (isRestoreNearClipPanel)
        RestoreNearClipStep();
    if (isTakenOver)
        return;
    // ShakeStep does not clear the flag when the shake has died down; the modes below wait until
    // EndShakeCamera or ResetCameraStates does.
    if (isShake) {
        ShakeStep();
        return;
    }
    if (cameraScene == CameraScene::Playback) {
        if (playbackCameraCtrl)
            playbackCameraCtrl->Update();
        return;
    }
    if (isCameraFollowPlayer) {
        FollowStep();
        return;
    }
    if (isCameraDefollowPlayer) {
        DefollowStep();
        return;
    }
    if (inSaveOperationMove) {
        DoSaveOperationMove();
        return;
    }
    // A queued move waits until the current one has passed its time, unless a switch is forced.
    // StartNextMove restarts the clock, so the steps below already work on the new move in this
    // frame.
    if (!cameraMoveActionQueue.empty() && (forceSwitchCamera || MoveFraction() > 1)) {
        forceSwitchCamera = false;
        StartNextMove();
    }
    if (inPositionMove)
        PositionStep();
    if (inLookAtMove)
        LookAtStep();
    RollStep();
}

bool CameraCtrl::IsTrainingCampMatch() const {
    // Before a match is described the model has no base information: no training camp.
    return matchInfoModel && matchInfoModel->MatchBaseInfo() && matchInfoModel->IsTrainingCampMatch();
}

float CameraCtrl::MoveFraction() const {
    // A move of no time is over from its first frame on, not a fraction of 0 / 0 that nothing compares above.
    const float elapsed = Time::realtimeSinceStartup() - startTime;
    if (moveDuration == 0 && elapsed >= 0)
        return std::numeric_limits<float>::infinity();
    // Not clamped: 3 seconds into a 2 second move gives 1.5. It is negative while the start time
    // lies ahead, and the timed steps then leave the camera where it is.
    return elapsed / moveDuration;
}

void CameraCtrl::StartNextMove() {
    if (cameraMoveActionQueue.empty())
        return;
    const Ref<CameraMoveAction> action = cameraMoveActionQueue.front();
    cameraMoveActionQueue.pop_front();
    // Damped moves go on from the container's present position and from lookAt, not from the
    // origin fields, so both must jump to the start here.
    PlaceContainer(action->OriginPos);
    SetLookAt(action->OriginLookAtPos);
    startTime = Time::realtimeSinceStartup();
    moveDuration = action->Time;
    originPos = action->OriginPos;
    destPos = action->DestPos;
    originLookAtPos = action->OriginLookAtPos;
    destLookAtPos = action->DestLookAtPos;
    rotationSpeed = action->RotationSpeed;
    SetFov(action->Fov);
    isLerpMove = action->IsLerpMove;
    inPositionMove = inLookAtMove = true;
}

void CameraCtrl::PositionStep() {
    if (isLerpMove) {
        const float t = MoveFraction();
        if (t >= 0 && t <= 1)
            PlaceContainer(Vector3::LerpUnclamped(originPos, destPos, t));
        else if (t > 1)
            PlaceContainer(destPos);
    } else {
        // Carries positionVelocity from frame to frame, which is why takeover and reset zero it.
        // Unscaled time keeps the move independent of slow motion.
        PlaceContainer(CameraCtrlUtils::SmoothDamp(GetCameraContainerPosition(), destPos, positionVelocity,
                                                   moveDuration, 25, Time::unscaledDeltaTime()));
    }
    // When the look-at moves as well, LookAtStep turns the container after both values are new.
    if (!inLookAtMove)
        TurnTowardsLookAt();
}

void CameraCtrl::LookAtStep() {
    if (isLerpMove) {
        const float t = MoveFraction();
        if (t >= 0 && t <= 1)
            SetLookAt(Vector3::LerpUnclamped(originLookAtPos, destLookAtPos, t));
        else if (t > 1)
            SetLookAt(destLookAtPos);
    } else {
        // The root makes the smoothing time 2 for a moveDuration of 4 but 0.5 for 0.25, so the
        // look-at is smoothed over less time than the position above 1 and over more below it.
        SetLookAt(CameraCtrlUtils::SmoothDamp(lookAt, destLookAtPos, lookAtVelocity, Mathf::Sqrt(moveDuration), 35,
                                              Time::unscaledDeltaTime()));
    }
    TurnTowardsLookAt();
}

void CameraCtrl::RollStep() {
    if (rotationSpeed == 0 || !cameraContainerTransform)
        return;
    const Vector3 from = GetCameraContainerPosition();
    const float degrees = rotationSpeed * Time::deltaTime();
    // Rolls the camera's own transform about the line from the container to the move's first
    // look-at point. The angle uses scaled time, so the roll slows with the game while the moves
    // do not.
    if (std::isfinite(degrees))
        transform()->RotateAround(from, originLookAtPos - from, degrees);
}

void CameraCtrl::FollowStep() {
    const float t = MoveFraction();
    if (t < 0)
        return;
    if (t <= 1) {
        Vector3 position;
        Vector3 look;
        const Ref<TeamStateManager> team = TeamStateManager::GetInstance();
        const bool manualViewOpen = team->InManualOperateView();
        if (manualViewOpen && manualOperateTimes != 1) {
            // Squaring t makes a slow start on a straight path: at half the time the camera has
            // gone a quarter of the way.
            position = Vector3::LerpUnclamped(originPos, destPos, t * t);
            look = Vector3::LerpUnclamped(originLookAtPos, destLookAtPos, t * t);
        } else {
            const bool manual = isInManualDefenseOperateView || manualViewOpen;
            const auto& moveCurve = manual ? manualOperateFollowPlayerMoveCurve : followPlayerMoveCurve;
            const auto& lookAtCurve = manual ? manualOperateFollowPlayerLookAtCurve : followPlayerLookAtCurve;
            // The curve's value, not t, runs along the bend through controlPos; with the plain
            // follow curve t = 0.5 becomes 0.25.
            position = EaseType::easeBezierCurve(originPos, controlPos, destPos, moveCurve->Evaluate(t));
            look = Vector3::LerpUnclamped(originLookAtPos, destLookAtPos, lookAtCurve->Evaluate(t));
        }
        SetLookAt(look);
        PlaceContainer(position);
        TurnTowardsLookAt();
        // Linear in t whatever curve the position uses: from 40 to 30 it is 35 at half time.
        // SetIsCameraFollowPlayer recorded baseFov at the start.
        SetFov(baseFov + (destFov - baseFov) * t);
        return;
    }
    PlaceContainer(destPos);
    SetLookAt(destLookAtPos);
    TurnTowardsLookAt();
    SetFov(destFov);
    if (!isFollowMoveEnds) {
        // The end pose is set again in later frames, but this lets the callback run once per
        // follow. It is set before the call, so a callback that starts a new follow does not have
        // its cleared flag overwritten.
        isFollowMoveEnds = true;
        if (inShootView && shootStartCameraMoveEndCallback)
            shootStartCameraMoveEndCallback();
    }
}

void CameraCtrl::DefollowStep() {
    // The frame that passes the move's time still lands on its end, so that the camera stops where the move ends.
    const float t = Mathf::Min(MoveFraction(), 1);
    if (t >= 0) {
        PlaceContainer(Vector3::LerpUnclamped(originPos, destPos, t));
        SetLookAt(Vector3::LerpUnclamped(originLookAtPos, destLookAtPos, t));
        TurnTowardsLookAt();
    }
    // Switching itself off lets the save move or the queue run again from the next frame.
    if (t >= 1)
        isCameraDefollowPlayer = false;
}

void CameraCtrl::RestoreNearClipStep() {
    if (!camera)
        return;
    const float elapsed = Time::realtimeSinceStartup() - restoreNearClipPanelStartTime;
    if (elapsed < restoreNearClipPanelDuration) {
        const float current = camera->nearClipPlane;
        // Blends from the present value, not from the first one, so it closes in faster than a
        // linear blend. From 1 towards 0, steps at a quarter and at half of the time give 0.75 and
        // then 0.375.
        SetNearClip(current +
                    (DefaultNearClipPanel() - current) * Mathf::Clamp01(elapsed / restoreNearClipPanelDuration));
        return;
    }
    SetNearClip(DefaultNearClipPanel());
    isRestoreNearClipPanel = false;
}

void CameraCtrl::StartShakeCamera() {
    if (!cameraContainerTransform)
        return;
    // Offsets are taken from this saved pose, so the jitter of one frame does not add to that of
    // the next.
    shakeOriginPosition = cameraContainerTransform->position();
    shakeOriginRotation = cameraContainerTransform->rotation();
    shakeDecrease = 0.005f;
    // At 0.005 less per step, 0.3 lasts about 60 steps. The decay counts frames, not seconds.
    shakeIntensity = 0.3f;
    isShake = true;
}

void CameraCtrl::EndShakeCamera() {
    isShake = false;
}

void CameraCtrl::ShakeStep() {
    if (shakeIntensity <= 0 || !cameraContainerTransform)
        return;
    PlaceContainer(shakeOriginPosition + RandomInsideUnitSphere() * shakeIntensity);
    const auto jitter = [this] { return (Engine::Random::value() * 2 - 1) * shakeIntensity * 0.2f; };
    const Quaternion shaken(shakeOriginRotation.x + jitter(), shakeOriginRotation.y + jitter(),
                            shakeOriginRotation.z + jitter(), shakeOriginRotation.w + jitter());
    // Jitter on the four components breaks the unit length that a rotation needs, so it is
    // normalised first.
    cameraContainerTransform->rotation(shaken.normalized());
    shakeIntensity -= shakeDecrease;
}

void CameraCtrl::CheckGoalViewCameraShake() {
    if (IsPlayBackGoalView())
        StartShakeCamera();
}

void CameraCtrl::SetCameraBlur() {
    Ref<RapidBlurEffect> blur = GetComponent<RapidBlurEffect>();
    // The component is added and configured once; SetCameraBlurOver disables it without removing
    // it, and later calls switch the same one on again.
    if (!blur) {
        blur = sceneObject()->AddComponent<RapidBlurEffect>();
        blur->DownSampleNum = 3;
        blur->BlurSpreadSize = 6;
        blur->BlurIterations = 2;
    }
    blur->color = Color(0, 0, 0, 0);
    blur->enabled(true);
}

void CameraCtrl::SetCameraBlurOver() {
    if (const Ref<RapidBlurEffect> blur = GetComponent<RapidBlurEffect>())
        blur->enabled(false);
}

void CameraCtrl::SetCameraScene(CameraScene targetScene) {
    cameraScene = targetScene;
}

void CameraCtrl::EnqueueCameraMoveAction(const Ref<CameraMoveAction>& action) {
    // StartNextMove reads the action without a check, so null must not enter the queue.
    if (action)
        cameraMoveActionQueue.push_back(action);
}

void CameraCtrl::ClearCameraMoveAction() {
    cameraMoveActionQueue.clear();
}

void CameraCtrl::ForceSwitchCamera() {
    forceSwitchCamera = true;
}

void CameraCtrl::SetPositionMoveStartAndEnd(Vector3 origin, Vector3 destination) {
    originPos = origin;
    destPos = destination;
}

void CameraCtrl::SetLookAtMoveStartAndEnd(Vector3 origin, Vector3 destination) {
    originLookAtPos = origin;
    destLookAtPos = destination;
}

// The start is a time on the realtimeSinceStartup clock, which MoveFraction subtracts from.
void CameraCtrl::SetMoveTimeInfo(float start, float duration) {
    startTime = start;
    moveDuration = duration;
}

void CameraCtrl::SetPosAndLookAt(Vector3 position, Vector3 point) {
    PlaceContainer(position);
    SetLookAt(point);
    TurnTowardsLookAt();
}

void CameraCtrl::SetIsCameraFollowPlayer(bool value) {
    isCameraFollowPlayer = value;
    if (value) {
        // Arms the end callback again. The field of view is read now because FollowStep blends
        // from it.
        isFollowMoveEnds = false;
        baseFov = GetCameraFov();
    }
}

void CameraCtrl::StopOwnMoves() {
    inPositionMove = inLookAtMove = isCameraFollowPlayer = isCameraDefollowPlayer = false;
    // RollStep depends on this speed alone and not on the move flags, so clearing the flags would
    // not stop a roll.
    rotationSpeed = 0;
    cameraMoveActionQueue.clear();
}

void CameraCtrl::SetIsTakenOver(bool value) {
    isTakenOver = value;
    // Giving the camera back just drops the flag. forceSwitchCamera is still set from the
    // takeover, so the next queued move starts without waiting.
    if (!value)
        return;
    StopOwnMoves();
    startTime = Time::realtimeSinceStartup();
    positionVelocity = lookAtVelocity = Vector3::zero();
    if (cameraContainerTransform)
        cameraContainerTransform->rotation(Quaternion::identity());
    forceSwitchCamera = true;
    inSaveOperationMove = false;
    SetNearClip(DefaultNearClipPanel());
    if (isNearClipPlaneChanged) {
        inSaveOperationStay = false;
        restoreNearClipPanelStartTime = Time::realtimeSinceStartup();
        isRestoreNearClipPanel = true;
        isNearClipPlaneChanged = false;
    }
}

void CameraCtrl::ResetCameraStates() {
    StopOwnMoves();
    startTime = Time::realtimeSinceStartup();
    positionVelocity = lookAtVelocity = Vector3::zero();
    isShake = inSaveOperationMove = inShootView = false;
    // The goal net is restored together with the near clip plane, and just when that plane had
    // been changed.
    if (isNearClipPlaneChanged) {
        inSaveOperationStay = false;
        restoreNearClipPanelStartTime = Time::realtimeSinceStartup();
        isRestoreNearClipPanel = true;
        isNearClipPlaneChanged = false;
        if (const Ref<StadiumManager> stadium = StadiumManager::GetInstance())
            stadium->UndoTransparentizeGoalNet();
    }
    forceSwitchCamera = true;
    isInManualOperateView = false;
    lastNearSideSpotTime = lastFarSideSpotTime = startTime;
    TryExitSideSpot();
}

void CameraCtrl::SetBroadcast(BroadcastSpot broadcast) {
    broadcastSpot = broadcast;
    if (broadcast != BroadcastSpot::MainSpot)
        return;
    const Ref<StadiumManager> stadium = StadiumManager::GetInstance();
    if (stadium && stadium->CheckGoalNetIsTransparent())
        stadium->UndoTransparentizeGoalNet();
}

bool CameraCtrl::IsBroadcast(BroadcastSpot broadcast) {
    return broadcast == broadcastSpot;
}

void CameraCtrl::ModifyNormalFov(float fov) {
    // Refused before it is stored, because normalFov also feeds the horizontal angle and stands in
    // when there is no camera.
    if (!std::isfinite(fov))
        return;
    normalFov = fov;
    SetFov(fov);
}

void CameraCtrl::ResetNormalFov() {
    // Changes the stored value alone; the camera keeps its present field of view until something
    // sets it.
    normalFov = CameraParameters::defaultFieldOfView;
}

float CameraCtrl::GetCameraFov() {
    return camera ? camera->fieldOfView : normalFov;
}

Vector3 CameraCtrl::GetCameraContainerPosition() {
    return cameraContainerTransform ? cameraContainerTransform->position() : Vector3::zero();
}

Vector3 CameraCtrl::GetCameraLookAt() {
    return lookAt;
}

void CameraCtrl::PlaceContainer(Vector3 position) {
    if (cameraContainerTransform && IsFinite(position))
        cameraContainerTransform->position(position);
}

void CameraCtrl::SetLookAt(Vector3 point) {
    // Just stores the point. The container turns when TurnTowardsLookAt runs, so call that after a
    // change of position or look-at.
    if (IsFinite(point))
        lookAt = point;
}

void CameraCtrl::SetFov(float fov) {
    if (camera && std::isfinite(fov))
        camera->fieldOfView = fov;
}

void CameraCtrl::SetNearClip(float distance) {
    if (camera && std::isfinite(distance))
        camera->nearClipPlane = distance;
}

void CameraCtrl::TurnTowardsLookAt() {
    if (cameraContainerTransform)
        cameraContainerTransform->LookAt(lookAt);
}

Routine CameraCtrl::DelayedCall(float seconds, MoveEndCallback onFinish) {
    return DelayedCallSteps(seconds, std::move(onFinish));
}

// The callback is taken by value so that it lives in the coroutine through the wait; a reference
// could outlast its target. The wait runs in real time, so a paused or slowed game does not delay
// it.
Routine CameraCtrl::DelayedCallSteps(float seconds, MoveEndCallback onFinish) {
    co_yield New<WaitForSecondsRealtime>(seconds);
    if (onFinish)
        onFinish();
}

}
