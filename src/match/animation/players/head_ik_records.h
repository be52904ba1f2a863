#pragma once

#include "match/host/records/record_conversions.h"

// What the look-at plans read of an action record.
namespace qx::HeadIKRecords {

using Record = Entity::Action;
using ActionType = Entity::ActionType;
inline float StartOf(const Record& a) {
    const auto frame = a.ActionStartFrame();
    return frame ? frame->Time() : 0;
}

/// The time from the action's start to its last touch of the ball.
inline float LastBallDelta(const Record& a) {
    const auto offset = a.LastBallOffset();
    return offset ? offset->DeltaTime() : 0;
}

inline float FirstBallDelta(const Record& a) {
    const auto offset = a.FirstBallOffset();
    return offset ? offset->DeltaTime() : 0;
}

inline int PassTarget(const Record& a) {
    const auto athlete = a.AthleteAction();
    const auto pass = athlete ? athlete->PassAction() : std::nullopt;
    return pass ? pass->TargetAthlete() : -1;
}

inline bool IsStolenOrFouled(const Record& a) {
    const auto athlete = a.AthleteAction();
    const auto dribble = athlete ? athlete->DribbleAction() : std::nullopt;
    return dribble && (dribble->IsStolen() || dribble->IsFouled());
}

inline ActionType KindOf(const Record& a) {
    return Entity::ActionExtension::GetAthleteActionType(a);
}

}
