/*
 * Places the ball along a pass, or along a headed shot that bounces, for a given fraction of its
 * duration. The Init functions work out what stays fixed for the action, such as spin, launch
 * speeds and the moment of the bounce, and leave it in members that the movement functions read,
 * so they must run first. Positions are computed afresh from the start point and percent, with
 * height eased separately from the two level axes, while rotation builds up from frame to frame.
 */
#include "match/animation/ball/ball_action_executor.h"
#include "match/animation/layer/action_layer_utils.h"
#include "match/animation/maths/ease_type.h"
#include "match/animation/maths/pitch_plane.h"
#include "match/host/clock/time_line.h"
#include "platform/engine/scene/transform.h"

namespace qx {

using namespace Engine;
using PassType = BallAction::BallPass::BallPassType;
using Ease = EaseType;

namespace {

// Slows the level motion of the lob, drop-bounce and rainbow passes; their heights do not use it.
constexpr float dragCoefficient = -0.65f;

}

void BallActionExecutor::InitBallAction() {
    if (currentAct.ballActionType == BallAction::BallActionType::Shoot)
        InitBallShootAction(currentAct.shoot);
    else
        InitBallPassAction(currentAct.pass);
}

void BallActionExecutor::InitBallPassAction(const BallAction::BallPass& pass) {
    const Vector3 flat = Levelled(pass.endPosition - pass.startPosition);
    // A horizontal axis at right angles to the path. A positive angle about it carries the top of
    // the ball forwards, so the negative values below are backspin.
    rotateAxis = Vector3::Cross(Vector3::up(), flat);
    switch (pass.passType) {
    case PassType::PassSimulatedDribble:
        rotateAnglePerFrame = ActionLayerUtils::CalInterDribbleRotateAngle(flat.magnitude());
        // Taken from the level length of the pass, and read again by Pass_Simulated_Dribble on
        // both level axes.
        dribbleHorizontalAcceleration = ActionLayerUtils::CalInterDribbleAcceleration(flat.magnitude());
        break;
    case PassType::UnloadBall:
        rotateAnglePerFrame = -21.2f;
        break;
    case PassType::Lob:
        rotateAnglePerFrame = -31.8f;
        break;
    case PassType::DoubleHandsThrow:
        rotateAnglePerFrame = -10.6f;
        // The launch speed is solved from both heights and the duration, so the end height is
        // already contained in it when the throw is played.
        verticalInitialSpeed = ActionLayerUtils::CalVariablyRetardedVerticalUpwardProjectileInitialSpeed(
            pass.startPosition.y, pass.endPosition.y, pass.GetDuration());
        gravity = 9.8f;
        break;
    default:
        rotateAnglePerFrame = 53;
        break;
    }
}

void BallActionExecutor::InitBallShootAction(const BallShoot& shoot) {
    // Other shots leave the members untouched. This one kind is moved by the formulas here, as
    // GetBallTrack builds no track of its own for it.
    if (shoot.ballTrackType != Entity::BallTrackType::HeadShootBounce)
        return;
    const float duration = shoot.endTime - shoot.startTime;
    gravity = 9.8f;
    const float t =
        ActionLayerUtils::CalVariablyRetardedVerticalBounceThreshold(shoot.startPoint.y, shoot.endPoint.y, duration);
    bounceTimeThreshold = t;
    bounceOffsetThreshold = ActionLayerUtils::CalWindDragMoveBounceThreshold(duration, t);
    // t is a fraction of the duration, and splits the shot into two flights that meet at 0.1, the
    // height of a ball on the grass. With a duration of 0.8 and t = 0.6 the first lasts 0.48
    // seconds and the second 0.32.
    verticalInitialSpeed = ActionLayerUtils::CalVariablyRetardedVerticalUpwardProjectileInitialSpeed(
        shoot.startPoint.y, 0.1f, duration * t);
    verticalInitialSpeedBounce = ActionLayerUtils::CalVariablyRetardedVerticalUpwardProjectileInitialSpeed(
        0.1f, shoot.endPoint.y, duration * (1 - t));
    // The height difference needs no removing, since crossing with up cancels it.
    rotateAxis = Vector3::Cross(Vector3::up(), shoot.endPoint - shoot.startPoint);
    rotateAnglePerFrame = -25.6f;
}

void BallActionExecutor::Pass_Simulated_Dribble(Vector3 o, Vector3 d, Vector3, float percent, float) {
    const float acceleration = dribbleHorizontalAcceleration;
    transform()->position({Ease::easeUniformlyRetardedMotionForDribble(o.x, d.x, percent, acceleration),
                           Ease::linear(o.y, d.y, percent),
                           Ease::easeUniformlyRetardedMotionForDribble(o.z, d.z, percent, acceleration)});
    Spin();
}

void BallActionExecutor::Pass_AirBall_Drop_Bounce_Once_Small(Vector3 o, Vector3 d, Vector3, float percent,
                                                             float duration) {
    transform()->position({Ease::easeWindDragMove(o.x, d.x, percent, duration, dragCoefficient),
                           Ease::easeDropBounceOnce_Small(o.y, d.y, percent),
                           Ease::easeWindDragMove(o.z, d.z, percent, duration, dragCoefficient)});
    Spin();
}

void BallActionExecutor::Pass_Lob(Vector3 o, Vector3 d, Vector3, float percent, float duration) {
    transform()->position({Ease::easeWindDragMove(o.x, d.x, percent, duration, dragCoefficient),
                           Ease::easeYCurve_Drop(o.y, d.y, percent),
                           Ease::easeWindDragMove(o.z, d.z, percent, duration, dragCoefficient)});
    Spin();
}

void BallActionExecutor::Pass_Double_Hands_Throw(Vector3 o, Vector3 d, Vector3, float percent, float duration) {
    // The level axes move at an even rate and only the height feels gravity. d.y goes unused,
    // because verticalInitialSpeed already aims at it.
    transform()->position(
        {Ease::linear(o.x, d.x, percent),
         Ease::easeVariablyRetardedVerticalUpwardProjectile(o.y, verticalInitialSpeed, percent, duration, gravity),
         Ease::linear(o.z, d.z, percent)});
    Spin();
}

void BallActionExecutor::Pass_GroundBall_Straight_Retarded(Vector3 o, Vector3 d, Vector3, float percent,
                                                           float duration) {
    // The height is measured from the grass and not from o.y or d.y; the added 0.1 keeps the
    // ball's centre above it.
    transform()->position({Ease::easeVariablyRetardedMotion(o.x, d.x, percent, duration),
                           Ease::easeUniformlyHeight(percent, duration, Vector3::Distance(o, d)) + 0.1f,
                           Ease::easeVariablyRetardedMotion(o.z, d.z, percent, duration)});
    // The factor climbs with percent from 0.5 to 1: at 0.4 it is 0.7.
    Spin(0.5f * percent + 0.5f);
}

void BallActionExecutor::Pass_AirBall_Bounce_Once(Vector3 o, Vector3 d, Vector3, float percent, float duration) {
    // Both level axes and the height get the same bounceTimeThreshold, so the change in level
    // speed falls at the moment the ball touches the grass.
    const auto across = [&](float from, float to) {
        return Ease::easeWindDragMoveBounceOnce(from, to, percent, duration, bounceTimeThreshold,
                                                bounceOffsetThreshold);
    };
    transform()->position({across(o.x, d.x),
                           Ease::easeVariablyRetardedVerticalUpwardProjectileBounceOnce(
                               o.y, d.y, percent, duration, bounceTimeThreshold, verticalInitialSpeed,
                               verticalInitialSpeedBounce, gravity),
                           across(o.z, d.z)});
    Spin();
}

void BallActionExecutor::Pass_AirBall_Rainbow(Vector3 o, Vector3 d, Vector3, float percent, float duration) {
    transform()->position(
        {Ease::easeWindDragMove(o.x, d.x, percent, duration, dragCoefficient),
         Ease::easeVariablyRetardedVerticalUpwardProjectile(o.y, verticalInitialSpeed, percent, duration, gravity),
         Ease::easeWindDragMove(o.z, d.z, percent, duration, dragCoefficient)});
    Spin();
}

void BallActionExecutor::Pass_AirBall_Rainbow_Middle_Curve_In(Vector3 o, Vector3, Vector3, float percent,
                                                              float duration) {
    // The three curve points are offsets from the start, so o is added back: a value of (2, 0, 10)
    // from o = (5, 0, -20) gives x = 7, z = -10. The curve's y is dropped in favour of the gravity
    // formula.
    const Vector3 along = Ease::easeBezierCurve(bezierStart, bezierPoint, bezierEnd, percent);
    transform()->position(
        {o.x + along.x,
         Ease::easeVariablyRetardedVerticalUpwardProjectile(o.y, verticalInitialSpeed, percent, duration, gravity),
         o.z + along.z});
    Spin();
}

void BallActionExecutor::Pass_AirBall_Rainbow_Middle_Curve_Out(Vector3 o, Vector3 d, Vector3 axis, float percent,
                                                               float duration) {
    // The bend lies wholly in the bezier members, so both directions share one path function.
    Pass_AirBall_Rainbow_Middle_Curve_In(o, d, axis, percent, duration);
}

void BallActionExecutor::Pass_AirBall_Straight(Vector3 o, Vector3 d, Vector3, float percent, float) {
    // The height changes early and then flattens: from 0.1 to 2.1 it has reached 1.975 at half
    // time.
    transform()->position(
        {Ease::linear(o.x, d.x, percent), Ease::easeOutQuart(o.y, d.y, percent), Ease::linear(o.z, d.z, percent)});
    Spin();
}

void BallActionExecutor::Pass_Header(Vector3 o, Vector3 d, Vector3 axis, float percent, float duration) {
    Pass_AirBall_Rainbow(o, d, axis, percent, duration);
}

// Only computes, and moves no transform. The bounce moment and launch speeds come from members, so
// the shot passed in must be the one InitBallShootAction last prepared.
Vector3 BallActionExecutor::Get_Shoot_Bounce_Once_Position(BallShoot shoot, float percent, float duration) {
    const auto across = [&](float from, float to) {
        return Ease::easeWindDragMoveBounceOnce(from, to, percent, duration, bounceTimeThreshold,
                                                bounceOffsetThreshold);
    };
    return {across(shoot.startPoint.x, shoot.endPoint.x),
            Ease::easeVariablyRetardedVerticalUpwardProjectileBounceOnce(
                shoot.startPoint.y, shoot.endPoint.y, percent, duration, bounceTimeThreshold, verticalInitialSpeed,
                verticalInitialSpeedBounce, gravity),
            across(shoot.startPoint.z, shoot.endPoint.z)};
}

void BallActionExecutor::Shoot_Bounce_Once(const Ref<Transform>& target, BallShoot shoot, float percent,
                                           float duration) {
    if (!target)
        return;
    target->position(Get_Shoot_Bounce_Once_Position(shoot, percent, duration));
    // The stored angle is meant for one frame at IDEAL_FPS. Scaling by the time passed keeps the
    // spin independent of the frame rate: half such a frame turns -12.8 degrees instead of -25.6.
    const float angle = rotateAnglePerFrame * TimeLine::GetInstance()->TLDeltaTime() * IDEAL_FPS;
    // Multiplying from the left turns the ball about the fixed world axis, whatever its present
    // rotation.
    target->rotation(Quaternion::AngleAxis(angle, rotateAxis) * target->rotation());
}

}
