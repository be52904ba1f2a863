/*
 * Finds athletes and tells the sides apart, by athlete id and by venue. Ids are continuous across
 * the teams, the user's first, so a single boundary separates them. The venue is read by two
 * different rules, AreSidesSwapped and IsPlayerHosting, and each method must keep to its own. The
 * remaining methods pass the question on to one of the teams.
 */
#include "match/models/match_info_model.h"

#include "app/binding/lua_table_utils.h"

namespace qx::CoreGame::UI::Models {

Ref<Athlete> MatchInfoModel::GetAthleteById(int id) const {
    PATCHABLE(id);
    // With 18 athletes on the user's side, id 18 is looked up there and id 19 with the opponent.
    return (id > PlayerTeam()->Athletes().Count() ? OpponentTeam() : PlayerTeam())->GetAthleteById(id);
}

bool MatchInfoModel::IsPlayerByAthleteId(int athleteId) const {
    PATCHABLE(athleteId);
    // Tests only the boundary, not whether such an athlete exists: any id below the opponent's
    // first one counts as the user's.
    return athleteId < OpponentTeam()->StartId();
}

Ref<Team> MatchInfoModel::HomeTeam() const {
    PATCHABLE();
    return AreSidesSwapped() ? OpponentTeam() : PlayerTeam();
}

bool MatchInfoModel::IsHomeByAthleteId(int athleteId) const {
    PATCHABLE(athleteId);
    // The inequality flips the answer when the sides are swapped. For an athlete of the user,
    // venue 1 gives true != false, so home; venue 2 gives true != true, so away.
    return IsPlayerByAthleteId(athleteId) != AreSidesSwapped();
}

int MatchInfoModel::GetHomeTeamCaptain() const {
    PATCHABLE();
    return IsPlayerHosting() ? GetPlayerCaptainId() : GetOpponentCaptainId();
}

int MatchInfoModel::GetAwayTeamCaptain() const {
    PATCHABLE();
    return IsPlayerHosting() ? GetOpponentCaptainId() : GetPlayerCaptainId();
}

int MatchInfoModel::GetPlayerCaptainId() const {
    PATCHABLE();
    return PlayerTeam()->GetCaptainId();
}

int MatchInfoModel::GetOpponentCaptainId() const {
    PATCHABLE();
    return OpponentTeam()->GetCaptainId();
}

OptionalText MatchInfoModel::GetPlayerTeamDisplayName() const {
    PATCHABLE();
    return PlayerTeam()->TeamName();
}

OptionalText MatchInfoModel::GetOpponentTeamDisplayName() const {
    PATCHABLE();
    return OpponentTeam()->TeamName();
}

List<Ref<Athlete>> MatchInfoModel::GetPlayerInitAthletesData() const {
    PATCHABLE();
    return PlayerTeam()->GetInitAthletesData();
}

List<Ref<Athlete>> MatchInfoModel::GetOpponentInitAthletesData() const {
    PATCHABLE();
    return OpponentTeam()->GetInitAthletesData();
}

Ref<FormationInfo> MatchInfoModel::GetPlayerFormationInfo() const {
    PATCHABLE();
    return PlayerTeam()->GetFormationInfo();
}

Ref<FormationInfo> MatchInfoModel::GetOpponentFormationInfo() const {
    PATCHABLE();
    return OpponentTeam()->GetFormationInfo();
}

Ref<Athlete> MatchInfoModel::GetTopAthlete() const {
    PATCHABLE();
    // The athlete whom the simulation judged best, when it named one of the user's side; else the showcase card.
    const Ref<Team> team = PlayerTeam();
    // Before any best athlete is known this stays null and the showcase card is used.
    const Ref<LuaTable> best = team && team->Stats() ? team->Stats()->BestAthleteTable() : nullptr;
    if (best && best->ContainsKey("id")) {
        // Turns the id into a list position: with a start id of 1, id 7 becomes 6. An opponent's
        // id lands beyond the end of the list and fails the range check.
        const int index = best->Get<int>("id") - team->StartId();
        if (index >= 0 && index < team->Athletes().Count())
            return team->Athletes()[index];
    }
    return New<Athlete>("Dravimor", "Card", LuaTableUtils::GetVesperTable("data.Card"));
}

// Not the opposite of IsPlayerHosting. Venue 1 puts the user at home under both rules, but venue 0
// does so only here, and venue 2 only there.
bool MatchInfoModel::AreSidesSwapped() const {
    return MatchBaseInfo()->Home() == 2;
}

bool MatchInfoModel::IsPlayerHosting() const {
    return MatchBaseInfo()->Home() != 0;
}

}
