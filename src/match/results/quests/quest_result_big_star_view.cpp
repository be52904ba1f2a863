#include "match/results/quests/quest_result_big_star_view.h"

namespace qx::CoreGame::UI::Views {

void QuestResultBigStarView::SetStarState(bool isCompleted) {
    PATCHABLE(isCompleted);
}

void QuestResultBigStarView::PlayerStarShowAnimator() {
    PATCHABLE();
}

}
