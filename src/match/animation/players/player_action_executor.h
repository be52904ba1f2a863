#pragma once

#include "match/host/behavior_scheduler.h"
#include "match_records.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

namespace Entity = CoreGame::Entity;

class PlayerBallHandler;
class PlayerStateHandler;
class PlayerTransformHandler;

/// Plays the action and movement records of one on-field slot on its athlete. It registers itself with the match
/// hub when it starts, under the slot that its scene object's name gives. Main thread only.
class REFLECT PlayerActionExecutor final : public Engine::Behaviour, public IBehaviorScheduler {
public:
    Ref<PlayerBallHandler> ballHandler;
    Ref<PlayerStateHandler> stateHandler;
    /// May be none.
    Ref<PlayerTransformHandler> transformHandler;

    /// Runs the athlete's manual-action check first, then its ball, movement and action steps.
    void UpdateFunction() override;
    void LateUpdateFunction() override;
    /// At normal play on the athlete takes up the action that starts at the event's time; every event's time is
    /// kept.
    void HandleMatchEvent(const Entity::MatchKeyFrame& meFrame, Entity::MatchEventType previousMatchEventType);
    /// Gives the athlete back to the simulation after a dead-ball scene has held it.
    void StopTakeOverByOthers();
    /// True when the athlete's next action starts at normal play on with the ball.
    bool IsBallHandlerOnNormalPlayOn();
    /// The start position of the athlete's next action; zero when there is none.
    Engine::Vector3 PeekResetPositionOnNormalPlayOn();
    /// The ball's position at the first touch of the athlete's next action; zero when there is none.
    Engine::Vector3 PeekBallResetPositionOnNormalPlayOn();
    /// The athlete's next queued action, or an empty record.
    Entity::Action PeekNextAction();
};

}
