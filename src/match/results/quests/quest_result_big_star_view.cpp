/*
 * Switches a star between its golden and groove objects; the reveal clip is played separately and
 * does not change that choice.
 */
#include "match/results/quests/quest_result_big_star_view.h"

#include "match/results/settlement/results_helpers.h"
#include "platform/engine/animator/animator.h"

namespace qx::CoreGame::UI::Views {

using namespace Results;

void QuestResultBigStarView::SetStarState(bool isCompleted) {
    PATCHABLE(isCompleted);
    Show(GoldenStar, isCompleted);
    Show(StarGooove, !isCompleted);
}

void QuestResultBigStarView::PlayerStarShowAnimator() {
    PATCHABLE();
    if (!StarShowAnimator)
        return;
    // Enabled first, since a disabled animator would not advance the clip.
    StarShowAnimator->enabled(true);
    StarShowAnimator->Play("QuestConditionResultBigStar");
}

}
