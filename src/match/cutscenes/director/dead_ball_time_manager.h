#pragma once

#include "match/animation/animator/match_animator_ctrl.h"
#include "match/cutscenes/director/dead_ball_time_config.h"
#include "match_records.h"
#include "platform/engine/scene/behaviour.h"

#include <deque>
#include <set>

namespace qx {

namespace Entity = CoreGame::Entity;

namespace Engine {
class Animator;
class AnimatorOverrideController;
}
namespace CoreGame::UI::Models {
class Athlete;
class MatchInfoModel;
}

class DeadBallTimeBallCtrl;
class DeadBallTimeCameraCtrl;
class DeadBallTimeCharacterCtrl;
class DeadBallTimeObjectCtrl;
class GameHub;

/// Plays the cut-scenes of dead-ball moments, with their own character models, while the match clock is frozen.
/// Each key frame is looked at once: a builder composes the moment's scenes from the configuration, they queue and
/// play one after another, and normal play comes back when the last ends or a skip takes effect. Its component
/// registers itself when it wakes. Main thread only.
class REFLECT DeadBallTimeManager final : public Engine::Behaviour {
public:
    /// How the characters of a list role are picked.
    struct REFLECT FindCharacterParam {
        FindCharacterType type = FindCharacterType::Random;
        /// Only for CloseToPosition.
        Engine::Vector3 position;

        FindCharacterParam() = default;
        explicit FindCharacterParam(FindCharacterType type) : type(type) {}
        FindCharacterParam(FindCharacterType type, Engine::Vector3 position) : type(type), position(position) {}
        VALUE static FindCharacterParam Random() { return FindCharacterParam(FindCharacterType::Random); }
        VALUE static FindCharacterParam CloseToHero() { return FindCharacterParam(FindCharacterType::CloseToHero); }
    };

    DeadBallTimeManager();
    /// The configuration, the athletes' positions and heights, the model and the flags, as when the component starts.
    void InitController();

    Ref<DeadBallTimeConfig> config;
    /// By on-field slot: where the athletes stand, and their body heights.
    Array<Engine::Vector3> playerPositions = nullptr;
    Array<float> playerHeights = nullptr;
    Ref<CoreGame::UI::Models::MatchInfoModel> matchInfoModel;
    /// The match hub, taken when the component starts.
    Ref<GameHub> hub;
    Entity::MatchKeyFrame currentMatchFrame;
    Entity::MatchEventType preMatchEvent = Entity::MatchEventType::Invalid;
    int playerScore = 0;
    int opponentScore = 0;
    Entity::MatchStage matchStage = Entity::MatchStage::None;
    /// Coming on, going off, the slots of the arrivals and of the departures.
    Array<List<int>> substituteList = nullptr;
    int upAthleteId = -1;
    int upOnfieldId = -1;
    int downAthleteId = -1;
    int downOnfieldId = -1;
    bool notStartFromBeginning = false;
    bool equalizePlayersHeight = false;
    bool hasSaveCatch = false;
    Entity::MatchEventType shootCauseEvent = Entity::MatchEventType::Invalid;
    bool exitActionsReady = false;
    Array<std::string> exitActions = nullptr;
    Array<std::string> exitActionsDraw = nullptr;
    Array<std::string> exitActionsWin = nullptr;
    Array<std::string> exitActionsLose = nullptr;
    bool wasInFastForward = false;
    float fastForwardMultiple = 1;
    std::string trainingCampSceneID;
    bool hasSetGameOverCamera = false;
    Engine::Vector2 celebrateCorner;
    /// The number the next scene gets; never reset during a match.
    int sceneIndex = 1;
    bool isExecuting = false;
    /// A scene has been queued since normal play was last restored; a skip needs it.
    bool skipCheck = false;
    /// The running scene, or the last one run.
    DeadBallTimeScene currentScene;
    Ref<Engine::AnimatorOverrideController> deadBallTimeAC;
    /// Which controller the characters take; a setting of the scene.
    MatchAnimatorCtrl::MatchAnimatorCtrlType ControllerPath = MatchAnimatorCtrl::MatchAnimatorCtrlType::None;
    Ref<DeadBallTimeCameraCtrl> cameraCtrl;
    Ref<DeadBallTimeBallCtrl> ballCtrl;
    Ref<DeadBallTimeObjectCtrl> cardCtrl;
    Ref<DeadBallTimeObjectCtrl> flagCtrl;
    Ref<DeadBallTimeObjectCtrl> boardCtrl;
    /// By on-field id 0 to 24, filled as the characters register.
    Array<Ref<DeadBallTimeCharacterCtrl>> characterCtrls = nullptr;
    Array<Ref<Engine::Animator>> animators = nullptr;

    /// The director, or none.
    static Ref<DeadBallTimeManager> GetInstance();
    /// What GetInstance gives, for scripts that read the singleton as a value.
    PROPERTY static Ref<DeadBallTimeManager> instance() { return GetInstance(); }

