/*
 * Fills the best-player card from the match model in one pass: the top athlete's id and name, the
 * player team's logo, and the rating and three counts out of that team's best-athlete table. Each
 * source is checked separately, so a missing one leaves its own part unset or blank while the rest
 * is still filled. The 3D model comes last, since a missing template ends the method early.
 */
#include "match/results/statistics/settlement_athlete_view.h"

#include "match/models/team/athlete.h"
#include "match/models/team/team.h"
#include "match/models/team/team_statistics.h"
#include "match/results/settlement/results_helpers.h"
#include "match/results/statistics/settlement_athlete_show.h"
#include "platform/engine/canvas/graphics/image.h"
#include "resources/res_manager.h"

#include <fmt/format.h>

namespace qx::CoreGame::UI::Views {

using namespace Results;
using Quarrix::VantelFramework::ResManager;

namespace {

// One line of the card: shown with its count when the simulation gave one.
void ShowCount(const Ref<Engine::SceneObject>& bar, const Ref<Engine::UI::Text>& text,
               const Ref<Vesper::LuaTable>& best, const char* key) {
    // A key that is present with 0 still shows its bar and "0"; an absent key or a null table
    // empties the text and hides the bar.
    const bool known = best && best->ContainsKey(key);
    SetText(text, known ? std::to_string(best->Get<int>(key)) : "");
    Show(bar, known);
}

}

void SettlementAthleteView::InitView() {
    PATCHABLE();
    const Ref<Models::MatchInfoModel> model = Model();
    const Ref<Models::Athlete> athlete = model ? model->GetTopAthlete() : nullptr;
    if (athlete) {
        SetText(number, std::to_string(athlete->Id()));
        SetText(athleteName, athlete->DisplayName().value_or(""));
    }
    if (const Ref<Models::Team> team = model ? model->PlayerTeam() : nullptr; team && athleteTeamIcon)
        athleteTeamIcon->overrideSprite(team->GetTeamLogo());
    // The figures are those of the athlete whom the simulation judged best; without them the card shows none.
    const Ref<Models::Team> team = model ? model->PlayerTeam() : nullptr;
    const Ref<Vesper::LuaTable> best = team && team->Stats() ? team->Stats()->BestAthleteTable() : nullptr;
    // One decimal is kept, so a rating of 7.46 is shown as "7.5". Without the key the text is
    // emptied rather than set to 0.0.
    const bool rated = best && best->ContainsKey("rating");
    SetText(athleteScore, rated ? fmt::format("{:.1f}", best->Get<float>("rating")) : "");
    ShowCount(athleteStealBar, stealInfo, best, "stealTimes");
    ShowCount(athleteInterceptBar, interceptInfo, best, "interceptTimes");
    ShowCount(athleteAssistBar, assistInfo, best, "assistTimes");
    const Ref<Engine::EngineObject> original = ResManager::LoadRes(ShowTemplatePath);
    if (!original) {
        Log::Error("SettlementAthleteView: no model view template {}", ShowTemplatePath);
        return;
    }
    const Ref<Engine::SceneObject> shown =
        TryCast<Engine::SceneObject>(Engine::EngineObject::Instantiate(original, athleteTransform, false));
    // The athlete may be null here and is passed on all the same, because the show has a showcase
    // athlete for that case.
    if (const Ref<SettlementAthleteShow> show = shown ? shown->GetComponent<SettlementAthleteShow>() : nullptr)
        show->InitView(athlete);
}

}
