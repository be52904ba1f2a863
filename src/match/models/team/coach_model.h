#pragma once

#include "match/models/script_data.h"

namespace qx::CoreGame::UI::Models {

/// A coach's skill at its level. A missing effect list counts as empty, and so does a missing translation.
class REFLECT PATCHED CoachSkillModel final : public Object {
public:
    explicit CoachSkillModel(const Ref<LuaTable>& skillData);

    STORED_PROPERTY(OptionalText, Id);
    STORED_PROPERTY(int, Level);
    STORED_PROPERTY(OptionalText, Name);
    STORED_PROPERTY(OptionalText, PicName);
    STORED_PROPERTY(bool, IsRepeatedly);
    STORED_PROPERTY(bool, IsSuperposition);
    STORED_PROPERTY(bool, IsCountdown);
    /// These two are fixed at construction: the text with its effects, and whether the skill works in this match.
    STORED_PROPERTY(OptionalText, Desc);
    STORED_PROPERTY(bool, IsValid);

    /// The value at the current level; 0 when there is none.
    int GetEffect1() const;
    int GetEffect2() const;
    int GetEffect3() const;
    int GetCountdown() const;
    /// One of the coach's lines, at random.
    std::string GetSpeakContent() const;

private:
    Array<int> effectData1;
    Array<int> effectData2;
    Array<int> effectData3;
    Array<std::string> speakContents;
};

class REFLECT PATCHED CoachModel final : public Object {
public:
    explicit CoachModel(const Ref<LuaTable>& coachData);

    STORED_PROPERTY(OptionalText, Id);
    STORED_PROPERTY(OptionalText, Name);
    STORED_PROPERTY(OptionalText, PicName);
    /// None for a coach without a skill.
    STORED_PROPERTY(Ref<CoachSkillModel>, SkillModel);

private:
    Ref<LuaTable> coachData;
};

}