    // Key frames.
    /// Runs substitutions and the preceding set piece's scene. With a scene the frame reaches GameHub::HandleMatchEvent
    /// when the scene ends, otherwise at once.
    void OnNormalPlayOn(const Entity::MatchKeyFrame& meFrame, Entity::MatchEventType previousMatchEventType,
                        Entity::MatchEventType previousPreviousMatchEventType);
    /// Plays or queues the event's scene, drives the match interface, the cameras and replay recording, and may
    /// freeze the match clock.
    void OnMatchEvent(const Entity::MatchKeyFrame& meFrame, Entity::MatchEventType previousMatchEventType);
    void UpdateMatchEvent(const Entity::MatchKeyFrame& meFrame, Entity::MatchEventType previousMatchEventType);
    /// Keeps whether the keeper caught the last shot, and what led to a shot.
    void OnWithBallActionStart(int id, const Entity::Action& action);
    /// The match opening will not play from its beginning.
    void SetSkipMatchOpening();
    /// The half-time or overtime display, once the exits of a later kick-off have ended.
    void OnNontimedKickOffAfterGameStart();
    void PeekPositionsOnNormalPlayOn();
    void RefreshPlayerPositions();
    /// Heights of the athletes of the current key frame's line-up; 0 for a slot without a known athlete.
    void RefreshPlayerHeights();
    void RestorePlayersOriginalHeight();
    /// Queues the scenes of a type (or of an athlete's star goals for Goal_Star) at a position: index -1 all in
    /// order, another index that entry; anything else is logged and queues nothing.
    void TestDeadBallTimeScene(DeadBallTimeSceneType sceneType, int index, Engine::Vector3 position,
                               const std::string& playerBaseId);

    // Builders; each is true when it queued a scene.
    bool OnPlayerPenaltyShoot();
    bool OnPlayerDirectFreeKick();
    bool OnPlayerCornerKick();
    bool OnFoul(Entity::FoulType foulType, Entity::MatchEventType foulResult);
    bool OnIndirectFreeKick(Entity::FoulType foulType);
    bool OnOffside();
    bool OnDiving(Entity::FoulType foulType);
    bool OnThrowIn();
    void ChooseSubstitutionPlayers(const Array<List<int>>& lists);
    bool OnSubstitution();
    static Engine::Vector3 CalculateDirectFreeKickSceneRotation(Engine::Vector3 scenePosition);
    void OnMatchStart();
    bool OnMatchStartStep1();
    bool OnMatchStartStep2();
    bool OnMatchStartStep3();
    bool OnMatchStartStep4();
    bool OnMatchStartStep5();
    bool OnGoal(int scorer);
    bool OnPlayerGoal(int scorer);
    bool OnOpponentGoal(int scorer);
    bool OnShootMiss(int shooter);
    bool OnShootSaved(int shooter);
    bool OnShootMiss_Shooter(int shooter);
    bool OnShootSaved_Shooter(int shooter);
    bool OnShootSavedOrMiss_Goalkeeper(int shooter);
    bool OnPlayGoalInTrainingCamp(int shooter);
    bool OnOpponentShootBounced(int shooter);
    bool OnOpponentGoalInTrainingCamp(int shooter);
    static Engine::Vector2 ChooseCelebrateCorner(Engine::Vector3 scorerPosition);
    void AddExitOnRefWhistle();
    std::optional<std::string> ChooseExitAction(int onfieldId);
    bool OnGameOver();
    void SetGameOverCamera();
    bool OnHalfTimeExit();
    bool BeforePenaltyShootOut();
    bool OnPenaltyShootOut();
    bool TryOnPenaltyShootOutKick();
    bool OnPenaltyShootOutKick(int kicker);
    bool OnPenaltyShootOutEnds();
    /// Whether a kick of the shoot-out can end it: k kicks so far, round r, the shoot-out score of each side.
    static bool IsDecisiveShootOutKick(int k, int r, int playerShootOutScore, int opponentShootOutScore,
                                       bool kickerIsPlayer);

    // Characters.
    /// One on-field id per character of the configuration; none for a hero that is no athlete. An id that cannot be
    /// found is -1, which the queue refuses.
    Array<int> GetCharacterIdsByConfig(const SceneConfig& sc, int heroId, FindCharacterParam param);
    int GetCaptain(int heroId);
    int GetRivalCaptain(int heroId);
    List<int> FindCharacters(FindCharacterParam param, int heroId, DeadBallTimeCharacterType characterType, int count,
                             const Array<bool>& occupied, const SceneConfig& sc);
    void GetCharacterIdRange(int heroId, DeadBallTimeCharacterType characterType, OUT int& startIdx, OUT int& endIdx);
    List<int> FindRandom(int count, int startIdx, int endIdx, const Array<bool>& occupied, int heroId,
                         int interactCharacterCount);
    List<int> FindCloseToHero(int count, int startIdx, int endIdx, const Array<bool>& occupied, int heroId,
                              int interactCharacterCount);
    List<int> FindCloseToPosition(Engine::Vector3 position, int count, int startIdx, int endIdx,
                                  const Array<bool>& occupied, int heroId, int interactCharacterCount);
    bool FindCharacterWithHeightCheck(const List<int>& playerList, const List<int>& candidateIds,
                                      const Array<bool>& occupied, int interactCharacterCount, int heroId,
                                      float heightDiff);

