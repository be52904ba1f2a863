#pragma once

#include "match_records.h"
#include "platform/engine/maths/vector2.h"
#include "platform/engine/maths/vector3.h"

#include <functional>
#include <string_view>

/// The geometry and rules of the free pass choice, apart from the scene: where a route is capped, which footprints
/// show, what type a pass is, which receiver wins a point, where a tap is moved to, how the trail's ball flies.
/// Pitch points are (world x, world z) in metres.
namespace qx::PassRules {

/// The clamp box of the passer's own point before the field's edge is sought.
constexpr float FieldHalfWidth = 37;
constexpr float FieldHalfLength = 55;
/// A receiver runs at most this far to the catch point, and the route shows this much less.
constexpr float CatchRouteCap = 25;
constexpr float CatchRouteShortening = 1.55f;
constexpr float TrailShortening = 1;
/// From this distance on a pass without a skill goes high.
constexpr float HighPassDistance = 25;
constexpr float HighTrailDivisor = 30;
constexpr float GroundTrailDivisor = 10;
constexpr double FootprintSpacing = 0.7;
constexpr double FootprintOffset = 0.15;
/// Canvas units between the finger and the target it shows.
constexpr float FingerTargetOffset = 100;
/// The training camp's receive area: a circle of radius sqrt(8), and the band around it that snaps onto it.
constexpr float ReceiveAreaSquared = 8;
constexpr float ReceiveSnapSquared = 64;
constexpr float NewPassTrainingSnapSquared = 25;
constexpr float AccuratePassSnapSquared = 64;
/// The cancel ring shows beyond the first distance from the passer, and cancels within the second.
constexpr float CancelRingShowDistance = 2.5f;
constexpr float CancelDistance = 2;

/// The target pulled along the line to at most 25 m from the receiver's start, and the route length shown.
struct CatchRoute {
    Engine::Vector2 target;
    float length = 0;
};
CatchRoute CapCatchRoute(Engine::Vector2 target, Engine::Vector3 receiverStart);

/// Whether footprint `index` of the route shows.
bool IsFootprintShown(int index, float catchRouteLength);

/// The type of a pass of that length with that skill id (empty: none).
CoreGame::Entity::PassType PassTypeOf(float distance, std::string_view skillId);

/// The passer's point clamped into the box of the field.
Engine::Vector2 ClampIntoField(Engine::Vector2 point);

/// The better of two receivers for a point: one that takes a skill pass there first, else the strictly nearer one;
/// `best` -1 means none yet. Equal distances keep `best`.
int HigherPriorityIndex(int next, int best, bool nextTakesSkill, bool bestTakesSkill, float nextDistance,
                        float bestDistance);

/// The tap refinement: the tapped point when its level is A (1); else the first point of level A among those at 1,
/// 3 and 5 m in eight directions that lie in the field and on the same side of the skill area's edge; else the last
/// of them with the lowest level, starting from level C (3), so that the tapped point itself is not kept.
struct TapSearch {
    std::function<bool(Engine::Vector2)> isInSkillArea;
    std::function<bool(Engine::Vector2)> isInsideField;
    std::function<int(Engine::Vector2, bool isSkill)> levelAt;
};
Engine::Vector2 RefineTapTarget(Engine::Vector2 tapped, const TapSearch& search);

/// One frame of the trail's flying ball at its local position; len is the trail length and scale its length scale.
/// Past the trail's end it starts again at (0, 0.9, 0); a trail of length 0 does not move it.
Engine::Vector3 FlyBallStep(Engine::Vector3 local, float deltaTime, float len, float scale, bool isHigh);

/// The point lies in the area of that centre and size, edges included.
bool IsInRectArea(Engine::Vector2 centre, Engine::Vector2 size, Engine::Vector2 point);

/// Single-precision order of two floats, with a NaN first: -1, 0 or 1.
int CompareFloats(float a, float b);

}
