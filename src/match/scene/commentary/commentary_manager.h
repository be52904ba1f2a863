#pragma once

#include "match/animation/ball/ball_action.h"
#include "match/scene/commentary/commentary_utils.h"
#include "platform/engine/maths/vector2.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

class AudioPlayer;
class CommentarySelector;
class CommentarySentence;

/// The spoken commentary of the match scene. The rules pick named scenes for each moment of the match and append
/// them to the sentence being spoken, at the priority of their kind; a routine speaks the sentence clip by clip on
/// the "commentary" player. Its component registers itself when it wakes. Main thread only.
class REFLECT CommentaryManager final : public Engine::Behaviour {
public:
    enum class ShootType { Normal, Penalty, FreeKick };
    enum class MissType { lowHeight, highHeight, middleHeight, cloWide, farWide, middleWide, goalBeam, goalPost, None };

    /// Whether sentences are spoken; read from the preferences when the component wakes.
    static inline bool IsPlayCommentaryAudio = true;

    /// In metres, for the miss and penalty lines.
    float goalWidth = 7.6f;
    float goalHeight = 2.44f;
    Ref<CommentarySelector> selector;
    Ref<AudioPlayer> commentrayPlayer;
    Ref<AudioPlayer> whistlePlayer;
    /// The sentence being built and spoken; none between sentences.
    Ref<CommentarySentence> currentSentence;
    /// The last clip that was spoken to its end.
    std::optional<std::string> lastVoice;

    // What the rules remember of the match.
    Entity::MatchStage currentStage = Entity::MatchStage::None;
    Entity::MatchEventType nowEventType = Entity::MatchEventType::Invalid;
    Entity::MatchEventType lastEventType = Entity::MatchEventType::Invalid;
    /// The last goal put its side one ahead after the 85th minute.
    bool isCriticalGoalWin = false;
    /// The largest lead of the opponent's side after a goal.
    int largestScoreGap = 0;
    /// Catches and parries of the home side's keeper.
    int GKSaveTimes = 0;
    Entity::ShootAction lastShootAction;
    Entity::PassAction lastPassAction;
    ShootType lastShootType = ShootType::Normal;
    Entity::Action lastAction;
    bool isNeedCallCatchAthlete = false;
    bool isPassOppForward = false;
    bool isBallPassed = false;
    bool isHeadPass = false;
    bool isLongPassCross = false;
    bool isLongPassOverHead = false;
    int alongLeftTimes = 0;
    int alongRightTimes = 0;

    /// The component, or none.
    static Ref<CommentaryManager> GetInstance();
    /// What GetInstance gives, for scripts that read the singleton as a value.
    PROPERTY static Ref<CommentaryManager> instance() { return GetInstance(); }

    /// Adds a clip of the scene, with its fill-in, to the sentence: with `isFollowed` also to one being spoken.
    /// Nothing is added in the training camp or during a replay.
    void AppendScene(const std::string& scene, int priority, bool isFollowed);
    /// Adds a clip of the athlete's name (match-wide id) to the sentence, whatever its priority and progress.
    void AppendName(int athleteId, int priority, bool isPassion);
    /// Drops the sentence unless it has a higher priority.
    void StopCurrentSentence(int priority);
    /// Forgets the last events, stage and sentence, and stops speaking; the rest of what the rules remember stays.
    void ResetOnGameRetry();
    /// Outside the training camp.
    void PlayWhistleAudio(const std::string& path);

    /// The opening lines of the match.
    void OnOpening();
    /// Commentary and crowd reaction for a key frame, after the dead-ball director has had it.
    void OnMatchEvent(const Entity::MatchKeyFrame& keyFrame);
    /// Commentary for an athlete's action; `athleteId` is match-wide.
    void OnPlayerEvent(int athleteId, const Entity::Action& action);
    /// Notes that a pass left the foot.
    void OnBallPassed(BallAction::BallPass pass);
    /// The user is given an attacking choice with the ball at that on-field id.
    void OnManualOperate(const Entity::ManualOperateAction& manual, int athleteOnfieldId);
    void OnManualDefenseOperate(const Entity::ManualDefenseOperateAction& manualDefense);
    /// The line at the moment of a shot, by the shooter's on-field id; none in replays.
    void OnShootMoment(int shooterOnfieldId);
    /// Commentary for the end of a shot; the ids are match-wide, the save position a pitch point.
    void OnBallShootResult(Entity::ShootResult shootResult, float goalProbablity, int athleteId, int shootAthleteId,
                           Engine::Vector3 shootEndPos, Engine::Vector2 savePos);
    /// The user is about to shoot, from that on-field id.
    void OnPreShoot(int shooterOnfieldId, const Entity::ShootAction& shoot);
    /// The user is about to save, with that chance in percent.
    void OnPreSave(int saveSuccessRate);

