#pragma once

#include "match/models/constants/match_constants.h"
#include "match/models/quests/quest_conditions_frame.h"
#include "match/models/team/athlete.h"

namespace qx::CoreGame::UI::Models {

/// One goal of a quest stage, and how far it has come.
class REFLECT PATCHED QuestCondition final : public Object {
public:
    explicit QuestCondition(const Ref<LuaTable>& questConditionInfoTable);

    READ_ONLY_PROPERTY(MatchConstants::QuestConditionType, Type);
    READ_ONLY_PROPERTY(bool, IsStageClearCondition);
    /// Translated where there is a translation.
    READ_ONLY_PROPERTY(OptionalText, Text);
    READ_ONLY_PROPERTY(int, TargetCount);
    READ_ONLY_PROPERTY(Ref<ActionLayer::QuestConditionState>, State);
    READ_ONLY_PROPERTY(OptionalText, SkillId);
    READ_ONLY_PROPERTY(OptionalText, Position);
    READ_ONLY_PROPERTY(OptionalText, BaseId);

    PROPERTY bool IsAthletePositionCondition() const;
    PROPERTY bool IsAthleteBaseIdCondition() const;
    PROPERTY bool IsAthleteSkillCondition() const;
    PROPERTY bool IsAthleteCondition() const;

    /// Takes the state itself. Tells OnSatisfiedStateChange of a new result, and then OnCountChange in any case.
    void UpdateState(const Ref<ActionLayer::QuestConditionState>& state);
    /// A skill condition also takes the variants of a base skill.
    bool IsTargetAthlete(const Ref<Athlete>& athlete) const;

    Ref<LuaTable> QuestConditionInfoTable;
    ValueChangeHandler<bool> OnSatisfiedStateChange;
    ValueChangeHandler<int> OnCountChange;
};

}
