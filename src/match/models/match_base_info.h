#pragma once

#include "match/models/dressing/weather_config.h"
#include "match/models/quests/quest_conditions.h"
#include "match_records.h"

namespace qx::CoreGame::UI::Models {

enum class REFLECT KickOffTimeType { Afternoon, Night, Midnight };

/// The settings of a match that are not about a team, from the description's "baseInfo". Only the states of the quest
/// conditions ever change.
class REFLECT WRAPPED PATCHED MatchBaseInfo final : public Object {
public:
    explicit MatchBaseInfo(const Ref<LuaTable>& matchBaseInfoTable);

    READ_ONLY_PROPERTY(int, AllowManualOperation);
    READ_ONLY_PROPERTY(bool, IsReplay);
    READ_ONLY_PROPERTY(OptionalText, GrassTech);
    READ_ONLY_PROPERTY(int, GrassTechLvl);
    READ_ONLY_PROPERTY(OptionalText, WeatherTech);
    READ_ONLY_PROPERTY(int, WeatherTechLvl);
    READ_ONLY_PROPERTY(OptionalText, PlayerBuff);
    READ_ONLY_PROPERTY(OptionalText, OpponentBuff);
    /// The venue. MatchInfoModel says how each of its rules reads it.
    READ_ONLY_PROPERTY(int, Home);
    /// A MatchConstants::MatchTime.
    READ_ONLY_PROPERTY(int, MatchTime);
    READ_ONLY_PROPERTY(OptionalText, MatchType);
    READ_ONLY_PROPERTY(int, PitchPattern);
    READ_ONLY_PROPERTY(int, SpectatorsType);
    /// None outside quest stages.
    SHARED_READ_ONLY_PROPERTY(Ref<Models::QuestConditions>, QuestConditions);
    READ_ONLY_PROPERTY(int, RandSeed);
    READ_ONLY_PROPERTY(OptionalText, StadiumName);
    /// A translation key.
    READ_ONLY_PROPERTY(OptionalText, MatchTypeDesc);
    READ_ONLY_PROPERTY(OptionalText, Tid);
    READ_ONLY_PROPERTY(OptionalText, Tips);
    READ_ONLY_PROPERTY(OptionalText, KickoffTime);
    /// A weak device gets neither snow nor rain.
    READ_ONLY_PROPERTY(OptionalText, Weather);

    // Training stages, unlocked functions and tips: all off in the training camp.
    READ_ONLY_PROPERTY(bool, IsDribbleTraining);
    READ_ONLY_PROPERTY(bool, IsDefenseTraining);
    READ_ONLY_PROPERTY(bool, IsSkillButtonZoneTraining);
    READ_ONLY_PROPERTY(bool, IsDribbleUnlocked);
    READ_ONLY_PROPERTY(bool, IsDefenseUnlocked);
    READ_ONLY_PROPERTY(bool, IsAccelerationUnlocked);
    READ_ONLY_PROPERTY(bool, IsAutoMatchUnlocked);
    READ_ONLY_PROPERTY(bool, IsChangeAthleteUnlocked);
    READ_ONLY_PROPERTY(bool, IsGiveUpMatchUnlocked);
    READ_ONLY_PROPERTY(bool, IsSkipMatchUnlocked);
    READ_ONLY_PROPERTY(bool, IsTacticsUnlocked);
    READ_ONLY_PROPERTY(bool, NeedShowAccelerateTip);
    READ_ONLY_PROPERTY(bool, NeedShowSkipTip);
    READ_ONLY_PROPERTY(bool, NeedShowChangeTip);
    // The keys of the texts that explain a locked function.
    READ_ONLY_PROPERTY(OptionalText, AccelerationUnlockedDescKey);
    READ_ONLY_PROPERTY(OptionalText, AutoMatchUnlockedDescKey);
    READ_ONLY_PROPERTY(OptionalText, ChangeAthleteUnlockedDescKey);
    READ_ONLY_PROPERTY(OptionalText, GiveUpMatchUnlockedDescKey);
    READ_ONLY_PROPERTY(OptionalText, SkipMatchUnlockedDescKey);
    READ_ONLY_PROPERTY(OptionalText, TacticsUnlockedDescKey);

    READ_ONLY_PROPERTY(KickOffTimeType, TimeType);
    READ_ONLY_PROPERTY(Entity::MatchEventType, InitialPreviousMatchEventType);
    READ_ONLY_PROPERTY(bool, IsTrainingCampMatch);
    READ_ONLY_PROPERTY(int, TrainingCampScenesCount);
    READ_ONLY_PROPERTY(bool, TrainingCampHasReward);
    READ_ONLY_PROPERTY(OptionalText, TrainingBaseTableName);
    READ_ONLY_PROPERTY(Ref<WeatherConfig>, WeatherInfo);
    /// The goals of "player" and "opponent" in the first leg; none for a single match.
    READ_ONLY_PROPERTY(IntegersByText, PreRaceScore);
    READ_ONLY_PROPERTY(bool, PlayerGoalIfShootOnGoal);
    READ_ONLY_PROPERTY(float, MinGoalProbability);
    READ_ONLY_PROPERTY(bool, IsAuto);
    READ_ONLY_PROPERTY(bool, IsAccelerate);
    READ_ONLY_PROPERTY(int, CallForTheBallCount);
    /// The match time at which play begins.
    READ_ONLY_PROPERTY(int, BeginTime);
    READ_ONLY_PROPERTY(bool, IsGuideMatchUnlocked);
    READ_ONLY_PROPERTY(bool, IsShowClearConditionOnly);
    READ_ONLY_PROPERTY(bool, IsAccuratePass);

    /// Without quest conditions, these two do nothing.
    void UpdateQuestConditionsState(const Ref<LuaTable>& questConditionsStateTable);
    void UpdateQuestConditionsState(const ActionLayer::QuestConditionsFrame& frame);
    bool HasQuestConditions() const;
    /// Whether the stage is cleared by something other than winning.
    bool HasEndCondition() const;
    bool HasAthleteQuestConditions() const;
    bool IsTargetedByQuestConditions(const Ref<Athlete>& athlete) const;

private:
    void InitSetting(const Ref<LuaTable>& table);
    void InitStartOptions(const Ref<LuaTable>& table);
    void InitTrainingCamp(const Ref<LuaTable>& table);
    void InitTrainingStages(const Ref<LuaTable>& table);
    void InitLocks(const Ref<LuaTable>& table);
    void InitWeather();
    void InitQuest(const Ref<LuaTable>& table);
};

}
