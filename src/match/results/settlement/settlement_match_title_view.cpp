/*
 * Fills the title strip from the match model in one pass, first the teams, then the score and
 * clock if asked. Nothing is refreshed later, so callers must call InitView again when the score
 * or time changes.
 */
#include "match/results/settlement/settlement_match_title_view.h"

#include "match/hud/fight_menu_manager.h"
#include "match/models/team/team.h"
#include "match/models/team/team_statistics.h"
#include "match/results/settlement/results_helpers.h"
#include "platform/engine/canvas/graphics/image.h"

#include <fmt/format.h>

namespace qx::CoreGame::UI::Views {

using namespace Results;
using Models::Team;

namespace {

// A missing team leaves its logo and name as they were, while a team without a name gets an empty
// text.
void ShowTeam(const Ref<Team>& team, const Ref<Engine::UI::Image>& logo, const Ref<Engine::UI::Text>& name) {
    if (!team)
        return;
    if (logo)
        logo->overrideSprite(team->GetTeamLogo());
    SetText(name, team->TeamName().value_or(""));
}

// Goals and, in brackets, shoot-out goals, as "2(4)".
std::string ShootOutScore(const Ref<Team>& team) {
    const Ref<Models::TeamStatistics> stats = team ? team->Stats() : nullptr;
    if (!stats)
        return "0(0)";
    return fmt::format("{}({})", stats->Score(), stats->PenaltyScore());
}

}

void SettlementMatchTitleView::InitView(const std::string& time, bool isNormal) {
    PATCHABLE(time, isNormal);
    const Ref<Models::MatchInfoModel> model = Model();
    if (!model)
        return;
    ShowTeam(model->PlayerTeam(), playerLogo, playerTeamName);
    ShowTeam(model->OpponentTeam(), opponentLogo, opponentTeamName);
    // Score and clock keep their previous text in this case, and the time argument goes unused.
    if (!isNormal)
        return;
    const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
    // Asked at the moment of the call: during a shoot-out, 1 goal and 3 shoot-out goals read
    // "1(3)", otherwise just "1".
    if (root && root->IsInPenaltyShootOut()) {
        SetText(leftScore, ShootOutScore(model->PlayerTeam()));
        SetText(rightScore, ShootOutScore(model->OpponentTeam()));
    } else {
        SetText(leftScore, std::to_string(model->PlayerScore()));
        SetText(rightScore, std::to_string(model->OpponentScore()));
    }
    SetText(matchTime, time);
}

}
