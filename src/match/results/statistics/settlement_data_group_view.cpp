#include "match/results/statistics/settlement_data_group_view.h"

namespace qx::CoreGame::UI::Views {

void SettlementDataGroupView::InitView() {
    PATCHABLE();
}

}
