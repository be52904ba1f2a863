/*
 * Solves the motion of a ball under gravity and a drag proportional to its speed, and sets the
 * turn, acceleration and kind of the short passes between dribbles. Single upward flights use a
 * drag of 0.5 per second, bouncing and flat motion 0.65. The bounce search uses one launch formula
 * for the legs before and after the landing. No state is kept, so the functions may be called in
 * any order.
 */
#include "match/animation/layer/action_layer_utils.h"

#include "platform/engine/maths/mathf.h"

#include <fmt/format.h>

namespace qx {

using namespace Engine;

namespace {

constexpr float gravity = 9.8f;
constexpr float groundHeight = 0.1f;
constexpr float bounceKeeps = 0.8f;
// The bounce's flights are slowed by 0.65 per second: these are 1 / 0.65 and 9.8 / 0.65.
constexpr float bounceDragTime = 1.5384616f;
constexpr float bounceTerminalSpeed = 15.076923f;

// Solves to - from = (v + 15.08) * 1.54 * (1 - e^(-time / 1.54)) - 15.08 * time for the launch
// speed v. The time must be above zero, since zero makes the divisor zero.
float BounceLaunchSpeed(float from, float to, float time) {
    return (gravity * time + (to - from) / bounceDragTime) / (1 - std::exp(-time / bounceDragTime)) -
           bounceTerminalSpeed;
}

}

float ActionLayerUtils::CalInterDribbleRotateAngle(float distance) {
    const float c = Mathf::Clamp(distance, 1, 5);
    return (13 * c + 60 - 25) * 0.25f;
}

float ActionLayerUtils::CalInterDribbleAcceleration(float distance) {
    const float c = Mathf::Clamp(distance, 1, 6);
    return (-0.35f * c + 2.6999998f - 0.1f) / 5;
}

float ActionLayerUtils::CalVariablyRetardedVerticalUpwardProjectileInitialSpeed(float startPoint, float endPoint,
                                                                                float duration) {
    // 19.6 is the terminal fall speed, 9.8 / 0.5. With equal heights and 1 s this gives 9.8 /
    // 0.3935 - 19.6 = 5.3 m/s, a little more than the 4.9 needed without drag.
    return (gravity * duration + 0.5f * (endPoint - startPoint)) / (1 - std::exp(-0.5f * duration)) - 19.6f;
}

float ActionLayerUtils::CalVariablyRetardedVerticalBounceThreshold(float startPoint, float endPoint, float duration) {
    float lower = 0.5f;
    float upper = 0.9f;
    for (int i = 0; i < 8; ++i) {
        const float middle = (lower + upper) / 2;
        const float first = middle * duration;
        const float second = (1 - middle) * duration;
        const float launch = BounceLaunchSpeed(startPoint, groundHeight, first);
        const float landing = (launch + bounceTerminalSpeed) * std::exp(-first / bounceDragTime) - bounceTerminalSpeed;
        const float needed = BounceLaunchSpeed(groundHeight, endPoint, second);
        // The landing speed is negative, so the minus sign turns it into the upward speed left
        // after the bounce.
        if (-bounceKeeps * landing < needed)
            lower = middle;
        else
            upper = middle;
    }
    return upper;
}

float ActionLayerUtils::CalWindDragMoveBounceThreshold(float duration, float timeThreshold) {
    const float k = -0.65f * duration;
    const float a = std::exp(k * timeThreshold);
    // With a duration of 1 s and a threshold of 0.5 this is (0.7225 - 1) / (0.5220 - 1) = 0.58:
    // drag makes the first half of the time cover more than half of the distance.
    return (a - 1) / (a + a * (std::exp(k * (1 - timeThreshold)) - 1) - 1);
}

BallAction::BallPass::BallPassType ActionLayerUtils::DecideInterDribblePassType(Vector3 currentLastBallPos,
                                                                                Vector3 nextFirstBallPos) {
    using Type = BallAction::BallPass::BallPassType;
    if (currentLastBallPos.y - nextFirstBallPos.y >= 0.1f)
        return Type::UnloadBall;
    if (nextFirstBallPos.y - currentLastBallPos.y >= 0.2f)
        return Type::Lob;
    return Type::PassSimulatedDribble;
}

std::string ActionLayerExtension::ToFormatString(Vector3 vec) {
    return fmt::format("({:.4f}, {:.4f}, {:.4f})", vec.x, vec.y, vec.z);
}

}
