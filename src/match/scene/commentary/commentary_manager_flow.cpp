/*
 * Turns match key frames and the pre-match opening into commentary lines and crowd reactions.
 * OnMatchEvent remembers the former and the present event type, picks a handler by the present one
 * and stores the frame's stage last, so the handlers work with the stage that was valid before the
 * frame. The handlers choose a scene name from the stage, the score, the weather or chance and
 * hand it to Say, while Crowd forwards reactions to the audience audio. Score, kick-off time and
 * weather are read from the MatchInfoModel when needed, with fallbacks if it is absent. OnOpening
 * is a separate entry that speaks its lines in a fixed order.
 */
#include "foundation/logging/log.h"
#include "match/animation/maths/random.h"
#include "match/animation/team/team_state_manager.h"
#include "match/host/hub/game_hub.h"
#include "match/models/match_info_model.h"
#include "match/scene/audio/audience_audio_manager.h"
#include "match/scene/commentary/commentary_manager.h"
#include "platform/runtime/json.h"

#include <cmath>

namespace qx {

using CoreGame::UI::Models::KickOffTimeType;
using CoreGame::UI::Models::MatchInfoModel;
using Entity::MatchEventType;
using Entity::MatchStage;
using MathUtils::Random;

namespace {

constexpr const char* startMatch = "START_MATCH";
constexpr const char* enterMatch = "ENTER_MATCH";

// Takes a pointer to a member function without arguments, so a caller names the reaction and need
// not check for the manager itself. Without an audience manager the reaction is dropped.
void Crowd(void (AudienceAudioManager::*reaction)()) {
    if (const Ref<AudienceAudioManager> crowd = AudienceAudioManager::GetInstance())
        (crowd.operator->()->*reaction)();
}

/// The user's goals and the opponent's, as the model has them now.
std::pair<int, int> Score() {
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    // A missing model counts as 0-0, which the callers treat as a draw and not as being behind.
    return model ? std::pair(model->PlayerScore(), model->OpponentScore()) : std::pair(0, 0);
}

// The result may be null, so callers test it before use.
Ref<CoreGame::UI::Models::MatchBaseInfo> BaseInfo() {
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    return model ? model->MatchBaseInfo() : nullptr;
}

std::string Weather() {
    const Ref<CoreGame::UI::Models::MatchBaseInfo> info = BaseInfo();
    return info ? info->Weather().value_or("") : "";
}

bool IsBallOwnerByPlayer() {
    const Ref<GameHub> hub = GameHub::GetInstance();
    return hub && hub->isBallOwnerByPlayer;
}

/// The two sides' goals with the shoot-out's, from the statistics of the last key frame; none when a member is
/// missing.
std::optional<std::pair<int, int>> ShootOutTotals(const std::string& statistics) {
    // Parsing and the conversions may throw on malformed text. The catch below turns that into a
    // warning and an empty result, so bad statistics cost one line of commentary and do not break
    // the match flow.
    try {
        const Json::Map sides = Json::Parse(statistics).As<Json::Map>();
        // Gives one side's total, or nothing when the side is absent, is not a map, or lacks
        // either number. Each step tests the pointer or map of the step before.
        const auto total = [&](const char* side) -> std::optional<int> {
            const Value* found = sides ? sides.Find(side) : nullptr;
            const Json::Map numbers = found && found->Is<Json::Map>() ? found->As<Json::Map>() : nullptr;
            const Value* score = numbers ? numbers.Find("score") : nullptr;
            const Value* penalties = numbers ? numbers.Find("penaltyScore") : nullptr;
            if (!score || !penalties || !score->IsNumber() || !penalties->IsNumber())
                return std::nullopt;
            // Goals and shoot-out goals are added up: a score of 1 with a penaltyScore of 4 gives
            // 5, against 1 and 3 giving 4, so the pair is (5, 4).
            return Truncate<int>(score->AsNumber() + penalties->AsNumber());
        };
        const std::optional<int> player = total("player");
        const std::optional<int> opponent = total("opponent");
        if (player && opponent)
            return std::pair(*player, *opponent);
    } catch (const std::exception& error) {
        Log::Warning("The match statistics cannot be read: {}", error.what());
        return std::nullopt;
    }
    // Reached when the text was readable but at least one side gave no total.
    Log::Warning("The match statistics lack a side's score or shoot-out score");
    return std::nullopt;
}

}

void CommentaryManager::OnMatchEvent(const Entity::MatchKeyFrame& keyFrame) {
    // The old type must be saved before it is overwritten. OnPlayerEvent and Pass also read
    // lastEventType: once play is on, it names the set piece that play restarted from.
    lastEventType = nowEventType;
    nowEventType = keyFrame.MatchEvent();
    // A key frame without match info is handled with a default MatchInfo, whose foul type and
    // stage are then used below.
    const Entity::MatchInfo info = keyFrame.MatchInfo().value_or(Entity::MatchInfo());
    switch (nowEventType) {
    // This kick-off event first closes the stage that has just ended. The opening line of the new
    // stage waits for the NormalPlayOn that follows.
    case MatchEventType::NontimedKickOff:
        StageEnd();
        break;
    case MatchEventType::NormalPlayOn:
        // The event before tells which kick-off this is: a timed one continues the game, a
        // non-timed one starts a stage.
        if (lastEventType == MatchEventType::TimedKickOff)
            ContinueGame();
        else if (lastEventType == MatchEventType::NontimedKickOff)
            NontimedKickOff();
        // Consecutive NormalPlayOn frames make the crowd react once, at the first of them.
        if (lastEventType != MatchEventType::NormalPlayOn)
            Crowd(&AudienceAudioManager::OnNormalPlayOn);
        break;
    case MatchEventType::PenaltyKick:
        PenaltyGet();
        break;
    case MatchEventType::CenterDirectFreeKick:
        CenterDirectFreeKickGet();
        break;
    case MatchEventType::WingDirectFreeKick:
        WingDirectFreeKickGet();
        break;
    case MatchEventType::IndirectFreeKick:
        IndirectFreeKickGet(info.FoulType());
        break;
    case MatchEventType::Substitution:
        Substitute();
        break;
    case MatchEventType::ThrowIn:
        ThrowInGet();
        break;
    case MatchEventType::GoalKick:
        GoalKickGet();
        break;
    case MatchEventType::CornerKick:
        CornerGet();
        break;
    case MatchEventType::PenaltyShootOut:
        Crowd(&AudienceAudioManager::OnStageStart);
        break;
    case MatchEventType::GameOver:
        // The closing lines are left out when the model has an end condition. Without a model they
        // are spoken, with the score taken as 0-0.
        if (const Ref<MatchInfoModel> model = MatchInfoModel::Built(); !model || !model->HasEndCondition()) {
            // The closing lines go out in this order: end of play, result, comment on the result,
            // summary, farewell. They rely on currentStage still being the stage in which the
            // match was decided.
            EndMatch();
            Result();
            ResultComment(keyFrame.MatchStatsJson().value_or(""));
            Summary();
            Farewell();
        }
        break;
    default:
        break;
    }
    // Stored after the switch on purpose of order: StageEnd needs the finished stage, and
    // NontimedKickOff, called one event later, needs the new one. For example, a kick-off frame
    // for SecondHalf first speaks the end of FirstHalf, then the next NormalPlayOn speaks the
    // start of SecondHalf. The two preparation events leave the stage as it was.
    if (nowEventType != MatchEventType::PrepareToKickOff && nowEventType != MatchEventType::PrepareSpecialStart)
        currentStage = info.Stage();
}

void CommentaryManager::StageEnd() {
    // With stage None nothing has been played yet, so the first kick-off brings neither a crowd
    // reaction nor a line.
    if (currentStage != MatchStage::None)
        Crowd(&AudienceAudioManager::OnStageEnd);
    switch (currentStage) {
    case MatchStage::FirstHalf:
        EndFirstHalfResult();
        EndFirstHalfComment();
        break;
    case MatchStage::SecondHalf:
        // A kick-off after the second half means that play goes on into extra time, hence the draw
        // line. A match that finishes here goes through EndMatch instead.
        EndSecondHalfWithEt();
        break;
    case MatchStage::FirstOvertime:
        EndETFirstHalf();
        break;
    case MatchStage::SecondOvertime:
        EndETWithPK();
        break;
    default:
        break;
    }
}

void CommentaryManager::EndFirstHalfResult() {
    Say("1stHalfEndResult", startMatch, true);
}

void CommentaryManager::EndFirstHalfComment() {
    const auto [player, opponent] = Score();
    // Only being behind gives the bad line: 0-1 is bad, while 1-1 and 2-1 are normal.
    Say(player < opponent ? "1stHalfEndBad" : "1stHalfEndNormal", startMatch, true);
}

void CommentaryManager::EndSecondHalfWithEt() {
    Say("2ndEndDraw", startMatch, true);
}

void CommentaryManager::EndETFirstHalf() {
    Say("Et1End", startMatch, true);
}

void CommentaryManager::EndETWithPK() {
    Say("ET2EndDraw", startMatch, true);
}

void CommentaryManager::NontimedKickOff() {
    Crowd(&AudienceAudioManager::OnKickOff);
    Crowd(&AudienceAudioManager::OnStageStart);
    // currentStage was set by the kick-off frame before this one, so it already names the stage
    // that begins.
    switch (currentStage) {
    case MatchStage::FirstHalf:
        StartFirstHalf();
        break;
    case MatchStage::SecondHalf:
        StartSecondHalf();
        break;
    case MatchStage::FirstOvertime:
        StartETFirstHalf();
        break;
    case MatchStage::SecondOvertime:
        StartETSecondHalf();
        break;
    default:
        break;
    }
}

void CommentaryManager::StartFirstHalf() {
    Say("1stHalfStart", startMatch, true);
}

void CommentaryManager::StartSecondHalf() {
    const auto [player, opponent] = Score();
    Say(player < opponent ? "2ndHalfStartBad" : "2ndHalfStartNormal", startMatch, true);
}

void CommentaryManager::StartETFirstHalf() {
    Say("ET1Start", startMatch, true);
}

void CommentaryManager::StartETSecondHalf() {
    Say("Et2Start", startMatch, true);
}

void CommentaryManager::ContinueGame() {
    Crowd(&AudienceAudioManager::OnKickOff);
    Say("ContinueGame", startMatch, false);
}

void CommentaryManager::EndMatch() {
    Crowd(&AudienceAudioManager::OnGameEnd);
    // After a shoot-out the crowd still reacts but no end-of-play line is spoken. Any stage other
    // than SecondOvertime and the shoot-out uses the line for the second half.
    if (currentStage != MatchStage::PenaltyShootout)
        Say(currentStage == MatchStage::SecondOvertime ? "ET2End" : "2ndEnd", startMatch, true);
}

void CommentaryManager::Result() {
    Say("FinalResult", startMatch, true);
}

void CommentaryManager::ResultComment(const std::string& MatchStatsJson) {
    const auto [player, opponent] = Score();
    switch (currentStage) {
    case MatchStage::PenaltyShootout:
        // The winner is taken from the statistics of the final key frame and not from the model's
        // score. If they cannot be read, this comment is skipped and the remaining closing lines
        // still follow.
        if (const std::optional<std::pair<int, int>> totals = ShootOutTotals(MatchStatsJson)) {
            const bool isWin = totals->first > totals->second;
            const bool isLong = TeamStateManager::GetInstance()->PenaltyShootOutKickTimes() >= 6;
            // The count of kicks matters for a win alone: 5 gives ResultWinPK, 6 gives
            // ResultWinPKFiveMore, and a loss has one line for both.
            Say(!isWin ? "ResultLosePK" : isLong ? "ResultWinPKFiveMore" : "ResultWinPK", startMatch, true);
        }
        break;
    case MatchStage::SecondOvertime:
        if (player > opponent)
            Say(isCriticalGoalWin ? "ResultWinDangerously" : "ResultWinET", startMatch, true);
        else
            Say("ResultETLose", startMatch, true);
        break;
    case MatchStage::SecondHalf:
        if (player > opponent)
            Say(isCriticalGoalWin ? "ResultWinDangerously" : "ResultWin", startMatch, true);
        else
            Say(player == opponent ? "ResultDraw" : "ResultLose", startMatch, true);
        break;
    default:
        break;
    }
}

void CommentaryManager::Summary() {
    const auto [player, opponent] = Score();
    const int d = player - opponent;
    const char* scene = nullptr;
    if (d > 0)
        scene = largestScoreGap >= 2 ? "SummaryWinOverturn"
                : d >= 3             ? "SummaryWinGreat"
                : GKSaveTimes >= 3   ? "SummaryWinGK"
                : d == 1             ? "SummaryWinLittle"
                                     : "SummaryWin";
    else if (d == 0)
        scene = "SummaryDraw";
    else
        scene = d >= -2 ? "SummaryLost" : "SummaryGreatLost";
    Say(scene, startMatch, false);
}

void CommentaryManager::Farewell() {
    const auto [player, opponent] = Score();
    Say(player > opponent ? "EndWinning" : "EndNoWin", startMatch, true);
}

void CommentaryManager::OnOpening() {
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    const bool isTeamsInfo = model && model->GetMatchStartType() == MatchConstants::MatchStartType::TeamsInfo;
    const std::string weather = Weather();
    OpeningGreet();
    // The random draw stands first in each of these conditions, so it is made even when the
    // TeamsInfo start type forces the line. Greeting and pre-kick-off lines are spoken in every
    // case.
    if (Random::RandomBool() || isTeamsInfo)
        OpeningPredict();
    if (Random::RandomBool() || isTeamsInfo)
        OpeningScene();
    // Rain and snow are worth a mention each time; other weather is left to chance unless the
    // teams are being introduced.
    if (Random::RandomBool() || weather == "Snow" || weather == "Rain" || isTeamsInfo)
        OpeningWeather();
    OpeningPreKickOff();
}

void CommentaryManager::OpeningGreet() {
    const Ref<CoreGame::UI::Models::MatchBaseInfo> info = BaseInfo();
    // Missing match info is greeted as an afternoon game. Any value other than Afternoon and Night
    // gets the midnight greeting.
    const KickOffTimeType time = info ? info->TimeType() : KickOffTimeType::Afternoon;
    Say(time == KickOffTimeType::Afternoon ? "OpeningGreetAfternoon"
        : time == KickOffTimeType::Night   ? "OpeningGreetNight"
                                           : "OpeningGreetMidnight",
        enterMatch, false);
}

void CommentaryManager::OpeningPredict() {
    Say("OpeningPredict", enterMatch, false);
}

void CommentaryManager::OpeningScene() {
    Say("OpeningScene", enterMatch, false);
}

void CommentaryManager::OpeningWeather() {
    const std::string weather = Weather();
    Say(weather == "Rain"   ? "OpeningWeatherRainy"
        : weather == "Snow" ? "OpeningWeatherSnowy"
                            : "OpeningWeatherGood",
        enterMatch, false);
}

void CommentaryManager::OpeningPreKickOff() {
    Say("OpeningPreKickOff", enterMatch, false);
}

void CommentaryManager::CenterDirectFreeKickGet() {
    Say("FreeKickGetDirect", "SHOOT", false);
}

void CommentaryManager::WingDirectFreeKickGet() {
    Say("FreeKickGet", "SHOOT", false);
}

void CommentaryManager::ThrowInGet() {
    Say("ThrowInGet", "PASS", true);
}

void CommentaryManager::GoalKickGet() {
    Say("GoalKickGet", "PASS", true);
}

void CommentaryManager::CornerGet() {
    Say("CornerGet", "PASS", true);
}

void CommentaryManager::PenaltyGet() {
    constexpr const char* shoot = "SHOOT";
    Say("PenaltyGet", shoot, false);
    const auto [player, opponent] = Score();
    // The extra line needs a gap of at most one goal, either way: 1-1, 2-1 and 0-1 qualify, 3-1
    // does not. The draw is made only after that test passes.
    if (std::abs(opponent - player) <= 1 && Random::RandomBool())
        Say("PenaltyGetTrendChangePossible", shoot, false);
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    const bool isOpponentHome = model && model->MatchBaseInfo() && model->MatchBaseInfo()->Home() == 2;
    // The inequality holds when the user has the ball and the opponent is not at home, or when the
    // opponent has it and is at home. The crowd thus cheers a penalty for the home side.
    if (IsBallOwnerByPlayer() != isOpponentHome)
        Crowd(&AudienceAudioManager::OnPenaltyGet);
}

void CommentaryManager::IndirectFreeKickGet(Entity::FoulType foulType) {
    // Other foul types stay silent here. The ball belongs to the side taking the kick, so
    // possession by the user means that the opponent was offside.
    if (foulType == Entity::FoulType::Offside)
        Say(IsBallOwnerByPlayer() ? "OffsideOpponent" : "OffsideOwn", "SHOOT", false);
}

void CommentaryManager::Substitute() {
    Say("SubNormal", startMatch, false);
    Crowd(&AudienceAudioManager::OnSubstitute);
}

}
