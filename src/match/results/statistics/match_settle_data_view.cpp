/*
 * Hands the request on to the statistics group and does nothing without one.
 */
#include "match/results/statistics/match_settle_data_view.h"

#include "match/results/statistics/settlement_data_group_view.h"

namespace qx::CoreGame::UI::Views {

void MatchSettleDataView::InitView() {
    PATCHABLE();
    if (datas)
        datas->InitView();
}

}
