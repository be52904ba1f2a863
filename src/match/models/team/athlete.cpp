/*
 * Fills an athlete from as much data as the caller has: team data with card, figure and skills, or
 * only a card, a figure or a kit print. The steps depend on each other: the Cid finds the card,
 * the card gives the ModelID, and that finds the figure record. Position is derived from Role
 * through a script function that all athletes share.
 */
#include "match/models/team/athlete.h"

#include "match/host/match_loader.h"
#include "match/models/team/roles.h"
#include "platform/engine/maths/random.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/threads/threads.h"

namespace qx::CoreGame::UI::Models {

namespace {

Ref<LuaTable> AIUtils() {
    return MatchLoader::GetCoreVesperTable("emulator.AIUtils");
}

Ref<LuaTable> CardModel(const OptionalText& modelID) {
    return DataRecord("data.CardModel", modelID);
}

/// Adds the first catcher skill that stands for the skill, unless its base is there already.
void AddCatcherSkill(const List<std::string>& found, const std::string& skillId, const Array<std::string>& catcherIds) {
    // A variant counts under its base skill, and an id too short to have a base raises instead of
    // being skipped.
    const OptionalText baseId = BaseSkillId(skillId);
    if (!baseId)
        throw ArgumentOutOfRangeException("The skill id \"" + skillId + "\" is shorter than three characters.");
    if (found.Contains(*baseId))
        return;
    // The order of catcherIds decides, not whether the match is exact. For a variant whose base is
    // listed before it, the base is added and the variant is not.
    for (const std::string& catcherId : catcherIds)
        if ((catcherId == skillId || catcherId == baseId) && !found.Contains(catcherId))
            return found.Add(catcherId);
}

}

Athlete::Athlete(const Ref<LuaTable>& athleteDataTable, const OptionalText& memberTableName,
                 const Ref<LuaTable>& memberTable)
    : athleteDataTable(athleteDataTable) {
    PATCHABLE_CONSTRUCTOR(athleteDataTable, memberTableName, memberTable);
    PatchSite::Construct(*this, [&] {
        Cid(athleteDataTable->Get<OptionalText>("cid"));
        BaseId(athleteDataTable->Get<OptionalText>("baseId"));
        Number(athleteDataTable->Get<int>("number"));
        Role(athleteDataTable->Get<int>("role"));
        Abilities(New<AthleteAbilities>(RequiredTable(athleteDataTable, "abilities")));
        Power(athleteDataTable->Get<float>("power"));
        // Needs Cid, which is the key of the card, and sets the ModelID that the next step looks
        // up.
        InitCardInfo(memberTable);
        InitModelInfo(CardModel(ModelID()));
        AdeptRoles(RequiredTable(athleteDataTable, "adeptRole")->Cast<Array<int>>());
        // Reads the stored athleteDataTable, which no other constructor sets.
        InitSkills();
        MarkedSkillSet(New<SkillIdSet>());
        // Has to follow Role, from which the position is computed.
        UpdatePosition();
    });
}

Athlete::Athlete(const std::string& cid, const OptionalText& memberTableName, const Ref<LuaTable>& memberTable) {
    PATCHABLE_CONSTRUCTOR(cid, memberTableName, memberTable);
    PatchSite::Construct(*this, [&] {
        Cid(cid);
        InitCardInfo(memberTable);
        InitModelInfo(CardModel(ModelID()));
    });
}

Athlete::Athlete(const std::string& modelID) {
    PATCHABLE_CONSTRUCTOR(modelID);
    // Only the record's fields are filled; ModelID itself stays unset.
    PatchSite::Construct(*this, [&] { InitModelInfo(CardModel(modelID)); });
}

Athlete::Athlete(const std::string& modelID, bool flag) {
    PATCHABLE_CONSTRUCTOR(modelID, flag);
    PatchSite::Construct(*this, [&] {
        InitModelInfo(CardModel(modelID));
        // Has to come after InitModelInfo, which would otherwise overwrite it with the record's
        // height. The record still needs a height, since it is read first.
        Height(MatchConstants::DefaultModelInfo::HEIGHT);
    });
}

Athlete::Athlete(const Ref<LuaTable>& cardModelRecord) {
    PATCHABLE_CONSTRUCTOR(cardModelRecord);
    PatchSite::Construct(*this, [&] { InitModelInfo(cardModelRecord); });
}

Athlete::Athlete(int number, const OptionalText& kitName) {
    PATCHABLE_CONSTRUCTOR(number, kitName);
    PatchSite::Construct(*this, [&] {
        Number(number);
        KitName(kitName);
    });
}

void Athlete::InitCardInfo(const Ref<LuaTable>& memberTable) {
    PATCHABLE(memberTable);
    const Ref<LuaTable> card = RequiredTable(memberTable, Cid());
    Name(card->Get<OptionalText>("name"));
    PicIndex(card->Get<OptionalText>("picIndex"));
    // The fallback makes sure that the figure lookup after this has a key.
    ModelID(card->Get<OptionalText>("modelID").value_or("Tovik"));
    DisplayName(Translate(card->Get<OptionalText>("t_name")));
    const auto pictureID = card->Get<OptionalText>("pictureID");
    // A card without its own picture uses the Cid as the picture's id.
    PictureID(pictureID ? pictureID : Cid());
}

void Athlete::InitModelInfo(const Ref<LuaTable>& cardModelRecord) {
    PATCHABLE(cardModelRecord);
    HeadID(cardModelRecord->Get<OptionalText>("headID"));
    HairID(cardModelRecord->Get<OptionalText>("newHairID"));
    SkinID(cardModelRecord->Get<OptionalText>("skinID"));
    BeardID(cardModelRecord->Get<OptionalText>("beardID"));
    Height(cardModelRecord->Get<float>("height"));
    // Values outside the range move to the nearest end: 0 becomes 1 and 5 becomes 3.
    Somatotype(std::clamp(cardModelRecord->Get<int>("somatotype"), 1, 3));
    KitName(cardModelRecord->Get<OptionalText>("kitName"));
    SetNormalTimeHairParams(cardModelRecord->Get<std::string>("lod2hair"));
}

void Athlete::InitSkills() {
    PATCHABLE();
    // Both containers are created before the loop, which fills them in place through their
    // getters.
    Skills(IntegersByText());
    AllCatcherSkills(List<std::string>());
    const auto catcherIds = AIUtils()->Get<Array<std::string>>("CatcherSkillIds");
    RequiredTable(athleteDataTable, "skills")->ForEach<std::string, int>([&](const std::string& skillId, int level) {
        // Each skill keeps its level here, whether or not it yields a catcher skill below.
        Skills().Set(skillId, level);
        AddCatcherSkill(AllCatcherSkills(), skillId, catcherIds);
    });
}

void Athlete::UpdatePosition() {
    PATCHABLE();
    // The function is static, so the first athlete that needs it looks it up for all. The release
    // is registered only after a successful lookup and drops the script function at shutdown.
    if (!GetPosStrFunc) {
        GetPosStrFunc = AIUtils()->Get<GetPosStr>("getPosStr");
        if (GetPosStrFunc)
            Shutdown::At(Shutdown::Stage::ReleaseObjects, [] { GetPosStrFunc = nullptr; });
    }
    Position(GetPosStrFunc(Role()));
}

bool Athlete::HasUncompletedQuestCondition() const {
    PATCHABLE();
    return hasUncompletedQuestCondition;
}

void Athlete::HasUncompletedQuestCondition(bool value) {
    PATCHABLE(value);
    // The exchange stores the new value before comparing, so a handler that reads the property
    // already sees it. Setting the same value again raises nothing.
    if (std::exchange(hasUncompletedQuestCondition, value) != value)
        OnHasUncompletedConditionStateChange.Raise(value);
}

bool Athlete::NeedToShowStarSign() const {
    PATCHABLE();
    return HasUncompletedQuestCondition();
}

void Athlete::InitId(int id) {
    PATCHABLE(id);
    Id(id);
}

void Athlete::InitOnFieldId(int onFieldId) {
    PATCHABLE(onFieldId);
    OnfieldId(onFieldId);
}

bool Athlete::IsGK() const {
    PATCHABLE();
    return IsKeeperRole(Role());
}

bool Athlete::IsOnFieldGoalKeeper() const {
    PATCHABLE();
    // The same test as IsGK: only the role counts, and OnfieldId is not consulted.
    return IsKeeperRole(Role());
}

bool Athlete::IsOnFieldAthlete() const {
    PATCHABLE();
    return IsOnFieldRole(Role());
}

void Athlete::SetRole(int role) {
    PATCHABLE(role);
    Role(role);
    // Position does not follow Role by itself. The sleeves are not decided again here, although
    // SetLongSleeve depends on the role too.
    UpdatePosition();
}

void Athlete::SetLongSleeve(const std::string& weather) {
    PATCHABLE(weather);
    // A random number is drawn only for a keeper in weather other than snow. Each call draws
    // again, so repeated calls can change the sleeves.
    UseLongSleeve(IsGK() && (weather == "Snow" || Engine::Random::value() > 0.5f));
}

void Athlete::SetNormalTimeHairParams(const std::string& lod2HairParams) {
    PATCHABLE(lod2HairParams);
    if (lod2HairParams.empty())
        return;
    // "a_b_c" gives mesh a, skin b and texture c; "a_b" leaves the texture as it was.
    const std::vector<std::string> parts = Strings::Split(lod2HairParams, "_");
    NormalTimeHairMeshID(parts[0]);
    if (parts.size() > 1)
        NormalTimeSkinID(parts[1]);
    // Tested before the number of parts, so such a mesh loses its texture even when a third part
    // names one.
    if (Strings::Contains(parts[0], "Blad"))
        NormalTimeHairTextureID(std::nullopt);
    else if (parts.size() > 2)
        NormalTimeHairTextureID(parts[2]);
}

}
