/*
 * Takes in the final statistics and works out scores and the winner from them. SetMatchResultData
 * must come first for the answers to reflect the final figures, since nothing is stored here and
 * each call reads the teams' current statistics. Results are seen from the user's side, whichever
 * side is at home.
 */
#include "match/models/match_info_model.h"

namespace qx::CoreGame::UI::Models {

namespace {

// The sign of the difference: 3 against 1 gives 1 - 0 = 1, 1 against 3 gives 0 - 1 = -1, and equal
// values give 0.
int Compare(int player, int opponent) {
    return (player > opponent) - (player < opponent);
}

}

void MatchInfoModel::SetMatchResultData(const Ref<LuaTable>& matchResultDataTable) {
    PATCHABLE(matchResultDataTable);
    const Ref<LuaTable> statistics = RequiredTable(matchResultDataTable, "statistics");
    PlayerTeam()->UpdateStatisticsData(RequiredTable(statistics, "player"));
    OpponentTeam()->UpdateStatisticsData(RequiredTable(statistics, "opponent"));
    // Optional, unlike the two teams' tables: without it the conditions keep their last known
    // states.
    if (statistics->ContainsKey("conditionsState"))
        MatchBaseInfo()->UpdateQuestConditionsState(RequiredTable(statistics, "conditionsState"));
}

int MatchInfoModel::PlayerScore() const {
    PATCHABLE();
    return PlayerTeam()->Stats()->TotalScore();
}

int MatchInfoModel::OpponentScore() const {
    PATCHABLE();
    return OpponentTeam()->Stats()->TotalScore();
}

int MatchInfoModel::HomeScore() const {
    PATCHABLE();
    return HomeTeam()->Stats()->Score();
}

int MatchInfoModel::AwayScore() const {
    PATCHABLE();
    return (AreSidesSwapped() ? PlayerTeam() : OpponentTeam())->Stats()->Score();
}

int MatchInfoModel::GetMatchResult() const {
    PATCHABLE();
    if (IsGiveUpMatch())
        return -1;
    if (HasQuestConditions() && MatchBaseInfo()->QuestConditions()->HasStageClearCondition())
        return MatchBaseInfo()->QuestConditions()->IsPassed() ? 1 : -1;
    return GetMatchResultByScore();
}

int MatchInfoModel::GetMatchResultByScore() const {
    PATCHABLE();
    const Ref<TeamStatistics> player = PlayerTeam()->Stats();
    const Ref<TeamStatistics> opponent = OpponentTeam()->Stats();
    // A shoot-out is recognised by its goals, so at 0:0 in penalties the normal score decides.
    if (player->PenaltyScore() > 0 || opponent->PenaltyScore() > 0)
        return Compare(player->PenaltyScore(), opponent->PenaltyScore());
    const IntegersByText firstLeg = MatchBaseInfo()->PreRaceScore();
    if (!firstLeg)
        return Compare(player->Score(), opponent->Score());

    const int playerBefore = firstLeg["player"];
    const int opponentBefore = firstLeg["opponent"];
    // Zero means level over both legs, and only then do away goals count.
    if (const int aggregate = Compare(player->Score() + playerBefore, opponent->Score() + opponentBefore))
        return aggregate;
    // Compares each side's goals on the other's ground. Say the user hosts, lost the first leg 1:2
    // and now wins 1:0: the aggregate is 2:2, the user's 1 away goal then beats the opponent's 0
    // now, and the result is 1.
    return IsPlayerHosting() ? Compare(playerBefore, opponent->Score()) : Compare(player->Score(), opponentBefore);
}

}
