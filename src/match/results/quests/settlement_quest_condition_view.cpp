#include "match/results/quests/settlement_quest_condition_view.h"

namespace qx::CoreGame::UI::Views {

void SettlementQuestConditionView::Init(const Ref<Models::QuestCondition>& condition) {
    PATCHABLE(condition);
}

void SettlementQuestConditionView::BuildConditionTextContentString(const std::string& conditionTextContent, int count,
                                                                   int targetCount) {
    PATCHABLE(conditionTextContent, count, targetCount);
}

void SettlementQuestConditionView::SetIsSatisfied(bool isSatisfied) {
    PATCHABLE(isSatisfied);
}

void SettlementQuestConditionView::InitTolvConditionView(const Ref<Models::QuestCondition>& condition) {
    PATCHABLE(condition);
}

}
