/*
 * Combines what the match data says of a coach (ids, level, effect lists) with the game data's
 * rows, which give names, pictures and flags. CoachModel builds its CoachSkillModel when there is
 * a skill. The effect getters look up the current Level at each call, while the description and
 * validity are computed once in the constructor.
 */
#include "match/models/team/coach_model.h"

#include "match/models/match_info_model.h"
#include "platform/runtime/strings.h"

#include <chrono>
#include <random>

namespace qx::CoreGame::UI::Models {

namespace {

int EffectAt(const Array<int>& effects, int level) {
    // Levels count from 1: with effects 5, 8, 12, level 2 gives 8, while levels 0 and 4 give 0.
    // The list is tested first because it may be null.
    return effects && level >= 1 && level <= effects.Length() ? effects[level - 1] : 0;
}

bool WorksInThisMatch(const Array<std::string>& matchTypes) {
    // No list means no restriction. With a list, a match that has no type does not qualify.
    if (!matchTypes || matchTypes.IsEmpty())
        return true;
    const OptionalText current = MatchInfoModel::GetInstance()->MatchBaseInfo()->MatchType();
    return current && matchTypes.Contains(*current);
}

}

CoachSkillModel::CoachSkillModel(const Ref<LuaTable>& skillData) {
    PATCHABLE_CONSTRUCTOR(skillData);
    PatchSite::Construct(*this, [&] {
        Id(skillData->Get<OptionalText>("sid"));
        Level(skillData->Get<int>("lvl"));
        // Needs the Id set above, and raises when the skill has no row.
        const Ref<LuaTable> row = DataRecord("data.CoachSkill", Id());
        const auto translated = [&](const char* key) { return Translate(row->Get<OptionalText>(key)); };
        Name(translated("t_skillName"));
        PicName(row->Get<OptionalText>("skillPic"));
        // These flags are integers in the table; any number other than 1 counts as false.
        IsRepeatedly(row->Get<int>("isRepeatedly") == 1);
        IsSuperposition(row->Get<int>("superposition") == 1);
        IsCountdown(row->Get<int>("countdown") == 1);
        effectData1 = skillData->GetInPath<Array<int>>("static.effect1");
        effectData2 = skillData->GetInPath<Array<int>>("static.effect2");
        effectData3 = skillData->GetInPath<Array<int>>("static.effect3");
        // The leading 0 only takes up placeholder 0, so that {1} to {3} stand for the effects of
        // the same number. Level and the three lists have to be set before this.
        Desc(Strings::Format(translated("t_desc").value_or(""), {0, GetEffect1(), GetEffect2(), GetEffect3()}));
        // One text holds all the lines, divided by "#": "a#b" gives two.
        speakContents = Array<std::string>(Strings::Split(translated("t_speakContent").value_or(""), "#"));
        IsValid(WorksInThisMatch(skillData->GetInPath<Array<std::string>>("static.validMatch")));
    });
}

int CoachSkillModel::GetEffect1() const {
    PATCHABLE();
    return EffectAt(effectData1, Level());
}

int CoachSkillModel::GetEffect2() const {
    PATCHABLE();
    return EffectAt(effectData2, Level());
}

int CoachSkillModel::GetEffect3() const {
    PATCHABLE();
    return EffectAt(effectData3, Level());
}

int CoachSkillModel::GetCountdown() const {
    PATCHABLE();
    if (!IsCountdown())
        return 0;
    // The third effect takes precedence and the second stands in when it is 0: effects 2 and 3 of
    // 30 and 0 give 30.
    const int countdown = GetEffect3();
    return countdown != 0 ? countdown : GetEffect2();
}

std::string CoachSkillModel::GetSpeakContent() const {
    PATCHABLE();
    if (speakContents.IsEmpty())
        return {};
    // Seeded from the clock at each call and keeping no memory of the last choice, so a line may
    // come twice in a row. Both bounds of the distribution are inclusive, hence the length minus
    // 1.
    std::mt19937_64 generator(std::chrono::steady_clock::now().time_since_epoch().count());
    return speakContents[std::uniform_int_distribution(0, speakContents.Length() - 1)(generator)];
}

CoachModel::CoachModel(const Ref<LuaTable>& coachData) : coachData(coachData) {
    PATCHABLE_CONSTRUCTOR(coachData);
    PatchSite::Construct(*this, [&] {
        // The match data has the id as a number, but the rows are looked up by text: 12 becomes
        // "12".
        Id(std::to_string(coachData->Get<int>("chid")));
        const Ref<LuaTable> row = DataRecord("data.Coach", Id());
        Name(Translate(row->Get<OptionalText>("t_name")));
        PicName(row->Get<OptionalText>("picIndex"));
        // Read with Get, not RequiredTable, because a coach may lack a skill; SkillModel then
        // stays unset.
        if (const Ref<LuaTable> skill = coachData->Get<LuaTable>("skill"))
            SkillModel(New<CoachSkillModel>(skill));
    });
}

}
