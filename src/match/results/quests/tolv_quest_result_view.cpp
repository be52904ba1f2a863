#include "match/results/quests/tolv_quest_result_view.h"

namespace qx::CoreGame::UI::Views {

void TolvQuestResultView::ResetView() {
    PATCHABLE();
}

void TolvQuestResultView::ClearOldConditions() {
    PATCHABLE();
}

void TolvQuestResultView::InitView() {
    PATCHABLE();
}

Engine::Routine TolvQuestResultView::PlayerResultAnimator() {
    PATCHABLE();
    return nullptr;
}

void TolvQuestResultView::Start() {
    PATCHABLE();
}

}
