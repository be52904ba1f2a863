#pragma once

#include "match/models/team/athlete_abilities.h"
#include "match/models/team/skill_ids.h"
#include "match/models/value_change_handler.h"

namespace qx::CoreGame::UI::Models {

using IntegersByText = Dictionary<std::string, int>;

/// One athlete of a team, or just enough of one to dress a figure.
class REFLECT PATCHED Athlete final : public Object {
public:
    using GetPosStr = Delegate<OptionalText(int)>;

    /// An athlete of a team. The member table holds the cards; its name is only for patches.
    Athlete(const Ref<LuaTable>& athleteDataTable, const OptionalText& memberTableName,
            const Ref<LuaTable>& memberTable);
    /// Only the card and its figure.
    Athlete(const std::string& cid, const OptionalText& memberTableName, const Ref<LuaTable>& memberTable);
    /// Only the figure of that record of "data.CardModel".
    explicit Athlete(const std::string& modelID);
    /// The same at the default height, whatever the flag.
    Athlete(const std::string& modelID, bool flag);
    explicit Athlete(const Ref<LuaTable>& cardModelRecord);
    /// Only what is printed on the kit.
    Athlete(int number, const OptionalText& kitName);

    READ_ONLY_PROPERTY(OptionalText, Cid);
    READ_ONLY_PROPERTY(OptionalText, BaseId);
    READ_ONLY_PROPERTY(int, Number);
    /// See MatchConstants::SpecificPosNum.
    READ_ONLY_PROPERTY(int, Role);
    READ_ONLY_PROPERTY(OptionalText, Position);
    /// Counts from 1 through both teams, benches included.
    READ_ONLY_PROPERTY(int, Id);
    /// 0 to 10 for the user's team and 11 to 21 for the opponent, the keeper first; -1 on the bench.
    READ_ONLY_PROPERTY(int, OnfieldId);
    READ_ONLY_PROPERTY(OptionalText, Name);
    READ_ONLY_PROPERTY(OptionalText, PictureID);
    READ_ONLY_PROPERTY(OptionalText, DisplayName);
    READ_ONLY_PROPERTY(OptionalText, PicIndex);

    // The figure. "NormalTime" parts are those of its low-detail form.
    READ_ONLY_PROPERTY(OptionalText, ModelID);
    READ_ONLY_PROPERTY(OptionalText, HeadID);
    READ_ONLY_PROPERTY(OptionalText, HairID);
    READ_ONLY_PROPERTY(OptionalText, NormalTimeHairMeshID);
    READ_ONLY_PROPERTY(OptionalText, NormalTimeHairTextureID);
    READ_ONLY_PROPERTY(OptionalText, NormalTimeSkinID);
    READ_ONLY_PROPERTY(OptionalText, SkinID);
    READ_ONLY_PROPERTY(OptionalText, BeardID);
    STORED_PROPERTY(float, Height);
    /// The body type, 1 to 3.
    READ_ONLY_PROPERTY(int, Somatotype);
    READ_ONLY_PROPERTY(OptionalText, KitName);

    READ_ONLY_PROPERTY(Array<int>, AdeptRoles);
    READ_ONLY_PROPERTY(float, Power);
    SHARED_READ_ONLY_PROPERTY(Ref<AthleteAbilities>, Abilities);
    /// The level of each skill.
    READ_ONLY_PROPERTY(IntegersByText, Skills);
    READ_ONLY_PROPERTY(List<std::string>, AllCatcherSkills);
    READ_ONLY_PROPERTY(Ref<SkillIdSet>, MarkedSkillSet);
    READ_ONLY_PROPERTY(bool, UseLongSleeve);
    STORED_PROPERTY(bool, IsSuggestedPassTarget);
    STORED_PROPERTY(bool, HasGuideSign);

    ValueChangeHandler<bool> OnHasUncompletedConditionStateChange;
    /// Only a change calls the handler.
    PROPERTY bool HasUncompletedQuestCondition() const;
    void HasUncompletedQuestCondition(bool value);
    PROPERTY bool NeedToShowStarSign() const;

    void InitId(int id);
    void InitOnFieldId(int onFieldId);
    bool IsGK() const;
    bool IsOnFieldGoalKeeper() const;
    /// By the role, and the keeper too.
    bool IsOnFieldAthlete() const;
    /// Renews Position as well.
    void SetRole(int role);
    /// Only keepers wear long sleeves: always in snow, else half of the time.
    void SetLongSleeve(const std::string& weather);
    /// Takes "mesh_skin_texture". Parts that are left out stay as they are, but a bald mesh has no texture.
    void SetNormalTimeHairParams(const std::string& lod2HairParams);

private:
    void InitCardInfo(const Ref<LuaTable>& memberTable);
    void InitModelInfo(const Ref<LuaTable>& cardModelRecord);
    void InitSkills();
    void UpdatePosition();

    /// Stays with the variant of the simulation that was selected at its first use.
    static inline GetPosStr GetPosStrFunc;

    Ref<LuaTable> athleteDataTable;
    bool hasUncompletedQuestCondition = false;
};

}
