/*
 * Turns the simulation's Lua figures into typed properties and back again. Reading and writing
 * both walk the same table of counters, so a key cannot be read under one name and written under
 * another. The events and the best athlete are kept as the tables they came in, and go back out
 * untouched.
 */
#include "match/models/team/team_statistics.h"

namespace qx::CoreGame::UI::Models {

namespace {

using MatchConstants::KeyEventType;

// The key that holds the athlete depends on the kind of event: a Goal and a ShootWide name a
// "shooter", an OwnGoal an "ownScorer". A kind without an entry here leaves KeyAthleteId alone.
constexpr std::pair<KeyEventType, const char*> keyAthleteKeys[] = {
    {KeyEventType::Goal, "shooter"},      {KeyEventType::Steal, "stealer"},    {KeyEventType::Intercept, "interceptor"},
    {KeyEventType::ShootWide, "shooter"}, {KeyEventType::Offside, "offsider"}, {KeyEventType::ThrowIn, "thrower"},
    {KeyEventType::OwnGoal, "ownScorer"},
};

}

TeamKeyEvent::TeamKeyEvent(const Ref<LuaTable>& keyEventTable) {
    PATCHABLE_CONSTRUCTOR(keyEventTable);
    PatchSite::Construct(*this, [&] {
        DisplayTime(keyEventTable->Get<float>("time"));
        Type(keyEventTable->Get<KeyEventType>("type"));
        // Type has to be set by now, as the loop compares against it. No kind is listed twice, so
        // at most one key is read.
        for (const auto& [type, key] : keyAthleteKeys)
            if (type == Type())
                KeyAthleteId(keyEventTable->Get<int>(key));
    });
}

// Ties a Lua key to a property. Getter and setter share one name, and the types of these two
// pointers pick the right overload.
struct TeamStatistics::Counter {
    const char* key;
    int (TeamStatistics::*get)() const;
    void (TeamStatistics::*set)(int);
};

// A counter added here is both read and written; TotalScore is absent because it is derived.
const TeamStatistics::Counter TeamStatistics::counters[] = {
    {"shootOnGoalTimes", &TeamStatistics::ShootOnGoalTimes, &TeamStatistics::ShootOnGoalTimes},
    {"foulTimes", &TeamStatistics::FoulTimes, &TeamStatistics::FoulTimes},
    {"offsideTimes", &TeamStatistics::OffsideTimes, &TeamStatistics::OffsideTimes},
    {"penaltyScore", &TeamStatistics::PenaltyScore, &TeamStatistics::PenaltyScore},
    {"passing", &TeamStatistics::Passing, &TeamStatistics::Passing},
    {"stealTimes", &TeamStatistics::StealTimes, &TeamStatistics::StealTimes},
    {"cornerTimes", &TeamStatistics::CornerTimes, &TeamStatistics::CornerTimes},
    {"possession", &TeamStatistics::Possession, &TeamStatistics::Possession},
    {"score", &TeamStatistics::Score, &TeamStatistics::Score},
    {"shootTimes", &TeamStatistics::ShootTimes, &TeamStatistics::ShootTimes},
    {"interceptTimes", &TeamStatistics::InterceptTimes, &TeamStatistics::InterceptTimes},
    {"passTimes", &TeamStatistics::PassTimes, &TeamStatistics::PassTimes},
};

TeamStatistics::TeamStatistics() {
    PATCHABLE_CONSTRUCTOR();
}

TeamStatistics::TeamStatistics(const Ref<LuaTable>& luaTable) {
    PATCHABLE_CONSTRUCTOR(luaTable);
    PatchSite::Construct(*this, [&] {
        for (const Counter& counter : counters)
            (this->*counter.set)(luaTable->Get<int>(counter.key));
        // Needs the counters read above: 2 goals in play and 4 in the shoot-out give 6.
        TotalScore(Score() + PenaltyScore());
        KeyEventsTable(RequiredTable(luaTable, "event"));
        KeyEvents(List<Ref<TeamKeyEvent>>());
        for (int k = 1; k <= KeyEventsTable()->Length(); ++k)
            KeyEvents().Add(New<TeamKeyEvent>(RequiredTable(KeyEventsTable(), k)));
        // Unlike "event", this table is optional.
        BestAthleteTable(luaTable->Get<LuaTable>("best"));
    });
}

Ref<LuaTable> TeamStatistics::ToLuaTable() const {
    PATCHABLE();
    Ref<LuaTable> table = NewTable();
    for (const Counter& counter : counters)
        table->Set(counter.key, (this->*counter.get)());
    table->Set("totalScore", TotalScore());
    table->Set("event", KeyEventsTable());
    table->Set("best", BestAthleteTable());
    return table;
}

}
