#pragma once

#include "match/host/behavior_scheduler.h"
#include "match_records.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

namespace Entity = CoreGame::Entity;

class ManualActionExecutor;
class MatchAnimator;
class PlayerBallHandler;
class PlayerLimbIKHandler;
class PlayerStateHandler;
class PlayerTransformHandler;
class PlayerUpperBodyExecutor;

/// Who moves the athlete: the simulation's records, or a dead-ball scene.
enum class REFLECT TakeOverBy { None, DeadBallTime };

/// Plays the action and movement records of one on-field slot on its athlete. It registers itself with the match
/// hub when it starts, under the slot that its scene object's name gives, and builds its handlers then. Main thread
/// only.
class REFLECT PlayerActionExecutor final : public Engine::Behaviour,
                                           public IBehaviorScheduler,
                                           public Engine::IAnimatorIKHandler {
public:
    Ref<MatchAnimator> matchAnimator;
    /// The model's root, "Dummy_Original", and the point where a dribbled ball sits, "Bone_ball".
    Ref<Engine::Transform> dummy_root;
    Ref<Engine::Transform> bone_ball;
    /// The on-field slot, 0 to 21.
    int id = 0;
    Ref<PlayerBallHandler> ballHandler;
    Ref<PlayerStateHandler> stateHandler;
    /// May be none.
    Ref<PlayerTransformHandler> transformHandler;
    Ref<PlayerLimbIKHandler> limbIKHandler;
    Ref<ManualActionExecutor> manualActionExecutor;
    Ref<PlayerUpperBodyExecutor> ubExecutor;
    /// Slots 0 and 11.
    bool isGoalKeeper = false;

    PROPERTY TakeOverBy takeOverBy() const { return takeOver; }
    void takeOverBy(TakeOverBy value) { takeOver = value; }

    /// Nothing while a dead-ball scene holds the athlete; else the manual-action check, then the ball, movement and
    /// action steps.
    void UpdateFunction() override;
    void LateUpdateFunction() override;
    /// The animator's IK pass, for the limb targets.
    void OnAnimatorIK(int layerIndex) override;

    /// Called by the state handler: each tells the movement, ball and team state, the upper body and the events.
    void NotifyNewActionStart(bool startFromStop);
    void NotifyFirstTouchBall();
    void NotifyLastTouchBall();

    /// At normal play on the athlete takes up the action that starts at the event's time, and is given back by a
    /// dead-ball scene; every event's time is kept.
    void HandleMatchEvent(const Entity::MatchKeyFrame& meFrame, Entity::MatchEventType previousMatchEventType);
    /// A dead-ball scene takes the athlete over.
    void DeadBallTimeInterrupt();
    /// Gives the athlete back to the simulation after a dead-ball scene has held it.
    void StopTakeOverByOthers();
    /// True when the athlete's next action starts at normal play on with the ball.
    bool IsBallHandlerOnNormalPlayOn();
    /// The start position of the athlete's next action; zero when there is none.
    Engine::Vector3 PeekResetPositionOnNormalPlayOn();
    /// The ball's position at the first touch of the athlete's next action; zero when there is none.
    Engine::Vector3 PeekBallResetPositionOnNormalPlayOn();
    /// The athlete's next queued action, or the default action.
    Entity::Action PeekNextAction();
    /// A replay drives the athlete from recorded actions and frames.
    void StartPlayback(const Entity::Action& currentAction, float normalizedTime,
                       const List<Entity::Action>& actionQueue, const List<Entity::Frame>& frameQueue);
    void StopPlayback();

private:
    void Start() override;
    void OnDestroy() override;

    TakeOverBy takeOver = TakeOverBy::None;
};

}
