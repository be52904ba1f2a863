/*
 * Converts between world vectors and flat pitch points, reads animator playback time and state,
 * classifies match events and passes, and formats shot data as text. The helpers keep no state.
 * Flat points store world z in their y component, and the two ToVector2 overloads share that
 * convention.
 */
#include "match/animation/layer/action_layer_utils.h"
#include "match/host/hub/game_hub.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/maths/mathf.h"

#include <fmt/format.h>

namespace qx {

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using EventType = Entity::MatchEventType;

// The whole part of normalizedTime counts finished loops: 2.3 gives 0.3, and exactly 2 gives 0,
// not 1.
float ActionLayerExtension::CalculateNormalizedTimeInScaleOne(const Engine::AnimatorStateInfo& stateInfo) {
    return stateInfo.normalizedTime - Engine::Mathf::Floor(stateInfo.normalizedTime);
}

Engine::AnimatorStateInfo ActionLayerExtension::GetAnimatorStateInfoNextPreferred(const Ref<Engine::Animator>& animator,
                                                                                  int layer) {
    return animator->IsInTransition(layer) ? animator->GetNextAnimatorStateInfo(layer)
                                           : animator->GetCurrentAnimatorStateInfo(layer);
}

Vector3 ActionLayerExtension::ToVector3(Vector2 vec) {
    return {vec.x, 0, vec.y};
}

// The height is lost, so a trip back through ToVector3 returns the point with y at 0.
Vector2 ActionLayerExtension::ToVector2(Vector3 vec) {
    return {vec.x, vec.z};
}

// The result is not normalized: a rotation that tilts the forward axis up or down gives a vector
// shorter than 1.
Vector2 ActionLayerExtension::ToVector2(Quaternion rot) {
    return ToVector2(rot * Vector3::forward());
}

Vector3 ActionLayerExtension::GetProjectOnGround(Vector3 vec) {
    return {vec.x, 0, vec.z};
}

// Height counts too. Closeness does not chain: 0 matches 0.08 and 0.08 matches 0.16 along one
// axis, yet 0 and 0.16 differ, as 0.0256 is over 0.01.
bool ActionLayerExtension::EqualTo(Vector3 a, Vector3 b) {
    return (a - b).sqrMagnitude() < 0.01f;
}

std::string ActionLayerExtension::ToFormatString(Vector3 vec) {
    return fmt::format("({:.4f}, {:.4f}, {:.4f})", vec.x, vec.y, vec.z);
}

std::string ActionLayerExtension::ToFormatString(Quaternion rot) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", rot.w, rot.x, rot.y, rot.z);
}

// With dir (1, 0, 0), the forward (0, 0, 1) becomes (1, 0, 0) and the right (1, 0, 0) becomes (0,
// 0, -1). A dir that is not of unit length also scales the flat part of the result.
Vector3 ActionLayerExtension::RotateByZ(Vector3 v, Vector3 dir) {
    return {v.x * dir.z + v.z * dir.x, v.y, v.z * dir.z - v.x * dir.x};
}

// The listed types are the exceptions, so an event type added to the enum counts as a dead ball
// until it is listed here.
bool ActionLayerExtension::IsDeadBallEvent(EventType type) {
    switch (type) {
    case EventType::Invalid:
    case EventType::PrepareToKickOff:
    case EventType::NormalPlayOn:
    case EventType::GameOver:
        return false;
    default:
        return true;
    }
}

bool ActionLayerExtension::IsInterceptedPass(const BallSegment& segment) {
    return segment.ballActionType == BallAction::BallActionType::Pass &&
           GameHub::IsRival(segment.ballOwner, segment.nextBallOwner);
}

std::string ShootKeyFrame::ToString() const {
    return fmt::format("[ time: {}, ball position on shoot: {}, player position on shoot: {} ]", time,
                       ballPosition.ToString(), playerPosition.ToString());
}

// The two projected points are not printed.
std::string ShootPath::ToString() const {
    return fmt::format("Shoot Path [ start position: {}, end position: {}, control point: {}, fly duration: {}]",
                       ActionLayerExtension::ToFormatString(startPosition),
                       ActionLayerExtension::ToFormatString(endPosition),
                       ActionLayerExtension::ToFormatString(controlPoint), flyDuration);
}

}
