#include "match/results/statistics/match_settle_data_view.h"

namespace qx::CoreGame::UI::Views {

void MatchSettleDataView::InitView() {
    PATCHABLE();
}

}
