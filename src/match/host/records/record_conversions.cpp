/*
 * Turns the optional, plane-based fields of match records into scene times, points and rotations.
 * Needed unwraps a field or raises, and Lifted builds on it to place a plane point at a height.
 * Ball touches are stored relative to an action's start frame, so their times and positions are
 * worked out from that frame. The placeability check is separate: the conversions here do not call
 * it, and their callers must.
 */
#include "match/host/records/record_conversions.h"

#include "match/host/records/wire.h"
#include "platform/runtime/console.h"

#include <fmt/format.h>

#include <cmath>

namespace qx::CoreGame::Entity {

namespace {

// Takes the optional by value, so the field is moved out of this function's own copy and the
// record is untouched.
template <class T>
T Needed(std::optional<T> field) {
    if (!field)
        throw InvalidOperationException("The record lacks a field that is needed here.");
    return std::move(*field);
}

// The plane's y becomes the scene's z, and the height takes y: the point (3, 4) at height 2 gives
// (3, 2, 4).
Engine::Vector3 Lifted(std::optional<Vector2> point, float height) {
    const Vector2 plane = Needed(point);
    return {plane.X(), height, plane.Y()};
}

// A start frame at 12 s and a touch with a delta of 0.5 s give 12.5 s.
float TouchTime(const Action& action, std::optional<BallOffset> touch) {
    return Needed(action.ActionStartFrame()).Time() + Needed(std::move(touch)).DeltaTime();
}

// The offset is in the athlete's own axes, so it is turned by the start frame's facing before the
// position is added. With the start at (10, 5), no facing length and an offset of (1, 2), the
// touch lies at (11, 0, 7). The touch and its inner offset can each be absent, hence the two
// checks.
Engine::Vector3 TouchPosition(const Action& action, std::optional<BallOffset> touch) {
    const Frame start = Needed(action.ActionStartFrame());
    const Engine::Vector3 offset = EntityExtensions::ToVector3(Needed(Needed(std::move(touch)).Offset()));
    return EntityExtensions::GetPosition(start) + EntityExtensions::GetRotation(start) * offset;
}

Action BuildDefaultAction() {
    flatbuffers::FlatBufferBuilder builder(64);
    // Both inner tables are built before the action, because FlatBuffers does not allow a table to
    // be started inside another.
    const auto start = Wire::CreateFrame(builder);
    const auto kind = Wire::CreateAthleteAction(builder);
    return FinishRecord<Action>(builder, Wire::CreateAction(builder, 0, 0, start, kind));
}

}

bool IsPlaceable(Engine::Vector3 point) {
    constexpr float farthest = 10000;
    // A NaN fails each of these comparisons and an infinity exceeds the bound, so neither needs a
    // test of its own. Turning them round into "greater than" tests would let NaN through.
    return std::abs(point.x) <= farthest && std::abs(point.y) <= farthest && std::abs(point.z) <= farthest;
}

bool CheckPlaceable(Engine::Vector3 point, std::string_view kind, float time) {
    if (IsPlaceable(point))
        return true;
    Console::WriteOnce(LogType::Warning, fmt::format("unplaceable {}", kind),
                       fmt::format("The {} at {} s has the position ({}, {}, {}), which cannot be placed: it is not "
                                   "taken.",
                                   kind, time, point.x, point.y, point.z));
    return false;
}

Engine::Vector3 EntityExtensions::GetPosition(const Frame& f) {
    return Lifted(f.Position(), 0);
}

Engine::Quaternion EntityExtensions::GetRotation(const Frame& f) {
    constexpr float leastSquaredLength = 9.99999944e-11f;
    const Engine::Vector3 facing = Lifted(f.Rotation(), 0);
    // The squared length spares a root; the bound amounts to a length of about 0.00001. A shorter
    // facing has no usable direction for LookRotation.
    return facing.x * facing.x + facing.z * facing.z < leastSquaredLength ? Engine::Quaternion::identity()
                                                                          : Engine::Quaternion::LookRotation(facing);
}

ActionType ActionExtension::GetAthleteActionType(const Action& a) {
    return a.AthleteAction().value_or(AthleteAction()).AthleteActionType();
}

float ActionExtension::GetFirstBallTime(const Action& a) {
    // Only this getter forgives a missing touch. The position getters and GetLastBallTime raise,
    // so test for the touch before calling them.
    return a.FirstBallOffset() ? TouchTime(a, a.FirstBallOffset()) : 0;
}

float ActionExtension::GetLastBallTime(const Action& a) {
    return TouchTime(a, a.LastBallOffset());
}

Engine::Vector3 ActionExtension::GetFirstBallPosition(const Action& a) {
    return TouchPosition(a, a.FirstBallOffset());
}

Engine::Vector3 ActionExtension::GetLastBallPosition(const Action& a) {
    return TouchPosition(a, a.LastBallOffset());
}

Action ActionExtension::GetDefaultAction() {
    // Built once, on the first call, and then copied for each caller.
    static const Action action = BuildDefaultAction();
    return action;
}

Array<int> MatchKeyFrameExtension::GetToAthleteIdArray(const MatchKeyFrame& k) {
    // A key frame without MatchInfo raises, whereas a MatchInfo without the ids has length 0 and
    // gives an empty array.
    const MatchInfo info = Needed(k.MatchInfo());
    const Array<int> ids(info.ToAthleteIdLength());
    for (int slot = 0; slot < ids.Length(); ++slot)
        ids[slot] = info.ToAthleteId(slot);
    return ids;
}

bool MatchKeyFrameExtension::IsDeadBallEvent(const MatchKeyFrame& k) {
    using enum MatchEventType;
    const MatchEventType event = k.MatchEvent();
    // Defined by exclusion, so an event type added later counts as a dead ball unless it is listed
    // here.
    return event != NormalPlayOn && event != PrepareToKickOff && event != GameOver;
}

Engine::Vector3 ShootActionExtension::GetTargetPosition(const ShootAction& s) {
    return Lifted(s.TargetPosition(), s.TargetPositionHeight());
}

Engine::Vector3 PostShootActionExtension::GetTargetPosition(const PostShootAction& p) {
    return Lifted(p.TargetPosition(), p.TargetPositionHeight());
}

Engine::Vector3 PostShootActionExtension::GetControlPosition(const PostShootAction& p) {
    return Lifted(p.ProjectedControlPosition(), 0);
}

Engine::Vector3 SaveActionExtension::GetSavePosition(const SaveAction& s) {
    return Lifted(s.SavePosition(), s.SavePositionHeight());
}

}
