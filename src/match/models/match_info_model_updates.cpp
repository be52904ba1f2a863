/*
 * Applies changes that arrive during a match, handing each table or frame to the team or base info
 * that holds the data. They alter the current model in place, so the model must have been built,
 * and a new build replaces what they changed. Only the substituted athletes are kept in the model
 * itself.
 */
#include "match/models/match_info_model.h"

namespace qx::CoreGame::UI::Models {

void MatchInfoModel::UpdatePlayerStatisticsData(const Ref<LuaTable>& newTeamStats) {
    PATCHABLE(newTeamStats);
    PlayerTeam()->UpdateStatisticsData(newTeamStats);
}

void MatchInfoModel::UpdateOpponentStatisticsData(const Ref<LuaTable>& newTeamStats) {
    PATCHABLE(newTeamStats);
    OpponentTeam()->UpdateStatisticsData(newTeamStats);
}

void MatchInfoModel::UpdatePlayerTacticsData(const Ref<LuaTable>& newTacticsData) {
    PATCHABLE(newTacticsData);
    PlayerTeam()->UpdateTacticsData(newTacticsData);
}

void MatchInfoModel::UpdateOpponentTacticsData(const Ref<LuaTable>& newTacticsData) {
    PATCHABLE(newTacticsData);
    OpponentTeam()->UpdateTacticsData(newTacticsData);
}

void MatchInfoModel::UpdatePlayerTeamDataAfterSubstitution(int nowFormationId, const List<int>& newRoleList) {
    PATCHABLE(nowFormationId, newRoleList);
    PlayerTeam()->UpdateTeamDataAfterSubstitution(nowFormationId, newRoleList);
}

void MatchInfoModel::UpdatePlayerKeyPlayersData(const Ref<LuaTable>& keyPlayersData) {
    PATCHABLE(keyPlayersData);
    PlayerTeam()->UpdateKeyPlayersData(keyPlayersData);
}

void MatchInfoModel::UpdateQuestConditionState(const ActionLayer::QuestConditionsFrame& frame) {
    PATCHABLE(frame);
    // The same frame goes to two holders: the base info has the conditions themselves, the user's
    // team its own completion states. Updating just one would leave them out of step.
    MatchBaseInfo()->UpdateQuestConditionsState(frame);
    PlayerTeam()->UpdateQuestConditionCompletionStates(frame);
}

void MatchInfoModel::UpdateSubstitutedPlayersData(const Ref<LuaTable>& substitutingPlayersData) {
    PATCHABLE(substitutingPlayersData);
    // Lua arrays start at 1, so the length itself is the last key. An empty table adds nothing.
    for (int key = 1; key <= substitutingPlayersData->Length(); ++key)
        SubstitutedPlayersData().Add(substitutingPlayersData->Get<int>(key));
}

bool MatchInfoModel::IsSubstitutedPlayer(int pcId) const {
    PATCHABLE(pcId);
    // Knows only ids reported since the last build, which starts with an empty list.
    return SubstitutedPlayersData().Contains(pcId);
}

}
