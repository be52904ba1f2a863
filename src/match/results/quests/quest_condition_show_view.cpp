#include "match/results/quests/quest_condition_show_view.h"
namespace qx::CoreGame::UI::Views {

void QuestConditionShowView::InitConditions(const Array<Ref<Engine::UI::Text>>& texts) {
    PATCHABLE(texts);
}

Engine::Routine QuestConditionShowView::StartTimer() {
    PATCHABLE();
    return nullptr;
}

void QuestConditionShowView::StartGame() {
    PATCHABLE();
}

void QuestConditionShowView::OnStartClick() {
    PATCHABLE();
}

void QuestConditionShowView::OnAnimationEnd(int animType) {
    PATCHABLE(animType);
}

void QuestConditionShowView::OnEnable() {
    PATCHABLE();
}

}
