/*
 * Applies what changes during a match: key players, tactics, roles, quest states and statistics. A
 * substitution first gives out the new roles while remembering the old ones, then moves the
 * on-field ids to match. Those ids are only ever swapped between two athletes, so none is lost or
 * used twice.
 */
#include "match/models/team/team.h"

#include "match/host/emulator_input.h"
#include "match/host/match_loader.h"
#include "match/models/team/roles.h"

namespace qx::CoreGame::UI::Models {

namespace {

using Squad = std::vector<Ref<Athlete>>;

void SwapOnFieldIds(Athlete& a, Athlete& b) {
    const int ofA = a.OnfieldId();
    a.InitOnFieldId(b.OnfieldId());
    b.InitOnFieldId(ofA);
}

// Runs when the new roles are already set, so the old keeper can only be found through oldRoles.
// If the keeper has not changed, nobody matches and no ids move.
void HandOverGoal(const Squad& squad, const List<int>& oldRoles) {
    const auto keeper = std::ranges::find_if(squad, [](const Ref<Athlete>& athlete) { return athlete->IsGK(); });
    if (keeper == squad.end())
        return;
    for (int j = 0; j < std::ssize(squad); ++j)
        if (squad[j] != *keeper && IsKeeperRole(oldRoles[j]))
            return SwapOnFieldIds(**keeper, *squad[j]);
}

void BringOnSubstitutes(const Squad& squad) {
    // Somebody whose role has left the field but who still holds an on-field id. The swap takes
    // that id away, so he is not picked again for the next substitute.
    const auto isLeaving = [](const Ref<Athlete>& athlete) {
        return !athlete->IsOnFieldAthlete() && athlete->OnfieldId() != onBench;
    };
    for (const Ref<Athlete>& athlete : squad)
        if (athlete->IsOnFieldAthlete() && athlete->OnfieldId() == onBench)
            if (const auto leaving = std::ranges::find_if(squad, isLeaving); leaving != squad.end())
                SwapOnFieldIds(*athlete, **leaving);
}

}

void Team::UpdateKeyPlayersData(const Ref<LuaTable>& keyPlayersData) {
    PATCHABLE(keyPlayersData);
    ReadKeyPlayers(keyPlayersData);
}

void Team::UpdateTacticsData(const Ref<LuaTable>& tacticsData) {
    PATCHABLE(tacticsData);
    Tactics(tacticsData);
    EmulatorInput::GetInstance()->SetTacticsJson(MatchLoader::ToJson(tacticsData));
}

void Team::UpdateTeamDataAfterSubstitution(int nowFormationId, const List<int>& newRoleList) {
    PATCHABLE(nowFormationId, newRoleList);
    const Squad squad = Athletes().Items();
    // Checked before the first write, or a short list would leave only some athletes with new
    // roles. Surplus entries are ignored.
    if (newRoleList.Count() < std::ssize(squad))
        ThrowIndexOutOfRange(newRoleList.Count(), newRoleList.Count());
    Formation(nowFormationId);
    const List<int> oldRoleList;
    for (int i = 0; i < std::ssize(squad); ++i) {
        oldRoleList.Add(squad[i]->Role());
        squad[i]->SetRole(newRoleList[i]);
    }
    UpdatePlayerOnFieldIdsAfterSubstitution(oldRoleList);
}

void Team::UpdatePlayerOnFieldIdsAfterSubstitution(const List<int>& oldRoleList) {
    PATCHABLE(oldRoleList);
    // A copy, because a patch may change the list.
    const Squad squad = Athletes().Items();
    // The goal goes first. Say keeper A (id 0) goes off, forward B (id 5) takes the goal and C
    // comes on: B gets 0 and A gets 5, then C takes 5 from A. The other way round, C would get the
    // keeper's 0.
    HandOverGoal(squad, oldRoleList);
    BringOnSubstitutes(squad);
}

void Team::UpdateQuestConditionCompletionStates(const ActionLayer::QuestConditionsFrame& frame) {
    PATCHABLE(frame);
    // The two arrays run in parallel: state i belongs to athlete id i.
    for (int i = 0; i < frame.PlayerAthleteIds.Length(); ++i)
        GetAthleteById(frame.PlayerAthleteIds[i])
            ->HasUncompletedQuestCondition(frame.PlayerQuestConditionCompletionStates[i]);
}

void Team::InitStatisticsData() {
    PATCHABLE();
    Stats(New<TeamStatistics>());
}

void Team::UpdateStatisticsData(const Ref<LuaTable>& newTeamStats) {
    PATCHABLE(newTeamStats);
    Stats(New<TeamStatistics>(newTeamStats));
}

}
