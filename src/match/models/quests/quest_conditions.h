#pragma once

#include "match/models/quests/quest_condition.h"

namespace qx::CoreGame::UI::Models {

/// The conditions of a quest stage. Only the first can be the one that clears the stage.
class REFLECT WRAPPED PATCHED QuestConditions final : public Object {
public:
    explicit QuestConditions(const Ref<LuaTable>& questConditionInfo);

    LOCKED_PROPERTY(Array<Ref<QuestCondition>>, Conditions);

    bool HasStageClearCondition() const;
    /// The first condition, whatever its flag; raises when there is none.
    Ref<QuestCondition> GetStageClearCondition() const;
    bool IsPassed() const;
    /// How many conditions are satisfied.
    int GetTotalStarNum() const;
    /// The stars earned: none unless the stage is passed.
    int GetEffectStarNum() const;

    /// Both need a state for each condition. Those before a missing one stay replaced.
    void UpdateState(const Ref<LuaTable>& conditionsStateTable);
    void UpdateState(const ActionLayer::QuestConditionsFrame& frame);
    /// A new list of tables with "count" and "result".
    Ref<LuaTable> GetConditionsResult() const;
};

}
