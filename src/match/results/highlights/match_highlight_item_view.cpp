#include "match/results/highlights/match_highlight_item_view.h"

namespace qx::CoreGame::UI::Views {

Ref<MatchHighlightBarView> MatchHighlightItemView::InitView(const Ref<Models::MatchHighlightInfo>& highlight,
                                                            int index) {
    PATCHABLE(highlight, index);
    return {};
}

}
