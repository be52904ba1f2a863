/*
 * Drives the camera through manual attack and defence views, skill zones, finger drags and ball
 * segments. Moves start in two ways: view starts and skill-zone calls write the origin,
 * destination, start time and duration straight into the shared move fields, while ball segments
 * queue a move action and force the switch to it. The "Pre" calls must come first, because they
 * store the goal, distance, height and start position that the later calls read. Destinations
 * build on the container's present position or on these stored values.
 */
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/cutscenes/camera/camera_ctrl_utils.h"
#include "match/cutscenes/camera/camera_parameters.h"
#include "match/host/hub/game_hub.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/maths/mathf.h"
#include "platform/engine/scene/waits.h"

namespace qx {

using namespace Engine;

namespace {

// Falls back to gate2 when there is no hub as well as when play runs from right to left.
Vector3 AimGoal() {
    const Ref<GameHub> hub = GameHub::GetInstance();
    return hub && hub->IsFromLeftToRight() ? CameraParameters::gate1 : CameraParameters::gate2;
}

/// How far ahead of the athlete the view looks: further out towards a touchline.
float LookDistance(Vector3 start) {
    // The sign of x does not matter: an athlete at x = 30 or x = -30 looks 8 m ahead, one at x = 0
    // looks 5 m.
    return 0.1f * Mathf::Abs(start.x) + 5;
}

/// 20 m further out behind the destination, at mid height: the first swing of a view sweeps round in a curve.
Vector3 SwingControl(Vector3 container, Vector3 destination, Vector3 lookAtDestination) {
    // Points from the look-at point back to the destination, flattened so that the 20 m are
    // measured along the ground. With the destination at (0, 12, -15), the look-at at (0, 0, 5)
    // and the container at height 20, the control point is (0, 16, -35).
    const Vector3 out =
        Vector3(destination.x - lookAtDestination.x, 0, destination.z - lookAtDestination.z).normalized();
    const Vector3 wide = destination + out * 20;
    return {wide.x, (container.y + destination.y) / 2, wide.z};
}

// Height is dropped and the angle has no sign, so a caller cannot tell left from right by it.
float GroundAngle(Vector3 a, Vector3 b) {
    return Vector3::Angle({a.x, 0, a.z}, {b.x, 0, b.z});
}

// Empty when either layer is missing; callers then treat the action as no dribble and count it as
// operation 0.
std::optional<Entity::ManualOperateAction> ManualOperateOf(const Entity::Action& action) {
    const std::optional<Entity::AthleteAction> athleteAction = action.AthleteAction();
    return athleteAction ? athleteAction->ManualOperateAction() : std::nullopt;
}

}

void CameraCtrl::OnPreManualOperateViewStart(Vector3 manualPlayerPosition, const Entity::Action& action) {
    shootTargetGate = AimGoal();
    const auto manual = ManualOperateOf(action);
    const bool dribble = manual && manual->IsDribbleOperation();
    manualOperationViewCameraDist = dribble ? 8.0f : 15.0f;
    manualOperationViewCameraHeight = dribble ? 3.0f : 12.0f;
    manualOperateViewStartPlayerPosition = manualPlayerPosition;
    destFov = CameraParameters::manualOperateDestFov;
}

void CameraCtrl::OnManualOperateViewStart(Vector3 manualPlayerPosition, const Entity::Action& action) {
    const Vector3 container = GetCameraContainerPosition();
    TryExitSideSpot();
    cameraMoveActionQueue.clear();
    isInManualOperateView = true;
    SetIsCameraFollowPlayer(true);
    const Vector3 athlete = manualPlayerPosition;
    const Vector3 behind = CameraCtrlUtils::CalculateCameraBehindPosition(
        athlete, shootTargetGate, manualOperationViewCameraDist, manualOperationViewCameraHeight);
    // The direction starts from the position passed in, but the distance comes from the one the
    // "Pre" call stored.
    const Vector3 ahead =
        athlete + (shootTargetGate - athlete).normalized() * LookDistance(manualOperateViewStartPlayerPosition);
    const auto manual = ManualOperateOf(action);
    manualOperateTimes = manual ? manual->ManualOperateTimes() : 0;
    // Only the first operation gets a new control point and the slow 2 s swing. Later ones, and an
    // action without a manual operation, take 0.7 s and leave controlPos as it was.
    if (manualOperateTimes == 1) {
        controlPos = SwingControl(container, behind, ahead);
        moveDuration = 2;
    } else {
        moveDuration = 0.7f;
    }
    originPos = container;
    destPos = behind;
    originLookAtPos = lookAt;
    destLookAtPos = ahead;
    startTime = Time::realtimeSinceStartup();
}

// Position, look-at and field of view are sampled at the call, so the queued move sets out from
// the current picture. Following is switched off first, as the follow move would otherwise go on
// steering the same container.
void CameraCtrl::QueueSegmentMove(Vector3 destination, Vector3 lookAtDestination, float time) {
    isCameraFollowPlayer = false;
    forceSwitchCamera = true;
    EnqueueCameraMoveAction(New<CameraMoveAction>(GetCameraContainerPosition(), destination, lookAt, lookAtDestination,
                                                  time, 0.0f, GetCameraFov()));
}

// The container shifts by the whole pass while the view turns to where the ball ends: a pass of
// (10, 0, 20) takes it from (0, 12, -15) to (10, 12, 5).
void CameraCtrl::OnManualOperateViewPass(BallSegment segment) {
    QueueSegmentMove(GetCameraContainerPosition() + (segment.end - segment.start), segment.end, segment.Time());
}

void CameraCtrl::OnManualOperateViewPrepass(BallSegment segment) {
    if (segment.Time() <= 0.1f)
        return;
    const Vector3 moved = segment.end - segment.start;
    QueueSegmentMove(GetCameraContainerPosition() + moved, lookAt + moved, segment.Time());
}

void CameraCtrl::OnManualOperateViewDribble(BallSegment segment, bool isNextActionDribble) {
    const float time = segment.Time();
    if (time <= 0.1f)
        return;
    // A long dribble, or one followed by another, is framed anew behind the ball in half the
    // segment's time. The look-at lies a third of the way to the goal: ball at z = 20 and goal at
    // z = 50 give z = 30. Other dribbles only shift the picture.
    if (isNextActionDribble || time > 0.5f) {
        QueueSegmentMove(CameraCtrlUtils::CalculateCameraBehindPosition(segment.end, shootTargetGate,
                                                                        manualOperationViewCameraDist,
                                                                        manualOperationViewCameraHeight),
                         (2 * segment.end + shootTargetGate) / 3, time / 2);
        return;
    }
    const Vector3 moved = segment.end - segment.start;
    QueueSegmentMove(GetCameraContainerPosition() + moved, lookAt + moved, time);
}

void CameraCtrl::OnManualDefenseOperateAdjustView(BallSegment segment) {
    if (segment.Time() <= 0.1f)
        return;
    // Camera and look-at shift by the same vector, which keeps the viewing direction and distance.
    const Vector3 moved = segment.end - segment.start;
    QueueSegmentMove(GetCameraContainerPosition() + moved, lookAt + moved, segment.Time());
}

void CameraCtrl::OnManualOperateShowSkillZone(const MoveEndCallback& onFinish) {
    const Vector3 container = GetCameraContainerPosition();
    cameraMoveActionQueue.clear();
    isCameraFollowPlayer = false;
    // Hiding the zones flies back to this point, so showing must come first.
    skillZoneViewCameraOriginPos = container;
    originPos = container;
    // Backs 18 m along the line of sight, then rises 10 m: from (0, 12, -16) looking at the origin
    // to (0, 32.8, -30.4).
    destPos = container + (container - lookAt).normalized() * 18 + Vector3(0, 10, 0);
    originLookAtPos = destLookAtPos = lookAt;
    startTime = Time::realtimeSinceStartup();
    moveDuration = 0.2f;
    isLerpMove = true;
    StartRoutine(DelayedCall(0.2f, onFinish));
}

void CameraCtrl::OnManualOperateHideSkillZone(const MoveEndCallback& onFinish) {
    cameraMoveActionQueue.clear();
    originPos = GetCameraContainerPosition();
    destPos = skillZoneViewCameraOriginPos;
    originLookAtPos = destLookAtPos = lookAt;
    startTime = Time::realtimeSinceStartup();
    moveDuration = 0.2f;
    isLerpMove = true;
    // A weak handle, so the wait does not keep the camera alive. Following resumes before onFinish
    // runs, and onFinish is called even if the camera has gone.
    const Weak<CameraCtrl> self(this);
    StartRoutine(DelayedCall(0.2f, MoveEndCallback([self, onFinish] {
                                 if (const Ref<CameraCtrl> camera = self.Lock()) {
                                     camera->SetIsCameraFollowPlayer(true);
                                     camera->isLerpMove = false;
                                 }
                                 if (onFinish)
                                     onFinish();
                             })));
}

void CameraCtrl::OnFingerRotate(Vector2 fingerMoveDeltaPosition) {
    const float dx = fingerMoveDeltaPosition.x;
    // Each drag turns the result of the last one, so a single non-finite value would stay in the
    // look-at point.
    if (!std::isfinite(dx))
        return;
    const Vector3 start = manualOperateViewStartPlayerPosition;
    const Vector3 forward = (shootTargetGate - start).normalized() * LookDistance(start);
    const Vector3 oldLook = destLookAtPos - start;
    const float before = GroundAngle(oldLook, forward);
    destLookAtPos = start + CameraCtrlUtils::RotateXz(oldLook, -0.06f * dx);
    const float after = GroundAngle(destLookAtPos - start, forward);
    // Comparing with the angle before lets a view beyond the limit still turn back. At 149
    // degrees, a drag of -100 pixels adds 6 and gives 155, which is set to the limit of 150.
    if (after > 150 && after > before) {
        const Vector3 lowLimit = start + CameraCtrlUtils::RotateXz(forward, -150);
        const Vector3 highLimit = start + CameraCtrlUtils::RotateXz(forward, 150);
        // The limit on the side the drag turned the view to, from either side of the forward direction.
        destLookAtPos = dx < 0 ? highLimit : lowLimit;
    }
    // The camera circles the start position opposite the look-at point. The move's origin and
    // start time stay, so a drag redirects the move and does not restart it.
    destPos = CameraCtrlUtils::CalculateCameraBehindPosition(start, destLookAtPos, manualOperationViewCameraDist,
                                                             manualOperationViewCameraHeight);
}

void CameraCtrl::OnPreManualDefenseOperateViewStart(Vector3 manualPlayerPosition, const Entity::Action&) {
    shootTargetGate = AimGoal();
    manualOperateViewStartPlayerPosition = manualPlayerPosition;
    manualOperationViewCameraDist = 13;
    manualOperationViewCameraHeight = 5;
    destFov = CameraParameters::manualOperateDestFov;
}

void CameraCtrl::OnManualDefenseOperateViewStart(Vector3 manualPlayerPosition, Vector3 targetPlayerPosition,
                                                 const Entity::Action&) {
    const Vector3 container = GetCameraContainerPosition();
    TryExitSideSpot();
    cameraMoveActionQueue.clear();
    isInManualDefenseOperateView = true;
    SetIsCameraFollowPlayer(true);
    const Vector3 defender = manualPlayerPosition;
    const Vector3 behind = CameraCtrlUtils::CalculateCameraBehindPosition(
        defender, targetPlayerPosition, manualOperationViewCameraDist, manualOperationViewCameraHeight);
    // The look-at lies at a fixed distance towards the attacker, not on him: with a stored x of 20
    // it is 7 m out, 4 m past an attacker who stands 3 m away.
    const Vector3 between =
        defender + (targetPlayerPosition - defender).normalized() * LookDistance(manualOperateViewStartPlayerPosition);
    controlPos = SwingControl(container, behind, between);
    originPos = container;
    destPos = behind;
    originLookAtPos = lookAt;
    destLookAtPos = between;
    startTime = Time::realtimeSinceStartup();
    moveDuration = 1.5f;
}

void CameraCtrl::OnManualDefenseOperateEnd() {
    cameraMoveActionQueue.clear();
    isCameraFollowPlayer = false;
    isInManualDefenseOperateAdjustView = true;
}

void CameraCtrl::OnManualDefenseOperateAdjustViewEnd(bool delayEnd) {
    if (delayEnd)
        StartRoutine(EndAdjustViewLater(Weak<CameraCtrl>(this)));
    else
        isInManualDefenseOperateAdjustView = false;
}

// Static with a weak handle taken by value: the routine holds its own copy across the wait, and
// does nothing if the camera is destroyed meanwhile.
Routine CameraCtrl::EndAdjustViewLater(Weak<CameraCtrl> owner) {
    co_yield New<WaitForSeconds>(2.0f);
    if (const Ref<CameraCtrl> camera = owner.Lock())
        camera->isInManualDefenseOperateAdjustView = false;
}

// Each side keeps its own time stamp. The watched athlete is cleared even when no side spot was
// active.
void CameraCtrl::TryExitSideSpot() {
    if (broadcastSpot == BroadcastSpot::FarSideSpot) {
        lastFarSideSpotTime = Time::realtimeSinceStartup();
        SetBroadcast(BroadcastSpot::MainSpot);
    } else if (broadcastSpot == BroadcastSpot::NearSideSpot) {
        lastNearSideSpotTime = Time::realtimeSinceStartup();
        SetBroadcast(BroadcastSpot::MainSpot);
    }
    sideSpotBallOwner = -1;
}

}
