#include "match/results/statistics/settlement_athlete_view.h"

#include "match/models/team/athlete.h"
#include "match/models/team/team.h"
#include "match/results/settlement/results_helpers.h"
#include "match/results/statistics/settlement_athlete_show.h"
#include "platform/engine/canvas/graphics/image.h"
#include "resources/res_manager.h"

namespace qx::CoreGame::UI::Views {

using namespace Results;
using Quarrix::VantelFramework::ResManager;

namespace {

// The models have no statistics of one athlete: the card shows these.
constexpr const char* SampleRating = "9.4";
constexpr const char* SampleCount = "6";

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
    SetText(athleteScore, SampleRating);
    SetText(stealInfo, SampleCount);
    SetText(interceptInfo, SampleCount);
    SetText(assistInfo, SampleCount);
    Show(athleteStealBar, true);
    Show(athleteInterceptBar, true);
    Show(athleteAssistBar, true);
    const Ref<Engine::EngineObject> original = ResManager::LoadRes(ShowTemplatePath);
    if (!original) {
        Log::Error("SettlementAthleteView: no model view template {}", ShowTemplatePath);
        return;
    }
    const Ref<Engine::SceneObject> shown =
        TryCast<Engine::SceneObject>(Engine::EngineObject::Instantiate(original, athleteTransform, false));
    if (const Ref<SettlementAthleteShow> show = shown ? shown->GetComponent<SettlementAthleteShow>() : nullptr)
        show->InitView(athlete);
}

}
