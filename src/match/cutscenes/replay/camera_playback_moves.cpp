/*
 * Moves the replay camera once per frame after a preset has placed it. Update runs up to four
 * steps, each behind its own flag: a move that follows the ball and is chosen by camera kind, then
 * timed steps for position, look-at point and field of view. The ball-following moves branch again
 * on the clip's type and on whether the ball is in its shot segment. All steps share the
 * container, lookAt and the stored velocities, so their order matters. Smoothing uses unscaled
 * frame time.
 */
#include "match/animation/ball/ball_action_executor.h"
#include "match/animation/maths/ease_type.h"
#include "match/cutscenes/camera/camera_ctrl_utils.h"
#include "match/cutscenes/replay/camera_playback_ctrl.h"
#include "match/cutscenes/replay/camera_playback_initializer.h"
#include "match/host/hub/game_hub.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/maths/mathf.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/transform.h"

#include <algorithm>
#include <cmath>

namespace qx {

using namespace Engine;
using Kind = PlaybackCameraType;

namespace {

// Without an executor the ball counts as being at the default position, so the moves need no check
// of their own.
Vector3 Ball() {
    const Ref<BallActionExecutor> ball = BallActionExecutor::GetInstance();
    return ball ? ball->GetBallPosition() : Vector3();
}

Vector3 Player(int id) {
    const Ref<GameHub> hub = GameHub::GetInstance();
    return hub && GameHub::IsValidId(id) ? hub->GetPlayerPosition(id) : Vector3();
}

float Dt() {
    return Time::unscaledDeltaTime();
}

}

// The result is not capped at 1, because several moves go on past the end of the segment: a start
// at 10, a duration of 2 and a time of 12.2 give 1.1. A duration of zero or less, or a result that
// is not finite, counts as finished.
float CameraPlaybackCtrl::Fraction() const {
    const float f = moveDuration > 0 ? (Now() - startTime) / moveDuration : 1;
    return std::isfinite(f) ? f : 1;
}

void CameraPlaybackCtrl::Update() {
    if (lerpByBallSegment)
        LerpByBallSegment();
    if (lerpPosition)
        LerpPosition();
    // Runs after the position step so that the camera turns from its new place.
    if (lerpLookAt)
        LerpLookAt();
    if (lerpFov)
        LerpFov();
}

void CameraPlaybackCtrl::LerpByBallSegment() {
    const float f = Fraction();
    switch (cameraType) {
    case Kind::HotheadCamera:
        DoPlaybackHotheadCameraMove(f);
        break;
    case Kind::RopewayCamera:
        DoPlaybackRopewayCameraMove(f);
        break;
    case Kind::MiniCamera:
        DoPlaybackMiniCameraMove(f);
        break;
    case Kind::LowBehindGoalCamera:
        DoPlaybackLowBehindGoalCameraMove(f);
        break;
    case Kind::HalfwayCloseUpCamera:
        DoPlaybackHalfwayCloseUpCameraMove(f);
        break;
    case Kind::MainSpotCloseUpCamera:
        DoPlaybackMainSpotCloseUpCameraMove(f);
        break;
    // The remaining kinds have no ball-following move; the timed steps can still move them.
    default:
        break;
    }
    // A request lasts for one Update and is cleared even for kinds without a move, so the camera
    // stops following when the ball does not advance.
    lerpByBallSegment = false;
}

void CameraPlaybackCtrl::LerpPosition() {
    if (!container)
        return;
    container->position(CameraCtrlUtils::SmoothDamp(container->position(), endPosition, positionVelocity, moveDuration,
                                                    positionLerpSpeed, Dt()));
    // Moving the container changes the direction to lookAt, so the camera must turn again. With
    // lerpLookAt on, the next step does this.
    if (!lerpLookAt)
        TurnTo(lookAt);
}

void CameraPlaybackCtrl::LerpLookAt() {
    // The square root softens the effect of the duration: 4 gives a smoothing time of 2, and 0.25
    // gives 0.5. The max keeps a negative duration from producing NaN.
    lookAt = CameraCtrlUtils::SmoothDamp(lookAt, endLookAt, lookAtVelocity, std::sqrt(std::max(moveDuration, 0.0f)),
                                         lookAtLerpSpeed, Dt());
    TurnTo(lookAt);
}

void CameraPlaybackCtrl::LerpFov() {
    // Computed from the fixed start value and not from the current one, so it ends exactly on
    // endFov: from 20 to 40, a fraction of 0.25 gives 25.
    if (camera)
        camera->fieldOfView = startFov + (endFov - startFov) * Mathf::Clamp01(Fraction());
}

void CameraPlaybackCtrl::LerpFovToward(float target, float t) {
    // Closes a share t of the remaining gap, so 20 towards 40 with t = 0.1 gives 22. A target that
    // is not finite is skipped, since it would spoil the field of view for later frames too.
    if (camera && std::isfinite(target))
        camera->fieldOfView += (target - camera->fieldOfView) * Mathf::Clamp01(t);
}

void CameraPlaybackCtrl::LerpLookAtTarget(Vector3 target, float lerpSpeed) {
    lookAt = CameraCtrlUtils::SlerpPositions(lookAt, target, Dt() * lerpSpeed);
    TurnTo(lookAt);
}

void CameraPlaybackCtrl::LerpLookAtBall(float lerpSpeed) {
    LerpLookAtTarget(Ball(), lerpSpeed);
}

void CameraPlaybackCtrl::LerpLookAtBall(float lerpSpeed, float minHeight, float maxHeight) {
    Vector3 ball = Ball();
    // The halfway move passes the camera's own height as one bound, which may be above the other.
    // The bounds are sorted because std::clamp requires the lower one first.
    ball.y = std::clamp(ball.y, std::min(minHeight, maxHeight), std::max(minHeight, maxHeight));
    LerpLookAtTarget(ball, lerpSpeed);
}

void CameraPlaybackCtrl::LerpLookAtBallAndPlayer(int player, float lerpSpeed) {
    LerpLookAtTarget(0.5f * (Ball() + Player(player)), lerpSpeed);
}

void CameraPlaybackCtrl::LerpLookAtBallAndGate(float lerpSpeed) {
    LerpLookAtTarget(0.5f * (Ball() + clip.TargetGate()), lerpSpeed);
}

void CameraPlaybackCtrl::DoPlaybackHotheadCameraMove(float f) {
    if (!container)
        return;
    const float dt = Dt();
    switch (clip.ClipType) {
    case PlaybackClipType::Goal_Penalty:
    case PlaybackClipType::Goal_PenaltyShootOut: {
        Vector3 at = container->position();
        at.z = std::clamp(at.z, -59.0f, 59.0f);
        container->position(at);
        if (IsShotSegment())
            LerpLookAtBall(2, 1, 2);
        break;
    }
    case PlaybackClipType::Goal_Ordinary: {
        float w = 0.3f;
        if (!IsShotSegment()) {
            Vector3 at =
                CameraCtrlUtils::SmoothDamp(container->position(), endPosition, positionVelocity, moveDuration, 12, dt);
            at.z = std::clamp(at.z, -59.0f, 59.0f);
            container->position(at);
        } else if (f >= 0.8f) {
            // Raises the ball's weight late in the shot: c runs from 0 at f = 0.8 to 0.4 at f =
            // 1.2, so w grows from 0.3 to 0.3 + 4.375 * 0.16 = 1, which is the ball itself.
            const float c = std::clamp(f - 0.8f, 0.0f, 0.4f);
            container->position(CameraCtrlUtils::SlerpPositions(container->position(), endPosition, 2 * dt));
            w = 0.3f + 4.375f * c * c;
        }
        const Vector3 target = w * Ball() + (1 - w) * container->position();
        lookAt = CameraCtrlUtils::SlerpPositions(lookAt, target, 2 * dt);
        TurnTo(lookAt);
        break;
    }
    case PlaybackClipType::Goal_CenterDirectFreeKick:
        if (!IsShotSegment())
            break;
        // Once the shot's time is up, the camera eases to height 2 while its x and z stay as they
        // are.
        if (f >= 1) {
            const Vector3 at = container->position();
            container->position(CameraCtrlUtils::SlerpPositions(at, {at.x, 2, at.z}, dt));
        }
        LerpLookAtBallAndPlayer(GameHub::GetOpponentGoalKeeper(clip.Shooter()), 2);
        break;
    default:
        break;
    }
}

void CameraPlaybackCtrl::DoPlaybackRopewayCameraMove(float) {
    if (!container)
        return;
    const float dt = Dt();
    const float aspect = CameraPlaybackInitializer::Aspect();
    switch (clip.ClipType) {
    case PlaybackClipType::Goal_Ordinary:
        container->position(
            CameraCtrlUtils::SmoothDamp(container->position(), endPosition, positionVelocity, moveDuration, 8, dt));
        lookAt = CameraCtrlUtils::SlerpPositions(lookAt, 0.8f * Ball() + 0.2f * clip.TargetGate(), 2 * dt);
        TurnTo(lookAt);
        // Uses the position and look-at point just updated, so the zoom matches this frame's
        // geometry.
        LerpFovToward(CameraCtrlUtils::CalcFovForRopewayCamera(container->position(), lookAt, aspect), 4 * dt);
        break;
    case PlaybackClipType::Goal_Penalty:
    case PlaybackClipType::Goal_PenaltyShootOut:
        if (!IsShotSegment())
            break;
        container->position(
            CameraCtrlUtils::SmoothDamp(container->position(), endPosition, positionVelocity, moveDuration, 8, dt));
        // Takes the ball's z alone, so sideways or high shots do not swing the camera.
        lookAt = CameraCtrlUtils::SlerpPositions(lookAt, {0, 0, Ball().z}, 4 * dt);
        TurnTo(lookAt);
        LerpFovToward(CameraCtrlUtils::CalcFovByViewWidth(Vector3::Distance(container->position(), lookAt), 12, aspect),
                      3 * dt);
        break;
    case PlaybackClipType::Goal_CenterDirectFreeKick:
        if (!IsShotSegment())
            break;
        LerpLookAtBall(2);
        LerpFovToward(CameraCtrlUtils::CalcFovByViewHeight(Vector3::Distance(container->position(), lookAt), 4),
                      2 * dt);
        break;
    default:
        break;
    }
}

void CameraPlaybackCtrl::DoPlaybackMiniCameraMove(float f) {
    if (!IsShotSegment()) {
        LerpLookAtBallAndGate(4);
        return;
    }
    // The turning speed grows with the square of the fraction: 1 at f = 0.5, 4 at f = 1 and about
    // 5 from f = 1.12 onwards. The camera thus begins the shot almost still and then catches up.
    const float c = std::clamp(f, 0.0f, 1.12f);
    LerpLookAtBall(4 * c * c);
}

void CameraPlaybackCtrl::DoPlaybackLowBehindGoalCameraMove(float f) {
    if (!IsShotSegment())
        return;
    // After the segment's time is up, the speed eases from 12 to 16 between f = 1 and f = 1.2; f =
    // 1.1 is halfway through the ease.
    const float speed = f > 1 ? EaseType::easeInOutQuart(12, 16, (std::clamp(f, 1.0f, 1.2f) - 1) / 0.2f) : 12;
    LerpLookAtBall(speed, 0, 2.44f);
    const float c = Mathf::Clamp01(f);
    // The zoom rate rises quickly and then levels off: 4 * 0.5 * 1.5 = 3 at c = 0.5, and 4 at c =
    // 1.
    LerpFovToward(22, 4 * c * (2 - c) * Dt());
}

void CameraPlaybackCtrl::DoPlaybackHalfwayCloseUpCameraMove(float) {
    if (!IsShotSegment() || !container)
        return;
    const float height = container->position().y;
    switch (clip.ClipType) {
    case PlaybackClipType::Goal_CenterDirectFreeKick:
        LerpLookAtBall(6, height, 3);
        // The target is tied to startFov. Twice the current value would move away each frame and
        // the zoom would not settle.
        LerpFovToward(2 * startFov, 0.5f * Dt());
        break;
    case PlaybackClipType::Goal_Penalty:
    case PlaybackClipType::Goal_PenaltyShootOut:
        LerpLookAtBallAndGate(4);
        break;
    case PlaybackClipType::Goal_Ordinary:
        LerpLookAtBall(4, height, 3);
        break;
    default:
        break;
    }
}

void CameraPlaybackCtrl::DoPlaybackMainSpotCloseUpCameraMove(float) {
    // Follows the ball for ordinary goals, with the aim held between heights 1 and 3; the
    // container's position is left alone.
    if (clip.ClipType == PlaybackClipType::Goal_Ordinary)
        LerpLookAtBall(4, 1, 3);
}

}
