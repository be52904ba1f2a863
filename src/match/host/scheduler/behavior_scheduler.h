#pragma once

#include "match/host/behavior_scheduler.h"
#include "platform/runtime/runtime.h"

namespace qx {

class BallActionExecutor;
class TimeLine;
class PlayerActionExecutor;
class PlayerUpperBodyExecutor;

/// The one per-frame pump of the match presentation, which the hub calls in its update and late update. In a frame:
/// the clock, the key-frame and quest consumers; then, unless the clock is suspended, the 22 action executors, the
/// ball, the 22 upper bodies, and the coach-skill, team, athlete-event and notice consumers. It starts the clock once
/// the simulation is more than 3 s in, or at once when the simulation waits. Each participant is guarded: one that
/// raises is logged and the others go on; one missing or destroyed is skipped. Main thread only.
class REFLECT BehaviorScheduler final : public Object, public IBehaviorScheduler {
public:
    /// How far the simulation must have got before the clock starts, in clock seconds; strictly more.
    static constexpr float START_BUFFER_TIME = 3.0f;

    /// Over the hub's own arrays, so that later registrations are seen.
    BehaviorScheduler(Array<Ref<PlayerActionExecutor>> playerActionExecutors,
                      Array<Ref<PlayerUpperBodyExecutor>> playerUpperBodyExecutors);

    /// The clock has been started for the current match presentation.
    bool IsStarted = false;

    void UpdateFunction() override;
    void LateUpdateFunction() override;

private:
    bool CheckStart();
    /// The ball's executor, taken again once the one held is gone.
    Ref<BallActionExecutor> Ball();

    Array<Ref<PlayerActionExecutor>> playerActionExecutors;
    Array<Ref<PlayerUpperBodyExecutor>> playerUpperBodyExecutors;
    Ref<IBehaviorScheduler> matchEventConsumer;
    Ref<IBehaviorScheduler> questConditionsFrameConsumer;
    Ref<IBehaviorScheduler> coachSkillEventConsumer;
    Ref<IBehaviorScheduler> teamEventConsumer;
    Ref<IBehaviorScheduler> athleteEventConsumer;
    Ref<IBehaviorScheduler> matchNoticeConsumer;
    Ref<BallActionExecutor> ballActionExecutor;
    Ref<TimeLine> timeLine;
};

}
