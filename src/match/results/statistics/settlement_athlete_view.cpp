#include "match/results/statistics/settlement_athlete_view.h"
namespace qx::CoreGame::UI::Views {

void SettlementAthleteView::InitView() {
    PATCHABLE();
}

}
