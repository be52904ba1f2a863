/*
 * Converts condition states to and from Lua tables and sizes the arrays of a frame. The sizes come
 * from the athletes on the field and from the current match's condition list.
 */
#include "match/models/quests/quest_conditions_frame.h"

#include "match/models/match_info_model.h"
#include "match/models/script_data.h"

namespace qx::ActionLayer {

// Shared by both athlete arrays, so an index valid in one is valid in the other.
constexpr int athletesOnField = 11;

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
    // Writes the two keys that the table constructor reads, so a state can be rebuilt from this
    // table.
    return CoreGame::UI::Models::NewTable({{"count", Count()}, {"result", Result()}});
}

Array<int> QuestConditionsFrame::CreatePlayerAthleteIdArray() {
    return Array<int>(athletesOnField);
}

Array<bool> QuestConditionsFrame::CreatePlayerQuestConditionCompletionStatesArray() {
    return Array<bool>(athletesOnField);
}

Array<Ref<QuestConditionState>> QuestConditionsFrame::CreateStateArray() {
    const auto baseInfo = CoreGame::UI::Models::MatchInfoModel::GetInstance()->MatchBaseInfo();
    // QuestConditions::UpdateState reads one state for each condition by index, so the length has
    // to come from that same list.
    return Array<Ref<QuestConditionState>>(baseInfo->QuestConditions()->Conditions().Length());
}

}