    // The queue.
    /// Builds a scene at the pitch point with one on-field id per character, queues it after `delay` seconds (a
    /// negative delay queues nothing) and keeps it for the highlights. False, with nothing done, when the ids do not
    /// fit or the configuration lacks a rotation, field of view or item index that the scene would read.
    bool AddDeadBallTimeScene(const SceneConfig& sc, Engine::Vector2 scenePosition, const Array<int>& ids,
                              bool allowSkip, float delay, bool isTest);
    /// Queues a built scene after that many seconds; a negative delay does nothing.
    void AddScene(const DeadBallTimeScene& scene, float delaySeconds);
    /// When a scene runs and may be skipped, normal play comes back after `delay` seconds (0: now).
    void TryToSkipDeadBallTimeScene(float delay);
    /// 0 stops an executing scene at once, with its queue; a positive value does so after that delay; a negative one
    /// does nothing.
    void RestoreNormalMatchInSeconds(float seconds);
    /// Hides every cut-scene character.
    void HideDeadBallTimeCharacters();
    /// The cut-scene character of on-field ids 0 to 24; none above.
    Ref<Engine::SceneObject> GetDeadBallTimeCharacterObj(int onfieldId);
    /// Called by each character when it starts; a name that is no on-field id 0 to 24 is ignored.
    void RegisterDeadBallTimeCharacter(const std::string& characterName, const Ref<DeadBallTimeCharacterCtrl>& ctrl,
                                       const Ref<Engine::Animator>& anim);
    /// The end signal of a controller: only the running scene's number counts.
    void OnDeadBallTimeActionsDone(int sceneNO);
    /// Clears the per-match flags and the queue.
    void ResetOnGameRetry();
    void ResetControllerOnGameRetry();
    void ResetExecutorOnGameRetry();
    void StartPlaybackMatchHighlights();
    /// Hides every character's scene object.
    void DisableDeadBallTimeCharacters();
    void EqualizePlayersHeight(const List<int>& ids);
    /// Scenes waiting to run.
    int QueuedSceneCount() const { return static_cast<int>(buffer.size()); }

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void InitExecutor();
    void Execute();
    void StartNewScene(const DeadBallTimeScene& scene);
    void CheckIncludedCharacters(const DeadBallTimeScene& scene);
    void InitBeforeStartScene(const DeadBallTimeScene& scene);
    void StartSceneProps(const DeadBallTimeScene& scene);
    void OnOneSceneStarts(const List<int>& interactIds);
    void OnOneSceneEnds(DeadBallTimeSceneType sceneType, const List<int>& interactIds);
    void RestoreNormalMatch();
    void TryRestoreNormalMatch();
    void OnDeadBallTimeEnd();
    /// Re-dresses the figures after a substitution scene, however that scene ended.
    void RedressAfterSubstitution(DeadBallTimeSceneType sceneType);
    static Engine::Routine DelayedAddScene(Weak<DeadBallTimeManager> self, DeadBallTimeScene scene, float delay);
    static Engine::Routine DelayedRestore(Weak<DeadBallTimeManager> self, float delay);

    // Shared steps of the builders.
    bool Take(DeadBallTimeSceneType type, SceneConfig& sc);
    bool Queue(const SceneConfig& sc, Engine::Vector2 position, const Array<int>& ids);
    bool TakeAroundAndQueue(DeadBallTimeSceneType type, int hero, FindCharacterParam param, Engine::Vector2 position);
    int Kicker();
    Engine::Vector3 BallSpot(int kicker);
    Engine::Vector3 PositionOf(int slot) const;
    /// The model's athlete of that match-wide id, or none.
    Ref<CoreGame::UI::Models::Athlete> KnownAthlete(int athleteId) const;
    void Freeze(bool held);
    void OnNormalPlayOnBranch(const Entity::MatchKeyFrame& meFrame, Entity::MatchEventType previous);
    /// Whether every athlete who comes on or goes off is of the match; a substitution that names another is said once
    /// and dropped, and the key frame goes on without it.
    bool NamesOnlyKnownAthletes(const Entity::MatchKeyFrame& meFrame, const Array<List<int>>& lists) const;
    void OnGameOverEvent();
    void OnPenaltyShootOutKickEvent();
    void OnTrainingCampEvent(const Entity::MatchKeyFrame& meFrame);

    /// Scenes handed to the queue since the director started, delayed ones included: a handler that holds the clock
    /// for what it queues sees by it whether anything came.
    HIDDEN int scenesQueued = 0;
    std::deque<DeadBallTimeScene> buffer;
    std::set<int> includeCharacter;
};

}
