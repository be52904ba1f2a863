#include "match/models/quests/quest_conditions_frame.h"

#include "match/models/script_data.h"

namespace qx::ActionLayer {

QuestConditionState::QuestConditionState(bool result, int count) {
    PATCHABLE_CONSTRUCTOR(result, count);
    PatchSite::Construct(*this, [&] {
        Result(result);
        Count(count);
    });
}

QuestConditionState::QuestConditionState(const Ref<Vesper::LuaTable>& questConditionStateTable) {
    PATCHABLE_CONSTRUCTOR(questConditionStateTable);
    PatchSite::Construct(*this, [&] {
        Result(questConditionStateTable->Get<bool>("result"));
        Count(questConditionStateTable->Get<int>("count"));
    });
}

Ref<Vesper::LuaTable> QuestConditionState::ToLuaTable() const {
    PATCHABLE();
    return CoreGame::UI::Models::NewTable({{"count", Count()}, {"result", Result()}});
}

}
