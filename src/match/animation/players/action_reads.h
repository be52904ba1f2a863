#pragma once

#include "match_records.h"

// Reads of an action's parts that take a missing part as an empty one, which reads as defaults.
namespace qx::ActionReads {

namespace Entity = CoreGame::Entity;

inline Entity::Frame StartFrame(const Entity::Action& a) {
    return a.ActionStartFrame().value_or(Entity::Frame());
}

inline float StartTime(const Entity::Action& a) {
    return StartFrame(a).Time();
}

inline Entity::AthleteAction Athlete(const Entity::Action& a) {
    return a.AthleteAction().value_or(Entity::AthleteAction());
}

inline Entity::BallOffset FirstOffset(const Entity::Action& a) {
    return a.FirstBallOffset().value_or(Entity::BallOffset());
}

inline Entity::BallOffset LastOffset(const Entity::Action& a) {
    return a.LastBallOffset().value_or(Entity::BallOffset());
}

}
