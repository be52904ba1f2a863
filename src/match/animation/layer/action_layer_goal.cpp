/*
 * Decides whether a drawn shot is aimed at the goal and corrects its end point accordingly.
 * AdjustGoalEndPosition asks IsInGoalAlter, which projects a frame around the goal onto the screen
 * and compares the slope of the swipe with the slopes from its start to the frame's corners. The
 * simpler checks work on world positions and need no camera.
 */
#include "match/animation/layer/action_layer_utils.h"
#include "match/animation/maths/action_utils.h"
#include "platform/engine/frame/debug.h"
#include "platform/engine/maths/mathf.h"
#include "platform/engine/render/camera.h"

#include <utility>

namespace qx {

using Engine::Mathf;
using Engine::Vector3;

namespace {

/// The frame that a swipe must aim into, wider and higher than the goal mouth, and the limits beyond which a swipe
/// is off the screen's goal altogether.
constexpr float FrameHalfWidth = 5.8f;
// The frame is the goal of 3.8 by 2.44 widened by 2 on each side and at the top; the limits below
// widen it by 4, to 7.8 and 6.44.
constexpr float FrameHeight = 4.44f;
constexpr float SideLimit = 7.8f;
constexpr float HeightLimit = 6.44f;
// GoalHeight less BallRadius, 2.44 - 0.1, so that the top of the ball stays level with the
// crossbar's height at most.
constexpr float TopOfAimedShot = 2.34f;

/// Of two screen points, the one on the left first; a tie keeps the order.
std::pair<Vector3, Vector3> LeftFirst(Vector3 a, Vector3 b) {
    // Which world side appears on the left depends on the end that the camera faces, so corners
    // are ordered by screen x and not by the sign of their world x.
    return ActionUtils::CmpF(a.x, b.x) <= 0 ? std::pair{a, b} : std::pair{b, a};
}

float Slope(Vector3 from, Vector3 to) {
    return (to.y - from.y) / (to.x - from.x);
}

// Zero counts as positive, so a shot at the exact centre is given the positive side.
float SignOf(float value) {
    return value < 0 ? -1.0f : 1.0f;
}

}

bool ActionLayerUtils::IsShootHigh(float height) {
    return ActionUtils::CmpF(height, GoalHeight) > 0;
}

bool ActionLayerUtils::IsShootWide(float width) {
    return ActionUtils::CmpF(Mathf::Abs(width), GoalPostHalfDistance) > 0;
}

bool ActionLayerUtils::IsInGoal(Vector3 target) {
    return !IsShootHigh(target.y) && !IsShootWide(target.x);
}

// Height is ignored, so a ball in the air above the pitch is inside.
bool ActionLayerUtils::IsInPitch(Vector3 position) {
    return Mathf::Abs(position.x) <= 37 && Mathf::Abs(position.z) <= 55;
}

Vector3 ActionLayerUtils::AdjustGoalEndPosition(Vector3 screenStartPoint, Vector3 screenEndPoint, Vector3 ballPosition,
                                                Vector3 endPosition, bool isForceGoal) {
    // Forcing skips the camera test. An end point of (-4.5, 3) becomes (-3.66, 2.34), keeping its
    // side and depth; a height below the grass is raised to the ball's radius.
    if (isForceGoal || IsInGoalAlter(screenStartPoint, screenEndPoint, ballPosition, endPosition))
        return {SignOf(endPosition.x) * Mathf::Min(Mathf::Abs(endPosition.x), GoalWidth),
                Mathf::Clamp(endPosition.y, BallRadius, TopOfAimedShot), endPosition.z};
    // Here the width is replaced, not clamped: (-1.2, -0.3) becomes (-3.8, 0). Other missed shots
    // keep their end point and may go high or wide.
    if (ActionUtils::CmpF(endPosition.y, 0) < 0)
        return {SignOf(endPosition.x) * GoalPostHalfDistance, 0, endPosition.z};
    return endPosition;
}

bool ActionLayerUtils::IsInGoalAlter(Vector3 s, Vector3 e, Vector3, Vector3 target) {
    const Ref<Engine::Camera> camera = Engine::Camera::main();
    if (!camera)
        return false;
    const float z = target.z;
    const auto screen = [&](float x, float y) { return camera->WorldToScreenPoint({x, y, z}); };
    const auto [bl, br] = LeftFirst(screen(-FrameHalfWidth, 0), screen(FrameHalfWidth, 0));
    const auto [tl, tr] = LeftFirst(screen(-FrameHalfWidth, FrameHeight), screen(FrameHalfWidth, FrameHeight));
    const auto [xMin, xMax] = LeftFirst(screen(-SideLimit, 0), screen(SideLimit, 0));
    const Vector3 top = screen(-FrameHalfWidth, HeightLimit);

    // Only upward swipes go on. The slope tests below rely on this: with a rising swipe, a
    // positive slope means rightward and a negative one leftward.
    if (ActionUtils::CmpF(e.y, s.y) <= 0)
        return false;
    if (ActionUtils::CmpF(e.y, top.y) >= 1) {
        Engine::Debug::LogWarning("=== Off Y Limit ===");
        return false;
    }
    if (ActionUtils::CmpF(e.x, xMin.x) < 0 || ActionUtils::CmpF(e.x, xMax.x) >= 1) {
        Engine::Debug::LogWarning("=== Off X Limit ===");
        return false;
    }
    const float kBL = Slope(s, bl), kBR = Slope(s, br), kTL = Slope(s, tl), kTR = Slope(s, tr);
    const float kE = Slope(s, e);
    const auto positive = [](float k) { return ActionUtils::CmpF(k, 0) >= 1; };
    const auto negative = [](float k) { return ActionUtils::CmpF(k, 0) < 0; };
    // The frame lies up and to the right of the start, so its top left corner is the steepest ray
    // and its bottom right the flattest. From (0, 0) to a frame with x 100 to 300 and y 100 to
    // 200, slopes from 0.33 to 2 are accepted.
    if (positive(kBL) && positive(kBR) && positive(kTL) && positive(kTR))
        return ActionUtils::CmpF(kE, kTL) <= 0 && ActionUtils::CmpF(kE, kBR) >= 0;
    // The mirrored case, with the frame to the left: the same frame at x -300 to -100 accepts
    // slopes from -2 (top right) to -0.33 (bottom left).
    if (negative(kBL) && negative(kBR) && negative(kTL) && negative(kTR))
        return ActionUtils::CmpF(kE, kBL) <= 0 && ActionUtils::CmpF(kE, kTR) >= 0;
    // The swipe starts below the frame: it must rise more steeply than the rays to the bottom corners.
    return ActionUtils::CmpF(kE, kBR) > 0 || ActionUtils::CmpF(kE, kBL) < 0;
}

}
