/*
 * Unpacks the script table of one match into typed properties, then answers questions about its
 * quest conditions. The constructor reads the plain settings first, since the weather step works
 * on a name they supply, and the presence of a key selects the training camp route or the ordinary
 * one. Later state updates, from a table or from a frame, are passed to the QuestConditions object
 * built here. That object stays null when the table holds no conditions, so the queries test for
 * it first.
 */
#include "match/models/match_base_info.h"

#include "foundation/quality/quality_manager.h"

namespace qx::CoreGame::UI::Models {

MatchBaseInfo::MatchBaseInfo(const Ref<LuaTable>& matchBaseInfoTable) {
    PATCHABLE_CONSTRUCTOR(matchBaseInfoTable);
    PatchSite::Construct(*this, [&, table = matchBaseInfoTable] {
        InitSetting(table);
        InitStartOptions(table);
        // The presence of the key decides, not its content. A training camp match skips the stage
        // flags and the locks, so its table needs no lock entries and those properties keep their
        // initial values.
        if (table->ContainsKey("trainingCampScenesInfo")) {
            InitTrainingCamp(table);
        } else {
            InitialPreviousMatchEventType(Entity::MatchEventType::PrepareToKickOff);
            InitTrainingStages(table);
            InitLocks(table);
        }
        // The outer key is tested before the dotted path is followed, so BeginTime is left alone
        // when there is no special start. "preRace" below works the same way.
        if (table->ContainsKey("specialStart"))
            BeginTime(table->GetInPath<int>("specialStart.startTime"));
        // Must follow InitSetting, which reads the Weather that this step may replace and then
        // looks up.
        InitWeather();
        InitQuest(table);
        if (table->ContainsKey("preRace"))
            PreRaceScore({{"player", table->GetInPath<int>("preRace.player")},
                          {"opponent", table->GetInPath<int>("preRace.opponent")}});
        CallForTheBallCount(table->Get<std::optional<int>>("callForTheBall").value_or(0));
        IsGuideMatchUnlocked(HasValue(table, "isGuideMatchUnlocked", 1));
    });
}

void MatchBaseInfo::InitSetting(const Ref<LuaTable>& table) {
    PATCHABLE(table);
    AllowManualOperation(table->Get<int>("allowManualOperation"));
    IsReplay(table->Get<bool>("isReplay"));
    // Each row pairs a table key with the property that receives it, so a new plain setting needs
    // just one more row in the list of its type.
    ReadProperties<int>(*this, table,
                        {
                            {"grassTechLvl", &MatchBaseInfo::GrassTechLvl},
                            {"weatherTechLvl", &MatchBaseInfo::WeatherTechLvl},
                            {"home", &MatchBaseInfo::Home},
                            {"matchTime", &MatchBaseInfo::MatchTime},
                            {"pitchPattern", &MatchBaseInfo::PitchPattern},
                            {"spectatorsType", &MatchBaseInfo::SpectatorsType},
                            {"randSeed", &MatchBaseInfo::RandSeed},
                        });
    ReadProperties<OptionalText>(*this, table,
                                 {
                                     {"grassTech", &MatchBaseInfo::GrassTech},
                                     {"weatherTech", &MatchBaseInfo::WeatherTech},
                                     {"playerBuff", &MatchBaseInfo::PlayerBuff},
                                     {"opponentBuff", &MatchBaseInfo::OpponentBuff},
                                     {"matchType", &MatchBaseInfo::MatchType},
                                     {"stadiumName", &MatchBaseInfo::StadiumName},
                                     {"matchTypeDesc", &MatchBaseInfo::MatchTypeDesc},
                                     {"tid", &MatchBaseInfo::Tid},
                                     {"tips", &MatchBaseInfo::Tips},
                                     {"kickoffTime", &MatchBaseInfo::KickoffTime},
                                     {"weather", &MatchBaseInfo::Weather},
                                 });
}

void MatchBaseInfo::InitStartOptions(const Ref<LuaTable>& table) {
    PATCHABLE(table);
    IsAuto(HasValue(table, "isAuto", 1));
    // Compared with 2, unlike isAuto above, which is compared with 1.
    IsAccelerate(HasValue(table, "isAccelerate", 2));
    TimeType(static_cast<KickOffTimeType>(table->Get<std::optional<int>>("timeType").value_or(0)));
    PlayerGoalIfShootOnGoal(table->ContainsKey("goalIfShootOnGoalCondition"));
    // The probability is looked up only when its table exists; otherwise it is 1.
    MinGoalProbability(
        PlayerGoalIfShootOnGoal() ? table->GetInPath<float>("goalIfShootOnGoalCondition.minGoalProbability") : 1);
}

void MatchBaseInfo::InitTrainingCamp(const Ref<LuaTable>& table) {
    PATCHABLE(table);
    // The ordinary route sets its own starting event type in the constructor, so each match gets
    // exactly one of the two.
    InitialPreviousMatchEventType(Entity::MatchEventType::TrainingCampPrepareToKickOff);
    IsTrainingCampMatch(true);
    TrainingCampScenesCount(RequiredTable(table, "trainingCampScenesInfo")->Length());
    TrainingCampHasReward(table->Get<bool>("trainingCampHasReward"));
    TrainingBaseTableName(table->Get<OptionalText>("trainingBaseTableName"));
}

void MatchBaseInfo::InitTrainingStages(const Ref<LuaTable>& table) {
    PATCHABLE(table);
    IsDribbleTraining(table->Get<int>("isDribbleTraining") == 1);
    IsDefenseTraining(table->Get<int>("isDefenseTraining") == 1);
    // The key and the property order their words differently, so a search for one will not find
    // the other.
    IsSkillButtonZoneTraining(HasValue(table, "isSkillZoneButtonTraining", 1));
    IsDribbleUnlocked(table->Get<int>("isDribbleUnlocked") == 1);
    IsDefenseUnlocked(table->Get<int>("isDefenseUnlocked") == 1);
}

// Walks a table of rows, each with a key and the two setters it feeds, so another lock needs only
// another row. The data says "locked" and the properties say "unlocked", so the meaning is turned
// round on the way.
void MatchBaseInfo::InitLocks(const Ref<LuaTable>& table) {
    PATCHABLE(table);
    using Self = MatchBaseInfo;
    static constexpr struct {
        const char* key;
        void (Self::*setUnlocked)(bool);
        void (Self::*setDescKey)(OptionalText);
    } locks[] = {
        {"isAccelerationLocked", &Self::IsAccelerationUnlocked, &Self::AccelerationUnlockedDescKey},
        {"isAutoMatchLocked", &Self::IsAutoMatchUnlocked, &Self::AutoMatchUnlockedDescKey},
        {"isChangeAthleteLocked", &Self::IsChangeAthleteUnlocked, &Self::ChangeAthleteUnlockedDescKey},
        {"isGiveUpMatchLocked", &Self::IsGiveUpMatchUnlocked, &Self::GiveUpMatchUnlockedDescKey},
        {"isSkipMatchLocked", &Self::IsSkipMatchUnlocked, &Self::SkipMatchUnlockedDescKey},
        {"isTacticsLocked", &Self::IsTacticsUnlocked, &Self::TacticsUnlockedDescKey},
    };
    for (const auto& [key, setUnlocked, setDescKey] : locks) {
        // Unlocked means a "val" of 0: a lock with "val" 1 stores false. The description key is
        // stored in both cases.
        const Ref<LuaTable> lock = RequiredTable(table, key);
        (this->*setUnlocked)(lock->Get<int>("val") == 0);
        (this->*setDescKey)(lock->Get<OptionalText>("desc"));
    }
    // This table is optional, unlike the locks above, and comes from the key "kips"; the text
    // under "tips" is a separate setting that InitSetting reads. Its flags are compared with 0,
    // not with 1.
    if (const Ref<LuaTable> tips = table->Get<LuaTable>("kips")) {
        NeedShowAccelerateTip(HasValue(tips, "needShowAccelerateTip", 0));
        NeedShowSkipTip(HasValue(tips, "needShowSkipTip", 0));
        NeedShowChangeTip(HasValue(tips, "needShowChangeTip", 0));
    }
}

void MatchBaseInfo::InitWeather() {
    PATCHABLE();
    // At the low quality level snow becomes "SummerSunny" and rain becomes "SummerSunSet"; other
    // weathers stay. The name is replaced before the WeatherConfig is built, so Weather and
    // WeatherInfo agree.
    if (QualityManager::GetLevel() == static_cast<int>(MatchConstants::QualityLevel::Low)) {
        if (Weather() == "Snow")
            Weather("SummerSunny");
        else if (Weather() == "Rain")
            Weather("SummerSunSet");
    }
    WeatherInfo(New<WeatherConfig>(Weather()));
}

void MatchBaseInfo::InitQuest(const Ref<LuaTable>& table) {
    PATCHABLE(table);
    const Ref<LuaTable> conditions = table->Get<LuaTable>("questConditions");
    // Without conditions the object stays null, and the two flags below are not read either.
    if (!conditions)
        return;
    // The Models:: prefix is needed because inside this class the plain name finds the property,
    // which hides the type.
    QuestConditions(New<Models::QuestConditions>(conditions));
    IsShowClearConditionOnly(HasValue(table, "questConditionState", 1));
    IsAccuratePass(HasValue(table, "isAccuratePass", 1));
}

void MatchBaseInfo::UpdateQuestConditionsState(const Ref<LuaTable>& questConditionsStateTable) {
    PATCHABLE(questConditionsStateTable);
    // A state that arrives for a match without conditions is dropped silently. The overload for
    // frames does the same.
    if (HasQuestConditions())
        QuestConditions()->UpdateState(questConditionsStateTable);
}

void MatchBaseInfo::UpdateQuestConditionsState(const ActionLayer::QuestConditionsFrame& frame) {
    PATCHABLE(frame);
    if (HasQuestConditions())
        QuestConditions()->UpdateState(frame);
}

bool MatchBaseInfo::HasQuestConditions() const {
    PATCHABLE();
    return QuestConditions() != nullptr;
}

bool MatchBaseInfo::HasEndCondition() const {
    PATCHABLE();
    // The order of the tests matters, since each makes the next call possible: conditions must
    // exist before the stage-clear one is sought, and that one before its type is read. A
    // stage-clear condition of type Win gives false, as does having none.
    return HasQuestConditions() && QuestConditions()->HasStageClearCondition() &&
           QuestConditions()->GetStageClearCondition()->Type() != MatchConstants::QuestConditionType::Win;
}

// One athlete condition is enough, and the search stops there. A match without conditions gives
// false.
bool MatchBaseInfo::HasAthleteQuestConditions() const {
    PATCHABLE();
    if (HasQuestConditions())
        for (const Ref<QuestCondition>& condition : QuestConditions()->Conditions())
            if (condition->IsAthleteCondition())
                return true;
    return false;
}

// Asks about one given athlete, where HasAthleteQuestConditions asks whether a condition concerns
// athletes at all. The decision lies with each condition's IsTargetAthlete, and the first match
// ends the search.
bool MatchBaseInfo::IsTargetedByQuestConditions(const Ref<Athlete>& athlete) const {
    PATCHABLE(athlete);
    if (HasQuestConditions())
        for (const Ref<QuestCondition>& condition : QuestConditions()->Conditions())
            if (condition->IsTargetAthlete(athlete))
                return true;
    return false;
}

}
