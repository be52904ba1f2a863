/*
 * One condition of a quest stage: its fixed settings, read from a table, and a state that is
 * replaced as the match goes on. UpdateState swaps the state and tells listeners what changed. The
 * type decides which of position, base id and skill matters, and IsTargetAthlete uses that to tell
 * whether an athlete is one the condition is about.
 */
#include "match/models/quests/quest_condition.h"

namespace qx::CoreGame::UI::Models {

namespace {

using ActionLayer::QuestConditionState;
using enum MatchConstants::QuestConditionType;

// Two empty texts do not match. Otherwise a condition that names no position would target every
// athlete without one.
bool AreSame(const OptionalText& a, const OptionalText& b) {
    return !IsEmpty(a) && a == b;
}

}

QuestCondition::QuestCondition(const Ref<LuaTable>& questConditionInfoTable)
    : QuestConditionInfoTable(questConditionInfoTable) {
    PATCHABLE_CONSTRUCTOR(questConditionInfoTable);
    PatchSite::Construct(*this, [&, table = questConditionInfoTable] {
        Type(static_cast<MatchConstants::QuestConditionType>(table->Get<int>("type")));
        IsStageClearCondition(table->Get<bool>("isStageClearCondition"));
        const auto text = table->Get<OptionalText>("text");
        const OptionalText translated = Translate(text);
        // If there is no translation, the raw text is shown instead.
        Text(translated ? translated : text);
        TargetCount(table->Get<int>("targetCount"));
        State(New<QuestConditionState>(table));
        SkillId(table->Get<OptionalText>("skillId"));
        BaseId(table->Get<OptionalText>("baseId"));
        Position(table->Get<OptionalText>("position"));
    });
}

bool QuestCondition::IsAthletePositionCondition() const {
    PATCHABLE();
    return Type() == SpecificPositionPlayerGoalCount || Type() == SpecificPositionPlayerAssistCount;
}

bool QuestCondition::IsAthleteBaseIdCondition() const {
    PATCHABLE();
    return Type() == SpecificBaseIdPlayerGoalCount || Type() == SpecificBaseIdPlayerAssistCount;
}

bool QuestCondition::IsAthleteSkillCondition() const {
    PATCHABLE();
    return Type() == SkillCount || Type() == ShootSkillGoalCount || Type() == PassSkillGoalCount;
}

bool QuestCondition::IsAthleteCondition() const {
    PATCHABLE();
    return IsAthletePositionCondition() || IsAthleteBaseIdCondition() || IsAthleteSkillCondition();
}

void QuestCondition::UpdateState(const Ref<QuestConditionState>& state) {
    PATCHABLE(state);
    // Both results are read before the state is replaced; afterwards the old one could no longer
    // be compared.
    const bool isSatisfied = state->Result();
    const bool wasSatisfied = State()->Result();
    // Stored before the events, so that a listener that asks for State gets the new one.
    State(state);
    if (isSatisfied != wasSatisfied)
        OnSatisfiedStateChange.Raise(isSatisfied);
    // Raised on each update, even if the count is the same. If an update also turns the result
    // from false to true, listeners hear of that first.
    OnCountChange.Raise(state->Count());
}

bool QuestCondition::IsTargetAthlete(const Ref<Athlete>& athlete) const {
    PATCHABLE(athlete);
    if (IsAthleteBaseIdCondition())
        return AreSame(athlete->BaseId(), BaseId());
    if (IsAthletePositionCondition())
        return AreSame(athlete->Position(), Position());
    // A skill condition that names no skill targets nobody.
    if (const OptionalText wanted = SkillId(); IsAthleteSkillCondition() && !IsEmpty(wanted))
        for (const auto& [skillId, level] : athlete->Skills())
            if (skillId == wanted || BaseSkillId(skillId) == wanted)
                return true;
    return false;
}

}
