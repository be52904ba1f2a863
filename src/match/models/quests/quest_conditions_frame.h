#pragma once

#include "app/binding/lua_table.h"
#include "platform/runtime/stored_property.h"

namespace qx::ActionLayer {

class REFLECT PATCHED QuestConditionState final : public Object {
public:
    QuestConditionState(bool result, int count);
    explicit QuestConditionState(const Ref<Vesper::LuaTable>& questConditionStateTable);

    /// Whether the condition is satisfied.
    ATOMIC_PROPERTY(bool, Result);
    ATOMIC_PROPERTY(int, Count);

    Ref<Vesper::LuaTable> ToLuaTable() const;
};

/// The simulation's report of a quest's progress. Nothing changes it once it is queued.
struct REFLECT WRAPPED QuestConditionsFrame {
    /// When the progress is due, in clock seconds.
    float Time = 0;
    /// One for each condition, in their order.
    Array<Ref<QuestConditionState>> States = nullptr;
    Array<int> PlayerAthleteIds = nullptr;
    /// For each of those athletes: true while he still has a condition to fulfil.
    Array<bool> PlayerQuestConditionCompletionStates = nullptr;

    /// These two have an entry for each of the user's athletes on the field.
    static Array<int> CreatePlayerAthleteIdArray();
    static Array<bool> CreatePlayerQuestConditionCompletionStatesArray();
    /// An empty entry for each condition of the current match; raises when that has no list of them.
    static Array<Ref<QuestConditionState>> CreateStateArray();
};

}
