#include "match/results/quests/quest_result_view.h"

namespace qx::CoreGame::UI::Views {

void QuestResultView::ShowSuccessResult() {
    PATCHABLE();
}

Engine::Routine QuestResultView::PlayStarAnimator() {
    PATCHABLE();
    return nullptr;
}

}
