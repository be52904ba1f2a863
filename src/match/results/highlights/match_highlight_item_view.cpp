/*
 * Fills one row of the goal timeline by showing the bar of the scoring side, hiding the other and
 * handing the goal to the shown bar.
 */
#include "match/results/highlights/match_highlight_item_view.h"

#include "match/results/highlights/match_highlight_bar_view.h"
#include "match/results/highlights/match_highlight_info.h"
#include "match/results/settlement/results_helpers.h"

namespace qx::CoreGame::UI::Views {

using namespace Results;

Ref<MatchHighlightBarView> MatchHighlightItemView::InitView(const Ref<Models::MatchHighlightInfo>& highlight,
                                                            int index) {
    PATCHABLE(highlight, index);
    // A missing goal counts as the opponent's, so the right bar is shown and filled.
    const bool isPlayer = highlight && highlight->isPlayer;
    Show(left, isPlayer);
    Show(right, !isPlayer);
    Show(bgImg, index % 2 == 0);
    const Ref<MatchHighlightBarView> bar = isPlayer ? left : right;
    if (bar)
        bar->InitView(highlight, index);
    return bar;
}

}
