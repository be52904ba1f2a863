#include "match/results/quests/quest_condition_view.h"
namespace qx::CoreGame::UI::Views {

void QuestConditionView::Init(const Ref<Models::QuestCondition>& condition) {
    PATCHABLE(condition);
}

void QuestConditionView::SetIsSatisfied(bool isSatisfied) {
    PATCHABLE(isSatisfied);
}

void QuestConditionView::UpdateCount(int count) {
    PATCHABLE(count);
}

void QuestConditionView::InitTolvConditionView() {
    PATCHABLE();
}

void QuestConditionView::BuildConditionTextContentString(int count) {
    PATCHABLE(count);
}

void QuestConditionView::SetRuntimeAnimatorController(bool isSatisfied) {
    PATCHABLE(isSatisfied);
}

void QuestConditionView::SetConditionTextColor(bool isSatisfied) {
    PATCHABLE(isSatisfied);
}

void QuestConditionView::OnFoldToggle() {
    PATCHABLE();
}

}
