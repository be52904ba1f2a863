#pragma once

#include "match/models/constants/match_constants.h"
#include "match/models/script_data.h"

namespace qx::CoreGame::UI::Models {

class REFLECT PATCHED TeamKeyEvent final : public Object {
public:
    explicit TeamKeyEvent(const Ref<LuaTable>& keyEventTable);

    READ_ONLY_PROPERTY(float, DisplayTime);
    READ_ONLY_PROPERTY(MatchConstants::KeyEventType, Type);
    /// An Athlete::Id; 0 for kinds that are about nobody.
    READ_ONLY_PROPERTY(int, KeyAthleteId);
};

/// One team's figures at one moment: an update makes a new object.
class REFLECT WRAPPED PATCHED TeamStatistics final : public Object {
public:
    /// All zero, and without a list of events.
    TeamStatistics();
    explicit TeamStatistics(const Ref<LuaTable>& luaTable);

    READ_ONLY_PROPERTY(int, ShootOnGoalTimes);
    READ_ONLY_PROPERTY(int, FoulTimes);
    READ_ONLY_PROPERTY(int, OffsideTimes);
    /// Goals in the shoot-out.
    READ_ONLY_PROPERTY(int, PenaltyScore);
    READ_ONLY_PROPERTY(int, Passing);
    READ_ONLY_PROPERTY(int, StealTimes);
    READ_ONLY_PROPERTY(int, CornerTimes);
    READ_ONLY_PROPERTY(int, Possession);
    /// Goals in play.
    READ_ONLY_PROPERTY(int, Score);
    READ_ONLY_PROPERTY(int, ShootTimes);
    READ_ONLY_PROPERTY(int, InterceptTimes);
    READ_ONLY_PROPERTY(int, PassTimes);
    READ_ONLY_PROPERTY(int, TotalScore);
    READ_ONLY_PROPERTY(Ref<LuaTable>, KeyEventsTable);
    READ_ONLY_PROPERTY(List<Ref<TeamKeyEvent>>, KeyEvents);
    /// The side's best athlete as the simulation judged him: "id", "rating", "stealTimes", "interceptTimes" and
    /// "assistTimes". Empty when the scripts give none.
    READ_ONLY_PROPERTY(Ref<LuaTable>, BestAthleteTable);

    /// A new table, whose "event" is KeyEventsTable itself.
    Ref<LuaTable> ToLuaTable() const;

private:
    struct Counter;
    HIDDEN static const Counter counters[];
};

}
