/*
 * Pins how an invented goal gets its scorer and minute from a numeric factor, with no random
 * source involved, so that the same factor gives the same goal.
 */
#include "support/match_models.h"

namespace qx {
namespace {

using Testing::RunMatch;

// Within a line the picks fit (factor + 1) modulo its size: among three forwards 2 gives index 0,
// athlete 1, and 12007 gives index 2, athlete 3.
TEST(MatchHighlights, InventedGoalsDrawAScorerByPositionWeightAndLandLateInTheirWindow) {
    RunMatch(R"(
        local athletes = description.player.athletes
        -- Forwards, midfielders, backs and the keeper, in list order; the rest sit on the bench.
        for i, role in ipairs{1, 2, 10, 7, 8, 9, 11, 17, 18, 21, 26} do athletes[i].role = role end
        local team = build().PlayerTeam
        local Info = Models.MatchHighlightInfo
        local function pick(factor) return Info.GetRandomAthlete(team, factor).Id end
        same(table.concat({pick(0), pick(1), pick(2), pick(3)}, " "), "2 3 1 2")
        same(pick(11), 8)
        same(pick(20), 5)
        same(pick(12 * 1000 + 7), 3)

        local row = Info(team, true, 31, 45, 0)
        same(row.goalTime, 43)
        same(row.athleteId, 2)
        assert(row.isSimulated and row.isPlayer and not row.hasRecord)
        same(row.playerDisplayName, team:GetAthleteById(2).DisplayName)
        row:SetMatchScore(2, 1)
        same(row.matchScore, "2 - 1")
        row:UpdateTotalGoalCount(3)
        same(row.totalGoalCount, 3)
    )");
}

// Factor 11 picked a back above. With none here it draws from all eleven: 12 modulo 11 is index 1,
// athlete 2.
TEST(MatchHighlights, ASideWithoutThatPositionDrawsFromEveryoneOnTheField) {
    RunMatch(R"(
        local athletes = description.player.athletes
        for i = 1, 10 do athletes[i].role = 1 end
        athletes[11].role = 26
        local team = build().PlayerTeam
        same(Models.MatchHighlightInfo.GetRandomAthlete(team, 11).Id, 2)
        same(Models.MatchHighlightInfo(team, false, 0, 0, 11).goalTime, 0)
    )");
}

}
}
