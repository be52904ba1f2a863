#pragma once

#include "match/animation/ball/ball_action.h"
#include "match/host/behavior_scheduler.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

class FootballTrack;

/// Moves the ball along its actions, trajectories and free flight. The ball's component registers itself when it
/// wakes. Main thread only.
class REFLECT BallActionExecutor final : public Engine::Behaviour, public IBehaviorScheduler {
public:
    /// The action under way.
    BallAction currentAct;

    /// The ball's executor, or none.
    static Ref<BallActionExecutor> GetInstance();

    void UpdateFunction() override;
    void LateUpdateFunction() override;
    /// Normal play on stops free flight and resets the ball; any other event ends the running action into free flight
    /// and takes the ball out of the simulation's hands.
    void HandleMatchEvent(const Entity::MatchKeyFrame& meFrame, Entity::MatchEventType previousMatchEventType);

    /// The ball's scene node, and its world position.
    Ref<Engine::Transform> GetBallTransform();
    Engine::Vector3 GetBallPosition();
    /// A copy of the shot of the current action.
    BallShoot GetBallShoot();
    /// The trajectory of that kind from `startPos` to `endPos` over the time between, starting with the current
    /// rotation of `ball`, which need not be the real ball.
    Ref<FootballTrack> GetBallTrack(const Ref<Engine::Transform>& ball, Entity::BallTrackType ballTrackType,
                                    Entity::BallCurveType curveType, Engine::Vector3 startPos, Engine::Vector3 endPos,
                                    float startTime, float endTime);
    /// Places and spins `transform` at progress `percent` (0 to 1) of a header shot that bounces once.
    void Shoot_Bounce_Once(const Ref<Engine::Transform>& transform, BallShoot shoot, float percent, float duration);
    /// The position at that progress of the same shot.
    Engine::Vector3 Get_Shoot_Bounce_Once_Position(BallShoot shoot, float percent, float duration);

private:
    void Awake() override;
    void OnDestroy() override;
};

}
