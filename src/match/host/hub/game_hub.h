#pragma once

#include "match/animation/animator/match_animator_ctrl.h"
#include "match/animation/ball/ball_action.h"
#include "match/models/quests/quest_conditions_frame.h"
#include "platform/engine/maths/vector2.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

namespace Engine {
class Animator;
class RuntimeAnimatorController;
}

class BehaviorScheduler;
class GameEvent;
class PlayerActionExecutor;
class PlayerUpperBodyExecutor;

/// Holds the presentation of one match together: the registry of the 22 on-field slots, the behaviour scheduler it
/// pumps each frame, the start sequence, and the fan-out of key frames. Slots 0 to 10 are the user's team (keeper 0),
/// 11 to 21 the opponent (keeper 11), 22 to 24 the officials; 8000 is the ball. It registers itself when it wakes.
/// Main thread only.
class REFLECT WRAPPED GameHub final : public Engine::Behaviour {
public:
    GameHub();

    /// The presentation events, made with the hub.
    Ref<GameEvent> gameEvent;
    /// The controller asset that the athletes' animators use, given by MatchAnimatorCtrl::AddGameHub.
    Ref<Engine::RuntimeAnimatorController> playerAnimatorController;
    /// Which controller that is; a setting of the scene.
    MatchAnimatorCtrl::MatchAnimatorCtrlType ControllerPath = MatchAnimatorCtrl::MatchAnimatorCtrlType::None;
    /// The two goals; found by the names "Goal1" and "Goal2" on first use when the scene leaves them empty.
    Ref<Engine::Transform> goal1;
    Ref<Engine::Transform> goal2;
    /// The match information of the last key frame given to the presentation events.
    Entity::MatchInfo matchInfo;
    /// The ball's owner belongs to the user's team.
    bool isBallOwnerByPlayer = false;
    /// A setting of the scene: goal replays are played only when it is set.
    bool playbackEnabled = false;
    /// The match plays by itself, without the user.
    bool isAuto = false;
    /// Opening mode: until the start routine clears it the scheduler's frame step is not run.
    bool isOpening = true;
    /// A setting of the scene that nothing reads.
    bool ifCopyActionAndFrame = false;
    /// The match time of the last skip signal.
    float flipMatchBreakTime = 0;
    /// By on-field slot; the athletes' components register themselves.
    Array<Ref<Engine::Transform>> players = Array<Ref<Engine::Transform>>(SlotCount);
    Array<Ref<Engine::Animator>> animators = Array<Ref<Engine::Animator>>(SlotCount);
    Array<Ref<PlayerActionExecutor>> playerActionExecutors = Array<Ref<PlayerActionExecutor>>(SlotCount);
    Array<Ref<PlayerUpperBodyExecutor>> playerUpperBodyExecutors = Array<Ref<PlayerUpperBodyExecutor>>(SlotCount);

    /// On-field slots of athletes.
    static constexpr int SlotCount = 22;
    /// The on-field id that stands for the ball.
    static constexpr int BallId = 8000;

    /// The hub of the match scene, or none; it is never made on demand.
    static Ref<GameHub> GetInstance();
    /// What GetInstance gives, for scripts that read the singleton as a value.
    PROPERTY static Ref<GameHub> instance() { return GetInstance(); }
    /// The scheduler over the hub's arrays, made on first use.
    Ref<BehaviorScheduler> GetBehaviorSchedulerInstance();
    /// For scripts that look for what keeps objects alive: each engine object that the hub's public fields hold,
    /// also inside the other objects, structures and collections they hold, once each, in the order met.
    List<Ref<Engine::EngineObject>> CollectReferences();

    /// "player<n>" for slots 0 to 10, "opponent<n>" for 11 to 21, then the officials and "Ball"; none otherwise.
    static std::optional<std::string> GetPlayerNameById(int id);
    /// The reverse of GetPlayerNameById; 0 for a name it does not know.
    static int GetPlayerIdByName(const std::string& name);
    /// 0 to 21.
    static bool IsValidId(int id);
    /// 0 to 24: athletes and officials.
    static bool IsValidDeadBallTimeId(int id);
    /// 0 to 10.
    static bool IsPlayer(int id);
    /// 11 to 21.
    static bool IsOpponent(int id);
    /// 0 or 11.
    static bool IsGoalKeeper(int id);
    /// Exactly one of the two ids lies above 10.
    static bool IsRival(int id, int targetId);
    /// The keeper that the athlete shoots at: 0 for an opponent, 11 otherwise.
    static int GetOpponentGoalKeeper(int playerId);
    /// The athlete's own keeper.
    static int GetTeammateGoalkeeper(int playerId);

