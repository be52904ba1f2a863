#include "match/results/statistics/settlement_athlete_show.h"
namespace qx::CoreGame::UI::Views {

void SettlementAthleteShow::InitView(const Ref<Models::Athlete>& athlete) {
    PATCHABLE(athlete);
}

void SettlementAthleteShow::ReplaceShirtCloth() {
    PATCHABLE();
}

void SettlementAthleteShow::Start() {
    PATCHABLE();
}

void SettlementAthleteShow::OnDestroy() {
    PATCHABLE();
}

}
