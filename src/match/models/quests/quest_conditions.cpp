/*
 * Holds a stage's conditions in a fixed order and matches everything else to them by position.
 * Either UpdateState overload, fed from a Lua list or from a simulation frame, passes each
 * condition its new state. The pass and star results are worked out from those states at each
 * call, so nothing here has to be refreshed after an update.
 */
#include "match/models/quests/quest_conditions.h"

namespace qx::CoreGame::UI::Models {

QuestConditions::QuestConditions(const Ref<LuaTable>& questConditionInfo) {
    PATCHABLE_CONSTRUCTOR(questConditionInfo);
    PatchSite::Construct(*this, [&] {
        const Array<Ref<QuestCondition>> conditions(questConditionInfo->Length());
        // Lua lists count from 1, so the entry under i + 1 fills slot i.
        for (int i = 0; i < conditions.Length(); ++i)
            conditions[i] = New<QuestCondition>(RequiredTable(questConditionInfo, i + 1));
        Conditions(conditions);
    });
}

bool QuestConditions::HasStageClearCondition() const {
    PATCHABLE();
    // The empty check has to come first, because GetStageClearCondition indexes slot 0.
    return !Conditions().IsEmpty() && GetStageClearCondition()->IsStageClearCondition();
}

Ref<QuestCondition> QuestConditions::GetStageClearCondition() const {
    PATCHABLE();
    return Conditions()[0];
}

bool QuestConditions::IsPassed() const {
    PATCHABLE();
    return HasStageClearCondition() && GetStageClearCondition()->State()->Result();
}

int QuestConditions::GetTotalStarNum() const {
    PATCHABLE();
    // Each Result adds 1 or 0: true, false, true gives 2.
    int stars = 0;
    for (const Ref<QuestCondition>& condition : Conditions())
        stars += condition->State()->Result();
    return stars;
}

int QuestConditions::GetEffectStarNum() const {
    PATCHABLE();
    // With a clearing condition first and results false, true, true, the total is 2 but this gives
    // 0.
    return IsPassed() ? GetTotalStarNum() : 0;
}

void QuestConditions::UpdateState(const Ref<LuaTable>& conditionsStateTable) {
    PATCHABLE(conditionsStateTable);
    for (int key = 1; const Ref<QuestCondition>& condition : Conditions())
        condition->UpdateState(New<ActionLayer::QuestConditionState>(RequiredTable(conditionsStateTable, key++)));
}

void QuestConditions::UpdateState(const ActionLayer::QuestConditionsFrame& frame) {
    PATCHABLE(frame);
    for (int index = 0; const Ref<QuestCondition>& condition : Conditions())
        condition->UpdateState(Ref(frame.States[index++]));
}

Ref<LuaTable> QuestConditions::GetConditionsResult() const {
    PATCHABLE();
    Ref<LuaTable> results = NewTable();
    // Keys run from 1 in the order of the conditions, the same layout that the table overload of
    // UpdateState reads.
    for (int key = 1; const Ref<QuestCondition>& condition : Conditions())
        results->Set(key++, condition->State()->ToLuaTable());
    return results;
}

}
