#include "match/results/settlement/settlement_match_title_view.h"

namespace qx::CoreGame::UI::Views {

void SettlementMatchTitleView::InitView(const std::string& time, bool isNormal) {
    PATCHABLE(time, isNormal);
}

}