    /// Where a ball that missed ended, against the goal's frame.
    MissType GetShootMissType(Engine::Vector3 end) const;

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    Engine::Routine PlayCommentary();
    /// The kind's priority; none, and a warning, when the configuration lacks it.
    std::optional<int> PriorityOf(const char* kind) const;
    void Say(const char* scene, const char* kind, bool isFollowed);

    // The match's course and the set pieces that are given.
    void StageEnd();
    void EndFirstHalfResult();
    void EndFirstHalfComment();
    void EndSecondHalfWithEt();
    void EndETFirstHalf();
    void EndETWithPK();
    void NontimedKickOff();
    void StartFirstHalf();
    void StartSecondHalf();
    void StartETFirstHalf();
    void StartETSecondHalf();
    void ContinueGame();
    void EndMatch();
    void Result();
    void ResultComment(const std::string& MatchStatsJson);
    void Summary();
    void Farewell();
    void OpeningGreet();
    void OpeningPredict();
    void OpeningScene();
    void OpeningWeather();
    void OpeningPreKickOff();
    void PenaltyGet();
    void CenterDirectFreeKickGet();
    void WingDirectFreeKickGet();
    void IndirectFreeKickGet(Entity::FoulType foulType);
    void Substitute();
    void ThrowInGet();
    void GoalKickGet();
    void CornerGet();

    // Play.
    Engine::Routine Pass(int athleteId, Entity::Action action);
    void LongPass(const PlayerPosition& start, const PlayerPosition& target, const std::optional<std::string>& skill,
                  float yDist);
    void ShortPass(int catcherOnfieldId, const PlayerPosition& start, const PlayerPosition& target, float yDist,
                   float xDist, const std::optional<std::string>& passSkill);
    void GoalKickPass(const Entity::PassAction& pass);
    void CornerPass(const Entity::PassAction& pass);
    void WingDirectFreeKickAction();
    void ThrowInPass();
    void Catch(int athleteId);
    void LongPassCatch();
    void Dribble(int athleteId, const Entity::Action& action, const Entity::Action& previous);
    void Steal(const std::optional<std::string>& stealSkill);
    void Foul(bool isPlayerFoul, Entity::FoulType foulType, const PlayerPosition& position);
    void Intercept(int athleteId, const Entity::Action& action);
    void PenaltyPrepare(int athleteId, const Entity::ShootAction& shot);
    void WingDirectFreeKickPrepare();
    void CenterDirectFreeKickPrepare();
    void HeroicAttackDecision(const Entity::ManualOperateAction& manual, int athleteOnfieldId);
    void HeroicDefense(const Entity::ManualDefenseOperateAction& manualDefense);

    // Shots.
    void Shoot(int onfieldId);
    void CenterDirectFreeKickAction();
    void ShootCountdown(int shooterOnfieldId, const Entity::ShootAction& shoot);
    void SaveCountdown(int saveSuccessRate);
    void Save(Entity::ShootResult shootResult, float goalProbablity, int athleteId, int shootAthleteId,
              Engine::Vector3 shootEndPos, Engine::Vector2 savePos);
    void Goal();
    void GoalAnalysis(bool isPlayerGoal);
    void GoalSummary();
    void SaveCatch(float goalProbablity);
    void SaveBounce(float goalProbablity);
    void Miss(MissType missType);
    void NoGoalSummary(Entity::ShootResult result, int shooter, float goalProbablity);
    void PenaltyResult(Entity::ShootResult result, Engine::Vector2 savePos, Engine::Vector3 shootEndPos,
                       bool isPlayerShoot);
};

}
