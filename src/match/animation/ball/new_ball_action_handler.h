#pragma once

#include "match/animation/ball/ball_action.h"
#include "match/host/behavior_scheduler.h"

namespace qx {

/// Turns the simulation's ball frames into ball actions for the ball's executor: each action runs from one frame to
/// the next. Frames that begin play after a match event wait for that event. Main thread only; the worker fills the
/// queue.
class REFLECT NewBallActionHandler final : public Object, public IBehaviorScheduler {
public:
    /// Clock time of the last match event the ball's executor handled.
    float _lastMatchEventTime = 0;

    /// Takes at most one due frame and submits at most one action; false when no frame was taken.
    bool TryStartNewAction();
    void UpdateFunction() override;
    void LateUpdateFunction() override {}
    void OnMatchEvent(const Entity::MatchKeyFrame& matchFrame);
    void Clear() { _lastMatchEventTime = 0; }

    /// To the ball's executor; dropped without one.
    void SubmitBallAction(const BallAction& ballAction, bool forceStart);
    void EndShootAction();
    /// The cameras' view of an action: the touches before a pass, and a dribble while its athlete passes, are a
    /// Prepass.
    static struct BallSegment BallSegment(const BallAction& action);

private:
    void MakeAction(const Entity::BallFrame& current, const Entity::BallFrame& next);
};

}
