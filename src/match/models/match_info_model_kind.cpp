/*
 * Answers questions about what kind of match this is and how to present it, mostly by passing on
 * values of the base info. The start and settle types are worked out from the match type, the
 * quest conditions and, for the start, the quality level. Nothing is cached, so an answer follows
 * the current model, but the model must have been built, as the base info is used without a check.
 */
#include "match/models/match_info_model.h"

#include "foundation/language/language_converter.h"
#include "foundation/quality/quality_manager.h"
#include "match/host/clock/time_line.h"

namespace qx::CoreGame::UI::Models {

using MatchConstants::MatchType;

MatchConstants::MatchStartType MatchInfoModel::GetMatchStartType() const {
    PATCHABLE();
    using enum MatchConstants::MatchStartType;
    // The order of the tests decides. A stage with an end condition shows its conditions even on a
    // low quality level or in the training camp, where other matches, global challenges aside,
    // show nothing.
    if (HasEndCondition() || MatchBaseInfo()->MatchType() == MatchType::GLOBALCHALLENGE)
        return ConditionsShow;
    if (QualityManager::GetLevel() == static_cast<int>(MatchConstants::QualityLevel::Low) || IsTrainingCampMatch())
        return None;
    // Reached only without an end condition, so MatchInfo is for quest stages that are cleared by
    // winning.
    return HasQuestConditions() ? MatchInfo : TeamsInfo;
}

MatchConstants::MatchSettleType MatchInfoModel::GetMatchSettleType() const {
    PATCHABLE();
    using enum MatchConstants::MatchSettleType;
    // Both tests are needed: a match of another type that carries quest conditions still settles
    // by the plain score, as does a QUEST match without any.
    if (!HasQuestConditions() || MatchBaseInfo()->MatchType() != MatchType::QUEST)
        return MatchScore;
    return HasEndCondition() ? QuestConditions : QuestMatchScore;
}

OptionalText MatchInfoModel::GetMatchTypeName() const {
    PATCHABLE();
    const OptionalText key = MatchBaseInfo()->MatchTypeDesc();
    // A description without a key falls back to the general text under "matchCourtName".
    return IsEmpty(key) ? LanguageConverter::GetLangValue("matchCourtName") : Translate(key);
}

bool MatchInfoModel::IsUseWeatherGrassTech() const {
    PATCHABLE();
    return MatchBaseInfo()->MatchType() != MatchType::QUEST;
}

bool MatchInfoModel::IsFriendMatch() const {
    PATCHABLE();
    return MatchBaseInfo()->MatchType() == MatchType::FRIEND;
}

bool MatchInfoModel::IsReplay() const {
    PATCHABLE();
    return MatchBaseInfo()->IsReplay();
}

bool MatchInfoModel::IsCostSweepCupon() const {
    PATCHABLE();
    // Either one is enough to rule out the cost: a friend match that is not a replay gives false,
    // and so does a replay of any other type.
    return !IsFriendMatch() && !IsReplay();
}

bool MatchInfoModel::IsTrainingCampMatch() const {
    PATCHABLE();
    return MatchBaseInfo()->IsTrainingCampMatch();
}

bool MatchInfoModel::IsNewPassTrainingMatch() const {
    PATCHABLE();
    // The table name alone does not decide; outside the training camp the answer is false whatever
    // the name.
    return IsTrainingCampMatch() && MatchBaseInfo()->TrainingBaseTableName() == "NewTrainingBase";
}

bool MatchInfoModel::HasQuestConditions() const {
    PATCHABLE();
    return MatchBaseInfo()->HasQuestConditions();
}

bool MatchInfoModel::HasEndCondition() const {
    PATCHABLE();
    return MatchBaseInfo()->HasEndCondition();
}

bool MatchInfoModel::IsDisableSkipFunction() const {
    PATCHABLE();
    return HasEndCondition();
}

bool MatchInfoModel::IsPlayDeadBallAnimation() const {
    PATCHABLE();
    // Exists comes first because GetInstance may be called only when there is a clock already.
    if (TimeLine::Exists() && TimeLine::GetInstance()->IsInFastForward())
        return false;
    return !IsAuto();
}

int MatchInfoModel::GetMatchBeginTime() const {
    PATCHABLE();
    return MatchBaseInfo()->BeginTime();
}

bool MatchInfoModel::NoNeedSimulateHighlightInfo() const {
    PATCHABLE();
    // A begin time of 0 gives true. From 1 on, play starts partway into the match and the answer
    // is false.
    return GetMatchBeginTime() < 1;
}

OptionalText MatchInfoModel::GetStadiumName() const {
    PATCHABLE();
    return MatchBaseInfo()->StadiumName();
}

OptionalText MatchInfoModel::GetKickoffTime() const {
    PATCHABLE();
    return MatchBaseInfo()->KickoffTime();
}

int MatchInfoModel::CallForTheBallCount() const {
    PATCHABLE();
    return MatchBaseInfo()->CallForTheBallCount();
}

bool MatchInfoModel::IsTrainingDribbleStage() const {
    PATCHABLE();
    return MatchBaseInfo()->IsDribbleTraining();
}

bool MatchInfoModel::IsTrainingDefenseStage() const {
    PATCHABLE();
    return MatchBaseInfo()->IsDefenseTraining();
}

bool MatchInfoModel::IsTrainingSkillButtonZoneStage() const {
    PATCHABLE();
    return MatchBaseInfo()->IsSkillButtonZoneTraining();
}

bool MatchInfoModel::IsManualDribbleUnlocked() const {
    PATCHABLE();
    return MatchBaseInfo()->IsDribbleUnlocked();
}

bool MatchInfoModel::IsManualDefenseUnlocked() const {
    PATCHABLE();
    return MatchBaseInfo()->IsDefenseUnlocked();
}

Dictionary<std::string, std::string> MatchInfoModel::GetTeamNameAndCourtAudios() const {
    PATCHABLE();
    // Maps each placeholder to the name of its audio. Both courts share "courtName", while each
    // team has its own entry.
    return {{"homeTeam", "homeTeam"}, {"homeCourt", "courtName"}, {"awayTeam", "awayTeam"}, {"awayCourt", "courtName"}};
}

}
