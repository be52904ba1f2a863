/*
 * Computes the vertical speeds of shots and passes under gravity and drag, the landing moment of a
 * bouncing pass, and the control point of a curved shot. LaunchSpeed and SpeedAfter are two forms
 * of one equation: the first finds the speed that reaches a height in time, the second the speed
 * left later in that flight. Each flight must use the same retard factor in both, or the speeds
 * belong to different curves.
 */
#include "match/animation/layer/action_layer_utils.h"
#include "match/animation/maths/action_utils.h"
#include "match/models/constants/constants.h"
#include "platform/engine/maths/mathf.h"

#include <cmath>

namespace qx {

using Engine::Mathf;
using Engine::Vector3;
using PassType = BallAction::BallPass::BallPassType;

namespace {

/// A bouncing pass meets more drag.
constexpr float BounceRetardFactor = 1.5384616f;

/// The launch speed that climbs `rise` metres in `t` seconds under gravity and a drag of 1 / `retard` per second.
float LaunchSpeed(float rise, float t, float retard) {
    // Gravity * retard is the terminal fall speed. The flight time must be above zero, as the
    // divisor vanishes at zero.
    return (Constants::Gravity * t + rise / retard) / (1 - std::exp(-t / retard)) - Constants::Gravity * retard;
}

/// The vertical speed `t` seconds after a launch at `w0`.
float SpeedAfter(float w0, float t, float retard) {
    // The excess over the terminal fall speed decays exponentially, so the result tends to
    // -Gravity * retard. A negative value means that the ball is falling.
    return (w0 + Constants::Gravity * retard) * std::exp(-t / retard) - Constants::Gravity * retard;
}

}

float ActionLayerUtils::CalInterDribbleRotateAngle(float distance) {
    const float c = Mathf::Clamp(distance, 1, 5);
    // A distance of 2 m gives (26 + 35) / 4 = 15.25 degrees; 8 m is treated as 5 m and gives 25.
    return (13 * c + 60 - 25) * 0.25f;
}

float ActionLayerUtils::CalInterDribbleAcceleration(float distance) {
    const float c = Mathf::Clamp(distance, 1, 6);
    // The value falls by 0.07 per metre: 4 m gives (-1.4 + 2.6) / 5 = 0.24.
    return (-0.35f * c + 2.6999998f - 0.1f) / 5;
}

PassType ActionLayerUtils::DecideInterDribblePassType(Vector3 currentLastBallPos, Vector3 nextFirstBallPos) {
    // The thresholds differ by direction: a drop of 0.15 is already an UnloadBall, while a rise of
    // 0.15 is still a simulated dribble.
    if (currentLastBallPos.y - nextFirstBallPos.y >= 0.1f)
        return PassType::UnloadBall;
    if (nextFirstBallPos.y - currentLastBallPos.y >= 0.2f)
        return PassType::Lob;
    return PassType::PassSimulatedDribble;
}

float ActionLayerUtils::CalVariablyRetardedVerticalUpwardProjectileInitialSpeed(float startPoint, float endPoint,
                                                                                float duration) {
    return LaunchSpeed(endPoint - startPoint, duration, Constants::ProjectileRetardFactor);
}

float ActionLayerUtils::CalShootInitialVerticalSpeed(Vector3 startPoint, Vector3 endPoint, float duration) {
    // The launch formula gives an upward speed even for equal heights, because the ball must stay
    // in the air for the whole duration. Without this case a ground shot would hop.
    if (ActionUtils::CmpF(startPoint.y, BallRadius) == 0 && ActionUtils::CmpF(endPoint.y, BallRadius) == 0)
        return 0;
    return CalVariablyRetardedVerticalUpwardProjectileInitialSpeed(startPoint.y, endPoint.y, duration);
}

float ActionLayerUtils::CalShootEndVerticalSpeed(float initialSpeed, float duration) {
    return SpeedAfter(initialSpeed, duration, Constants::ProjectileRetardFactor);
}

// Bisects the landing moment. Eight halvings narrow the 0.4 range to 0.4 / 256, about 0.0016. The
// result is the last tested share whose bounce was strong enough, or 0.9 if none was.
float ActionLayerUtils::CalVariablyRetardedVerticalBounceThreshold(float startPoint, float endPoint, float duration) {
    float lower = 0.5f;
    float upper = 0.9f;
    for (int i = 0; i < 8; ++i) {
        const float m = (lower + upper) / 2;
        const float t1 = m * duration;
        const float t2 = (1 - m) * duration;
        const float landing =
            SpeedAfter(LaunchSpeed(BallRadius - startPoint, t1, BounceRetardFactor), t1, BounceRetardFactor);
        const float needed = LaunchSpeed(endPoint - BallRadius, t2, BounceRetardFactor);
        // Too weak a bounce to reach the end height: the ball must land later.
        if (-Constants::PassBounceVerticalSpeedAttenuationRate * landing < needed)
            lower = m;
        else
            upper = m;
    }
    return upper;
}

float ActionLayerUtils::CalWindDragMoveBounceThreshold(float duration, float timeThreshold) {
    const float k = Constants::WindDragCoefficient * duration;
    const float a = std::exp(k * timeThreshold);
    // The divisor reduces to e^k - 1, so the result runs from 0 at a timeThreshold of 0 to 1 at 1.
    // The duration must not be zero, which would give 0 / 0.
    return (a - 1) / (a + a * (std::exp(k * (1 - timeThreshold)) - 1) - 1);
}

Vector3 ActionLayerUtils::CalBezierCureveControlPoint(Vector3 bezierEnd, Vector3 rotateAxis, bool curveIn) {
    const Vector3 mid = bezierEnd * Constants::BezierCurveMidFactor;
    // The sideways bend grows with the square of the length, so a shot twice as long bends four
    // times as far until the cap applies. Only the direction of rotateAxis matters, and the
    // returned point is relative to the curve's start, like bezierEnd.
    const float offset = Mathf::Min(bezierEnd.sqrMagnitude() * Constants::BezierCurveOffsetScaleFactor,
                                    Constants::BezierCurveOffsetMaxScale);
    return mid + rotateAxis.normalized() * (curveIn ? -offset : offset);
}

}