    /// Stores the three for slot 0 to 21; any other id logs "Wrong player id! " and the id.
    void RegisterPlayer(int id, const Ref<Engine::Transform>& transform, const Ref<Engine::Animator>& animator,
                        const Ref<PlayerActionExecutor>& exe);
    void RegisterPlayerUpperBodyExecutor(int id, const Ref<PlayerUpperBodyExecutor>& aiExe);
    /// The entry of slot 0 to 21, or none; any other id logs as RegisterPlayer does.
    Ref<PlayerActionExecutor> GetPlayerActionExecutor(int id);
    Ref<PlayerUpperBodyExecutor> GetPlayerUpperBodyExecutor(int id);
    Ref<Engine::Transform> GetPlayerTransform(int id);
    /// As GetPlayerTransform, but none without a log line for a negative id.
    Ref<Engine::Transform> GetPlayerTransformByOnFieldId(int onFieldId);
    /// The hub's own arrays of the 22, in slot order.
    Array<Ref<PlayerUpperBodyExecutor>> GetPlayerUpperBodyExecutors();
    Array<Ref<PlayerActionExecutor>> GetPlayerActionExecutors() { return playerActionExecutors; }
    Array<Ref<Engine::Transform>> GetPlayerTransforms() { return players; }

    /// The goal of the pitch half that holds the pitch point: goal1 for a positive length coordinate.
    Ref<Engine::Transform> GetGoalNear(Engine::Vector2 position);
    /// World position and forward direction of the slot's athlete; zero when there is none.
    Engine::Vector3 GetPlayerPosition(int id);
    Engine::Vector3 GetPlayerForward(int id);
    /// The athlete's yaw in degrees, 0 to 360; 0 when there is none.
    float GetPlayerRotationAngle(int id);
    /// Where the athlete's current move started; zero when its executor or movement handler is missing.
    Engine::Vector3 GetManualOperatePauseFromPosition(int id);
    /// The match-wide athlete id in an on-field slot, by the last match information; -1 out of range.
    int GetAthleteId(int index);
    /// The on-field slot of a match-wide athlete id; -1 when absent.
    int GetOnfieldId(int athleteId);
    /// Play runs left to right on screen: the user's team is on the north side exactly when it has the ball.
    bool IsFromLeftToRight();
    /// The lowest slot whose athlete takes the ball at the next normal play on; -1 when none.
    int PeekBallHandlerOnNormalPlayOn();
    /// These ask the executor of slot `id`, 0 to 21.
    Engine::Vector3 PeekResetPositionOnNormalPlayOn(int id);
    Engine::Vector3 PeekBallResetPositionOnNormalPlayOn(int id);
    Entity::Action PeekNextAction(int id);
    /// The action types of the ball owner's current and next actions; None when the owner is no athlete slot.
    Entity::ActionType GetBallHandlerCurrentActionType();
    Entity::ActionType GetBallHandlerNextActionType();

    /// Passes a key frame to the team state, the athletes, their upper bodies, the ball and last the presentation
    /// events. Normal play on first moves the clock to the frame's time and hides the dead-ball characters.
    void HandleMatchEvent(const Entity::MatchKeyFrame& meFrame, Entity::MatchEventType previousMatchEventType);
    /// Gives the frame to the match model when the match has quest conditions.
    void HandleQuestConditionState(const ActionLayer::QuestConditionsFrame& frame);

    /// Gives the athletes back to the simulation and starts the presentation, with the pre-match panel when the
    /// match's start type asks for it.
    void StartMatch();
    /// Resets the match clock, the key-frame consumer and the team state, and opens the match again.
    void Reset();
    /// The pre-match panel of the match interface.
    void PreMatch() { EnablePreMatch(); }
    void EnablePreMatch();
    void DisablePreMatch();
    /// Starts the match on the next frame without the pre-match panel.
    void StartWithoutPreMatch();
    /// Starts the opening and the match start; a frame later the pre-match panel goes.
    void MatchOpening();
    /// The match start alone, a frame from now.
    void MatchStart();
    /// Hides the dynamic slogan and starts the match: the scheduler runs from the next frame on.
    void DoMatchStart();
    /// Keeps the match time as the skip time, and unfreezes the match clock after `t` seconds of scaled time.
    void SetSkipSignal(float t);
    float GetFlipMatchBreakTime() const { return flipMatchBreakTime; }
    /// Every registered athlete's animator at speed 0 (or 1), then the match tips shown (or hidden).
    void FreezeAll();
    void UnFreezeAll();

    /// Raises the end of the shot once the timeline passes the flight's end by SHOOT_END_EVENT_DELAY.
    void DelayShootEndEvent(BallShoot ballShoot, const Entity::PostShootAction& postShoot);
    /// The shooter's ball handler waits for the result of the save.
    void StartWaitSaveResult(int shooter);
    /// The hub's automatic mode, which the control menu sets.
    bool IsAuto() const { return isAuto; }
    void SetIsAuto(bool value) { isAuto = value; }
    /// Shows or hides the touch-gesture layer of the match interface.
    void SetFingerTestActive(bool active);
    /// Empties the gesture's drawn path, when it has one.
    void FingerTestRemovePath();

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void SetAnimatorSpeeds(float speed);

    static Engine::Routine HandleMatchOpening(Weak<GameHub> hub);
    static Engine::Routine HandleMatchStart(Weak<GameHub> hub);
    static Engine::Routine StartMatchWithoutPreMatch(Weak<GameHub> hub);
    static Engine::Routine DoMatchStartImpl(Weak<GameHub> hub);
    static Engine::Routine TriggerShootEndEvent(Weak<GameHub> hub, float startTime, BallShoot ballShoot,
                                                Entity::PostShootAction postShoot);
    static Engine::Routine delayResetMatchEnd(float t);

    Ref<BehaviorScheduler> scheduler;
};

}
