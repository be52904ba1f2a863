/*
 * Turns the stages of a shot into scene names for the commentary: a countdown before the kick and
 * the save, a line at the kick, then the result with its analysis and summary. Each rule picks one
 * scene and passes it to `Say` with a priority key. The rules share `lastShootAction` and
 * `lastShootType`, which must describe the current shot before they run. `Save` ends a shot by
 * setting the type back to `Normal`, so whatever depends on a free kick or a penalty has to come
 * before that. The crowd's sounds are started beside the speech and skipped when there is no
 * audience manager.
 */
#include "match/animation/maths/random.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/clock/time_line.h"
#include "match/models/match_info_model.h"
#include "match/scene/audio/audience_audio_manager.h"
#include "match/scene/commentary/commentary_manager.h"
#include "match/scene/commentary/commentary_rules.h"
#include "match/scene/commentary/commentary_sentence.h"

#include <cmath>
#include <map>

namespace qx {

using namespace Engine;
using namespace CommentaryRules;
using CoreGame::UI::Models::MatchInfoModel;
using Entity::ShootAnimationType;
using Entity::ShootResult;

namespace {

constexpr const char* shoot = "SHOOT";

/// The group of a shot's skill, by the first three characters of its id.
std::optional<int> SkillGroup(const std::optional<std::string>& skillId) {
    // The numbers are indexes into `scenes` in `Shoot`, so the two must change together. "D07" and
    // "D06" share group 2 and so one scene. An id such as "D0412" is cut to "D04" and gives 1.
    static const std::map<std::string, int> groups = {{"D03", 0}, {"D04", 1}, {"D07", 2}, {"D06", 2},
                                                      {"D01", 3}, {"D02", 4}, {"D05", 5}};
    const auto group = groups.find(Prefix(skillId));
    return group == groups.end() ? std::nullopt : std::optional(group->second);
}

}

// Silent during a playback, for speech and crowd alike. The running sentence is stopped before
// `Shoot` chooses the new line; if the key has no priority, nothing is stopped but the line is
// still chosen.
void CommentaryManager::OnShootMoment(int shooterOnfieldId) {
    if (PlaybackCenter::GetInstance()->InPlaybackMode())
        return;
    if (const std::optional<int> priority = PriorityOf(shoot))
        StopCurrentSentence(*priority);
    Shoot(shooterOnfieldId);
    if (const Ref<AudienceAudioManager> crowd = AudienceAudioManager::GetInstance())
        crowd->OnShoot();
}

void CommentaryManager::CenterDirectFreeKickAction() {
    Say("FreeKickShoot", shoot, false);
}

// The first rule that fits wins: a free kick, then the name of a user's shooter, then the skill,
// then the animation. The skill goes before the animation, so a header with a "D07" skill is
// announced as "ShootLong".
void CommentaryManager::Shoot(int onfieldId) {
    if (lastShootType == ShootType::FreeKick)
        return CenterDirectFreeKickAction();
    const int shooter = AthleteIdOf(onfieldId);
    // Seven of the ten draws, 0 to 6, speak the shooter's name in place of a scene. The side is
    // tested first, so an opponent's shot uses up no random number.
    if (IsUsers(shooter) && MathUtils::Random::RandomInt(10) < 7) {
        if (const std::optional<int> priority = PriorityOf(shoot))
            AppendName(shooter, *priority, true);
        return;
    }
    const ShootAnimationType animation = lastShootAction.ShootAnimationType();
    if (const std::optional<int> group = SkillGroup(lastShootAction.SkillId())) {
        // Ordered by the group numbers of `SkillGroup`. Group 1 has no fixed scene: the null is
        // replaced below by the bicycle kick's or the volley's, and must not reach `Say`.
        static const char* const scenes[] = {"ShootHeadStrong", nullptr,       "ShootLong",
                                             "ShootCalm",       "ShootDirect", "ShootBoom"};
        const char* scene = scenes[*group];
        if (*group == 1)
            scene = animation == ShootAnimationType::BicycleKick ? "ShootBicycleKick" : "ShootVolley";
        return Say(scene, shoot, false);
    }
    static const std::map<ShootAnimationType, const char*> byAnimation = {
        {ShootAnimationType::Header, "ShootHeadNormal"},
        {ShootAnimationType::VolleyShoot, "ShootVolley"},
        {ShootAnimationType::BigStrength, "ShootBigStrength"},
        {ShootAnimationType::Squirt, "ShootSquirt"},
        {ShootAnimationType::Heel, "ShootHeel"},
        {ShootAnimationType::BicycleKick, "ShootBicycleKick"}};
    // An animation without an entry, such as a plain shot, falls back to "ShootNormal".
    const auto scene = byAnimation.find(animation);
    Say(scene == byAnimation.end() ? "ShootNormal" : scene->second, shoot, false);
}

void CommentaryManager::OnPreShoot(int shooterOnfieldId, const Entity::ShootAction& shoot) {
    ShootCountdown(shooterOnfieldId, shoot);
}

void CommentaryManager::OnPreSave(int saveSuccessRate) {
    SaveCountdown(saveSuccessRate);
}

// The parameter is not called `shoot`, as that would hide the key that `Say` needs below. For a
// header only the open position counts; for other shots an open position outranks the block skill.
void CommentaryManager::ShootCountdown(int shooterOnfieldId, const Entity::ShootAction& shot) {
    const bool isOpen = CommentaryUtils::IsOpenShooter(shooterOnfieldId);
    const char* scene = nullptr;
    if (shot.ShootAnimationType() == ShootAnimationType::Header)
        scene = isOpen ? "ShootCountdownHeadGreat" : "ShootCountdownHead";
    else
        scene = isOpen                ? "ShootCountdownGreat"
                : shot.BlockSkillId() ? "ShootCountdownBlockOff"
                                      : "ShootCountdownNormal";
    Say(scene, shoot, true);
}

// The rate is compared in whole steps: 70 is great, 69 and 31 are normal, 30 is bad. This line
// goes out under the "PASS" key, unlike the others here.
void CommentaryManager::SaveCountdown(int saveSuccessRate) {
    Say(saveSuccessRate > 69   ? "GKCountdownGreat"
        : saveSuccessRate > 30 ? "GKCountdownNormal"
                               : "GKCountdownBad",
        "PASS", true);
}

void CommentaryManager::OnBallShootResult(ShootResult shootResult, float goalProbablity, int athleteId,
                                          int shootAthleteId, Vector3 shootEndPos, Vector2 savePos) {
    Save(shootResult, goalProbablity, athleteId, shootAthleteId, shootEndPos, savePos);
}

// `athleteId` is the keeper's and `shootAthleteId` the shooter's, both match-wide. The crowd's
// home side is worked out from the keeper: a goal against the away keeper is a home goal, hence
// the negations.
void CommentaryManager::Save(ShootResult shootResult, float goalProbablity, int athleteId, int shootAthleteId,
                             Vector3 shootEndPos, Vector2 savePos) {
    const bool isKeeperHome = IsHome(athleteId);
    // The lines of a goal speak of the scorer's side, the user's or not; the crowd hears of the home side.
    const bool isPlayerShoot = IsUsers(shootAthleteId);
    const Ref<AudienceAudioManager> crowd = AudienceAudioManager::GetInstance();
    // Counts only the home keeper's saves. It stands before the branch so that saved penalties
    // count too.
    if ((shootResult == ShootResult::Catched || shootResult == ShootResult::Bounced) && isKeeperHome)
        ++GKSaveTimes;
    // A penalty has its own lines, and this path calls neither the summaries nor the crowd.
    if (lastShootType == ShootType::Penalty) {
        PenaltyResult(shootResult, savePos, shootEndPos, isPlayerShoot);
    } else {
        switch (shootResult) {
        case ShootResult::Goal:
            if (crowd)
                crowd->OnGoal(!isKeeperHome);
            // Handed over in speaking order: the goal, what it means for the score, then how it
            // was scored.
            Goal();
            GoalAnalysis(isPlayerShoot);
            GoalSummary();
            break;
        case ShootResult::Catched:
        case ShootResult::Bounced:
            if (shootResult == ShootResult::Catched)
                SaveCatch(goalProbablity);
            else
                SaveBounce(goalProbablity);
            NoGoalSummary(shootResult, shootAthleteId, goalProbablity);
            if (crowd) {
                if (shootResult == ShootResult::Catched)
                    crowd->OnSaveCatch();
                else
                    crowd->OnSaveBounce();
                crowd->OnSaveApplause(isKeeperHome);
                crowd->OnNonGoal(!isKeeperHome);
            }
            break;
        case ShootResult::Miss:
            Miss(GetShootMissType(shootEndPos));
            NoGoalSummary(ShootResult::Miss, shootAthleteId, goalProbablity);
            if (crowd)
                crowd->OnNonGoal(!isKeeperHome);
            break;
        default:
            break;
        }
    }
    // Has to stay last, as `Goal` and `GoalSummary` still ask for a free kick. Without it the next
    // shot would be treated as another free kick or penalty.
    lastShootType = ShootType::Normal;
}

void CommentaryManager::Goal() {
    const ShootAnimationType animation = lastShootAction.ShootAnimationType();
    const bool isFantastic = animation == ShootAnimationType::Heel || animation == ShootAnimationType::VolleyShoot ||
                             animation == ShootAnimationType::BicycleKick || lastShootType == ShootType::FreeKick;
    Say(isFantastic ? "GoalFantastic" : "GoalNormal", shoot, true);
}

// Uses the test of `Goal` and adds unlikely goals. A header with a probability of 0.2 is
// "GoalNormal" there but "GoalSummaryAmazing" here; exactly 0.3 is still easy.
void CommentaryManager::GoalSummary() {
    const ShootAnimationType animation = lastShootAction.ShootAnimationType();
    const bool isAmazing = animation == ShootAnimationType::Heel || animation == ShootAnimationType::VolleyShoot ||
                           animation == ShootAnimationType::BicycleKick || lastShootType == ShootType::FreeKick ||
                           lastShootAction.GoalProbability() < 0.3f;
    Say(isAmazing ? "GoalSummaryAmazing" : "GoalSummaryEasy", shoot, true);
}

// Chooses by the scorer's lead after this goal and by how late it is. If the user's side is 1 to 2
// down and scores, `s` is 2, `c` is 2 and `d` is 0, a draw; at a match time of 165 it becomes
// "GoalAnalysisDrawLastTenMinutes".
void CommentaryManager::GoalAnalysis(bool isPlayerGoal) {
    isCriticalGoalWin = false;
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    const int player = model ? model->PlayerScore() : 0;
    const int opponent = model ? model->OpponentScore() : 0;
    // Adds the present goal to the model's score, so this must run while the model has not counted
    // it yet.
    const int s = (isPlayerGoal ? player : opponent) + 1;
    const int c = isPlayerGoal ? opponent : player;
    const int d = s - c;
    // Only the opponent's goals raise it, so it holds the widest lead they have scored themselves
    // into.
    if (!isPlayerGoal && d > largestScoreGap)
        largestScoreGap = d;
    const float t = TimeLine::GetInstance()->TLMatchTime();
    // A goal by either side that gives a one-goal lead after 170 sets the flag. It was cleared on
    // entry, so it speaks of the latest analysed goal only.
    if (d == 1 && t > 170)
        isCriticalGoalWin = true;
    const bool isLate = t > 160;
    const char* scene = nullptr;
    if (d <= -3)
        scene = isLate ? "GoalAnalysisTooLate" : "GoalAnalysisNoDifference";
    else if (d == -2)
        scene = isLate ? "GoalAnalysisThreeToTwo" : "GoalAnalysisTwoChangeOne";
    else if (d == -1)
        scene = isLate ? "GoalAnalysisNotOverYet" : "GoalAnalysisTwoChangeOne";
    else if (d == 0)
        scene = isLate ? "GoalAnalysisDrawLastTenMinutes" : "GoalAnalysisDraw";
    else if (d == 1)
        scene = !isLate && s + c == 1 ? "GoalAnalysisFirstGoal" : "GoalAnalysisNormal";
    else if (d == 2)
        scene = isLate ? "GoalAnalysisOneToTwo" : "GoalAnalysisNormal";
    else if (d == 3)
        scene = isLate ? "GoalAnalysisNormal" : "GoalAnalysisThreeGoalDifference";
    else
        scene = isLate ? "GoalAnalysisNormal" : "GoalAnalysisResultMustWin";
    Say(scene, shoot, true);
}

// A save skill starting with "E06" decides before the probability does. A probability of exactly
// 0.5 still gives the normal line.
void CommentaryManager::SaveCatch(float goalProbablity) {
    Say(Prefix(lastShootAction.SaveSkillId()) == "E06" ? "GKSkillAir"
        : goalProbablity > 0.5f                        ? "GKSaveGreat"
                                                       : "GKSaveNormal",
        shoot, true);
}

void CommentaryManager::SaveBounce(float goalProbablity) {
    Say(goalProbablity > 0.5f ? "GKKeepOffGreat" : "GKKeepOffNormal", shoot, true);
}

// A user's miss is shameful at any probability, an opponent's only above 0.8. At 0.2 a miss gives
// "NoGoalSummaryOwnAshamed" for the user and "NoGoalSummaryOpponent" for the other side.
void CommentaryManager::NoGoalSummary(ShootResult result, int shooter, float goalProbablity) {
    const char* scene = nullptr;
    if (IsUsers(shooter))
        scene = result == ShootResult::Miss || goalProbablity > 0.8f ? "NoGoalSummaryOwnAshamed" : "NoGoalSummaryOwn";
    else
        scene = goalProbablity > 0.8f ? "NoGoalSummaryOpponentAshamed" : "NoGoalSummaryOpponent";
    Say(scene, shoot, true);
}

// `dy` is the height above the bar and `dx` the distance outside the nearer post, with the goal
// centred on x = 0; negative values lie within the frame. A ball both over and wide counts as
// wide. At x = 0.6 of the width `dx` is 0.1 of it, `cloWide`; at x = one full width it is 0.5,
// already `farWide`. An end point inside the frame gives `None`.
CommentaryManager::MissType CommentaryManager::GetShootMissType(Vector3 end) const {
    const double height = goalHeight;
    const double width = goalWidth;
    const double dy = static_cast<double>(end.y) - height;
    const double dx = std::abs(static_cast<double>(end.x)) - width / 2;
    if (dy > 0 && dx < 0)
        return dy <= 0.2 * height  ? MissType::lowHeight
               : dy < 0.6 * height ? MissType::middleHeight
                                   : MissType::highHeight;
    if (dx > 0)
        return dx <= 0.2 * width ? MissType::cloWide : dx < 0.5 * width ? MissType::middleWide : MissType::farWide;
    if (dy == 0)
        return MissType::goalBeam;
    if (dx == 0)
        return MissType::goalPost;
    return MissType::None;
}

// Hitting the bar shares the line of a ball just over it, and hitting the post that of one just
// wide. `None` has no entry, so nothing is said.
void CommentaryManager::Miss(MissType missType) {
    static const std::map<MissType, const char*> scenes = {
        {MissType::lowHeight, "ShootMissHigh"},      {MissType::goalBeam, "ShootMissHigh"},
        {MissType::highHeight, "ShootMissTooHigh"},  {MissType::middleHeight, "ShootMissTooHigh"},
        {MissType::cloWide, "ShootMissAsideLittle"}, {MissType::goalPost, "ShootMissAsideLittle"},
        {MissType::farWide, "ShootMissAside"},       {MissType::middleWide, "ShootMissAside"}};
    if (const auto scene = scenes.find(missType); scene != scenes.end())
        Say(scene->second, shoot, true);
}

void CommentaryManager::PenaltyResult(ShootResult result, Vector2 savePos, Vector3 shootEndPos, bool isPlayerShoot) {
    switch (result) {
    case ShootResult::Goal:
        // The direction is right when keeper and ball end less than half a goal width apart, even
        // on opposite sides of the centre: at -0.2 and 0.2 of the width the gap is 0.4, right; at
        // -0.3 and 0.3 it is 0.6, wrong.
        Say(std::abs(savePos.x - shootEndPos.x) < goalWidth / 2 ? "PenaltyGoalWithRightDirection"
                                                                : "PenaltyGoalWithWrongDirection",
            shoot, false);
        GoalAnalysis(isPlayerShoot);
        break;
    case ShootResult::Miss:
        Say("PenaltyMiss", shoot, false);
        break;
    case ShootResult::Catched:
    case ShootResult::Bounced:
        Say("PenaltySaved", shoot, false);
        break;
    default:
        break;
    }
}

}
