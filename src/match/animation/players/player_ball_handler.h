#pragma once

#include "match/animation/ball/ball_action.h"
#include "match/animation/layer/action_layer_utils.h"
#include "match/host/behavior_scheduler.h"
#include "platform/engine/scene/transform.h"

namespace qx {

class PlaybackCenter;
class PlayerActionExecutor;

/// One athlete's with-ball actions as ball behaviour: a shot leaves the foot only once the simulation has decided
/// it, holding the clock meanwhile; a savable shot flies at once and takes its result from the save. Main thread
/// only.
class REFLECT PlayerBallHandler final : public Object, public IBehaviorScheduler {
public:
    PlayerBallHandler(int id, Ref<Engine::Transform> transform, Ref<Engine::Transform> dummy_root,
                      const Ref<PlayerActionExecutor>& actionExecutor);

    /// Not during a replay: the shot's events, its result, and its flight.
    void UpdateFunction() override;
    void LateUpdateFunction() override {}

    /// The model's root comes back to the athlete, and a shot is prepared.
    void OnNewWithBallActionStart(const Entity::Action& currentAction);
    /// A save that bounces ends the shot's flight and lets the ball rebound.
    void OnFirstTouchBall(const Entity::Action& currentAction);
    /// A dribble's ball stops at its end; a savable shot flies, an ordinary one waits for its result.
    void OnLastTouchBall(const Entity::Action& currentAction);
    /// At normal play on, with the ball: the ball goes to the first touch and the athlete owns it.
    void DoReset(const Entity::Action& resetAction, Entity::MatchEventType previousMatchEventType,
                 const Entity::MatchKeyFrame& meFrame);
    /// The athlete waits for the result of a save before its shot goes on.
    void StartWaitSaveResult();

    void GenerateShoot(const Entity::Action& action);
    void TriggerShootEvent();
    void TryGetShootResult();
    void GeneratePostShoot();
    void TriggerSaveOperationEvent();
    void TryGetShootResultForSaveOperation();
    void OnShootBallFlyStart(const Entity::PostShootAction& postShoot);
    void OnShootBallFlyStart(const Entity::ShootAction& shoot);
    void Clear();

    bool isInShootingPeriod = false;
    bool triggerShootActionStartEvent = false;
    bool isInSaveOperation = false;
    bool triggerSaveOperationStartEvent = false;
    bool isWaitingSaveResult = false;
    ShootKeyFrame shootKF;
    Entity::Action shootAction;
    BallShoot ballShoot;
    bool isWaitingShootResult = false;
    Entity::PostShootAction postShoot;
    bool isWaitingShootOut = false;

private:
    /// The ball's point at the kick: where it is, at the shot's last-touch height.
    Engine::Vector3 ShootStartPoint() const;
    bool TakePostShoot();

    int id;
    Ref<Engine::Transform> transform;
    Ref<Engine::Transform> dummy_root;
    Weak<PlayerActionExecutor> actionExecutor;
    /// The replay centre of the process, taken at construction.
    Ref<PlaybackCenter> playbackCenter;
};

}
