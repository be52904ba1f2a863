/*
 * Decides what both teams wear, along with their crowds, logos and sleeves. ProcessShirt runs at
 * the end of each build: default kits if the model was started from simulation data, then the
 * choice between the two home kits, then the sleeves. The choice overwrites the current kits and
 * crowds that the defaults have set, but works from the home kits they filled in. Both teams and
 * the base info must be in place before it runs.
 */
#include "match/models/match_info_model.h"

#include "app/binding/lua_table_utils.h"
#include "match/models/kits/kit_choice.h"

namespace qx::CoreGame::UI::Models {

namespace {

// What one side falls back on: a logo, ids for KitById, and the mask that CrowdFor combines with
// an outfield kit.
struct SideDefaults {
    const char* logo;
    const char* homeKit;
    const char* awayKit;
    const char* keeperKit;
    const char* crowdMask;
};

constexpr SideDefaults playerSide{"PellavistaPlayer", "CustomZarelloHomeBlackRed", "CustomPellavistaAwayBlue",
                                  "PellavistaGK", "Audience_Low_Home"};
constexpr SideDefaults opponentSide{"ZarelloPlayer", "AustraliaHome", "AustraliaAway", "CorvaneGK",
                                    "Audience_Low_Away"};

// Only missing parts are filled, but the current kits are set to the home ones in any case. The
// crowd comes last because it is derived from the current outfield kit.
void FillMissingKits(Team& team, const SideDefaults& side) {
    if (IsEmpty(team.Logo()))
        team.Logo(side.logo);
    if (!team.HomeShirt())
        team.HomeShirt(KitById(side.homeKit));
    if (!team.AwayShirt())
        team.AwayShirt(KitById(side.awayKit));
    if (!team.HomeGkShirt())
        team.HomeGkShirt(KitById(side.keeperKit));
    team.CurrentUseShirt(team.HomeShirt());
    team.CurrentUseGkShirt(team.HomeGkShirt());
    if (!team.Spectators())
        team.Spectators(CrowdFor(team.CurrentUseShirt(), side.crowdMask));
}

// An id takes precedence over a home kit that the team already holds; an empty id counts as none.
// A team with neither makes the build fail here.
Ref<ShirtInfo> HomeKitOf(const Team& team) {
    if (const OptionalText id = team.HomeShirtId(); id && !id->empty())
        return KitById(*id);
    if (!team.HomeShirt())
        throw NullReferenceException("A team has neither a \"homeShirtID\" nor a home kit.");
    return team.HomeShirt();
}

// Unlike FillMissingKits, this replaces the crowd even if there is one, so that it matches the
// chosen outfield kit.
void Dress(Team& team, const Ref<ShirtInfo>& outfield, const Ref<ShirtInfo>& keeper, const SideDefaults& side) {
    team.CurrentUseShirt(outfield);
    team.CurrentUseGkShirt(keeper);
    team.Spectators(CrowdFor(outfield, side.crowdMask));
}

}

void MatchInfoModel::ProcessShirt() {
    PATCHABLE();
    // Must come before CheckShirt, which raises for a team that has neither a home kit nor an id
    // for one.
    if (isMatchMainLaunch)
        SetConstShirtColor();
    CheckShirt();
    ProcessLongSleeveShirt();
}

void MatchInfoModel::SetConstShirtColor() {
    PATCHABLE();
    SetConstPlayerShirtColor();
    SetConstOpponentShirtColor();
}

void MatchInfoModel::SetConstPlayerShirtColor() {
    PATCHABLE();
    FillMissingKits(*PlayerTeam(), playerSide);
}

void MatchInfoModel::SetConstOpponentShirtColor() {
    PATCHABLE();
    FillMissingKits(*OpponentTeam(), opponentSide);
}

void MatchInfoModel::CheckShirt() {
    PATCHABLE();
    const Ref<LuaTable> constants = LuaTableUtils::GetVesperTable("coregame.CoreGameConstants");
    // Stored ahead of ChooseKits, so that colours compared from here on go by these values and not
    // by 0.
    ClosedColorThreshold(constants->Get<float>("ClosedColorThreshold"));
    ClosedColorStrictThreshold(constants->Get<float>("ClosedColorStrictThreshold"));
    const KitChoice kits = ChooseKits(HomeKitOf(*PlayerTeam()), HomeKitOf(*OpponentTeam()),
                                      OpponentTeam()->TeamType() == MatchConstants::TeamType::NPC);
    Dress(*PlayerTeam(), kits.player, kits.playerKeeper, playerSide);
    Dress(*OpponentTeam(), kits.opponent, kits.opponentKeeper, opponentSide);
    // The logo is put on the kits in current use, so it has to wait until both teams are dressed.
    SetShirtsLogo();
}

void MatchInfoModel::SetShirtsLogo() {
    PATCHABLE();
    for (const Ref<Team>& team : {PlayerTeam(), OpponentTeam()}) {
        team->CurrentUseShirt()->Logo(team->Logo());
        team->CurrentUseGkShirt()->Logo(team->Logo());
    }
}

void MatchInfoModel::ProcessLongSleeveShirt() {
    PATCHABLE();
    // A match without weather passes an empty text to the athletes.
    const std::string weather = MatchBaseInfo()->Weather().value_or("");
    for (const Ref<Team>& team : {PlayerTeam(), OpponentTeam()})
        for (const Ref<Athlete>& athlete : team->Athletes())
            athlete->SetLongSleeve(weather);
}

}
