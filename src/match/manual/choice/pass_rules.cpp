/*
 * Holds stateless rules for the free pass choice: capping a receiver's run, choosing the pass type
 * and receiver, refining a tap and moving the trail's ball. Results depend on the arguments alone,
 * apart from RefineTapTarget, which asks its caller's callbacks about the field, the skill area
 * and threat levels.
 */
#include "match/manual/choice/pass_rules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qx::PassRules {

using namespace Engine;
using CoreGame::Entity::PassType;

CatchRoute CapCatchRoute(Vector2 target, Vector3 receiverStart) {
    const Vector3 s = receiverStart;
    // Taking the receiver's own height makes the distance purely horizontal.
    const Vector3 q(target.x, s.y, target.y);
    float d = Vector3::Distance(q, s);
    if (d > CatchRouteCap) {
        // Scales both axes by cap over distance, so the direction is kept: a target 30 m away
        // moves to 25 m, and the length shown becomes 23.45. Being above the cap, d cannot be zero
        // here.
        target = {s.x + (target.x - s.x) * CatchRouteCap / d, s.z + (target.y - s.z) * CatchRouteCap / d};
        d = CatchRouteCap;
    }
    return {target, std::max(d - CatchRouteShortening, 0.0f)};
}

// A route of 2 m gives 2.15 / 0.7 + 1, about 4.07, so indices 0 to 4 show. Even a route of length
// 0 shows indices 0 and 1.
bool IsFootprintShown(int index, float catchRouteLength) {
    return static_cast<double>(index) <=
           (static_cast<double>(catchRouteLength) + FootprintOffset) / FootprintSpacing + 1;
}

// A known skill prefix overrides the distance, so a 10 m pass with C03 still goes high; an unknown
// one falls back to it.
PassType PassTypeOf(float distance, std::string_view skillId) {
    const PassType byDistance = distance >= HighPassDistance ? PassType::High : PassType::Ground;
    if (skillId.empty())
        return byDistance;
    for (std::string_view high : {"C03", "C02", "C05"})
        if (skillId.starts_with(high))
            return PassType::High;
    if (skillId.starts_with("C01"))
        return PassType::Ground;
    return byDistance;
}

Vector2 ClampIntoField(Vector2 point) {
    return {std::clamp(point.x, -FieldHalfWidth, FieldHalfWidth),
            std::clamp(point.y, -FieldHalfLength, FieldHalfLength)};
}

int HigherPriorityIndex(int next, int best, bool nextTakesSkill, bool bestTakesSkill, float nextDistance,
                        float bestDistance) {
    if (best == -1)
        return next;
    if (nextTakesSkill != bestTakesSkill)
        return nextTakesSkill ? next : best;
    return nextDistance < bestDistance ? next : best;
}

Vector2 RefineTapTarget(Vector2 tapped, const TapSearch& search) {
    constexpr float half = 0.70710677f;
    constexpr std::array<Vector2, 8> directions{
        {{1, 0}, {half, half}, {0, 1}, {-half, half}, {-1, 0}, {-half, -half}, {0, -1}, {half, -half}}};
    // Candidates must match the tapped point's side, so refining never moves a tap into or out of
    // the skill area.
    const bool tappedInSkillArea = search.isInSkillArea(tapped);
    if (search.levelAt(tapped, tappedInSkillArea) == 1)
        return tapped;
    int bestLevel = 3;
    Vector2 bestPoint = tapped;
    for (float radius : {1.0f, 3.0f, 5.0f}) {
        for (Vector2 direction : directions) {
            const Vector2 point = tapped + direction * radius;
            const bool inSkillArea = search.isInSkillArea(point);
            if (inSkillArea != tappedInSkillArea || !search.isInsideField(point))
                continue;
            const int level = search.levelAt(point, inSkillArea);
            if (level == 1)
                return point;
            // Using <= lets later, farther points replace equal ones. If every candidate is level
            // 3, the last valid one wins; if none is valid, the tapped point is returned.
            if (level <= bestLevel) {
                bestLevel = level;
                bestPoint = point;
            }
        }
    }
    return bestPoint;
}

Vector3 FlyBallStep(Vector3 local, float deltaTime, float len, float scale, bool isHigh) {
    float y = local.y;
    // A trail of no length leaves the ball in place: a high pass would divide by it.
    if (isHigh && len != 0) {
        y += deltaTime * (len * 0.8f - 0.5f * y / len - 5);
        // The sideways offset is a parabola in y: 0 at y = 0.9, -5.6 at 0.9 + 15 * scale and 0
        // again at 0.9 + 30 * scale. The scale must not be zero.
        const float s = (y - 0.9f) / scale - 15;
        local = Vector3(0, y, 5.6f * s * s / 225 - 5.6f);
    } else if (len != 0) {
        y += deltaTime * (len * 0.6f - 1.3f * y / len + 4);
        local = Vector3(0, y, 0);
    }
    if (static_cast<double>(local.y) > static_cast<double>(len) + 0.9)
        local = Vector3(0, 0.9f, 0);
    return local;
}

bool IsInRectArea(Vector2 centre, Vector2 size, Vector2 point) {
    return std::abs(centre.x - point.x) <= size.x * 0.5f && std::abs(centre.y - point.y) <= size.y * 0.5f;
}

// Giving NaN a fixed place keeps the order consistent for sorting; with bare comparisons it would
// equal every number.
int CompareFloats(float a, float b) {
    const bool aNaN = std::isnan(a);
    const bool bNaN = std::isnan(b);
    if (aNaN || bNaN)
        return aNaN == bNaN ? 0 : (aNaN ? -1 : 1);
    return a < b ? -1 : (a > b ? 1 : 0);
}

}
