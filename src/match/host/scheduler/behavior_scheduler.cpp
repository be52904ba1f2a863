/*
 * Drives one match frame in a fixed order: the clock first, then the record consumers and the
 * executors. UpdateFunction holds everything back until CheckStart has started the time line, and
 * LateUpdateFunction does nothing before that. While the clock is suspended, only the clock, the
 * key-frame consumer and the quest consumer go on. Each step runs in its own Guarded call with a
 * text that names the participant.
 */
#include "match/host/scheduler/behavior_scheduler.h"

#include "match/animation/ball/ball_action_executor.h"
#include "match/animation/players/player_action_executor.h"
#include "match/animation/players/player_upper_body_executor.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/host/consumers/record_consumers.h"
#include "platform/runtime/console.h"

namespace qx {

namespace {

void Step(IBehaviorScheduler* participant, std::string_view context) {
    if (participant)
        Guarded(context, [&] { participant->UpdateFunction(); });
}

void LateStep(IBehaviorScheduler* participant, std::string_view context) {
    if (participant)
        Guarded(context, [&] { participant->LateUpdateFunction(); });
}

/// A component that is missing or destroyed is skipped.
template <class Component>
IBehaviorScheduler* Live(const Ref<Component>& component) {
    return component ? component.Get() : nullptr;
}

}

BehaviorScheduler::BehaviorScheduler(Array<Ref<PlayerActionExecutor>> playerActionExecutors,
                                     Array<Ref<PlayerUpperBodyExecutor>> playerUpperBodyExecutors)
    : playerActionExecutors(std::move(playerActionExecutors)),
      playerUpperBodyExecutors(std::move(playerUpperBodyExecutors)),
      matchEventConsumer(MatchEventConsumer::GetInstance()),
      questConditionsFrameConsumer(QuestConditionsFrameConsumer::GetInstance()),
      coachSkillEventConsumer(CoachSkillEventConsumer::GetInstance()),
      teamEventConsumer(TeamEventConsumer::GetInstance()), athleteEventConsumer(AthleteEventConsumer::GetInstance()),
      matchNoticeConsumer(MatchNoticeConsumer::GetInstance()), ballActionExecutor(BallActionExecutor::GetInstance()),
      timeLine(TimeLine::GetInstance()) {}

// The ball's executor may not exist yet when the scheduler is built, or may be gone later, so a
// missing one is looked up again at each use. The result can still be none, which Live and the
// step functions skip.
Ref<BallActionExecutor> BehaviorScheduler::Ball() {
    if (!ballActionExecutor)
        ballActionExecutor = BallActionExecutor::GetInstance();
    return ballActionExecutor;
}

bool BehaviorScheduler::CheckStart() {
    if (IsStarted)
        return true;
    // With the data provider running, the start waits until its latest time is past the buffer
    // time; being equal is not enough. Without it there is nothing to wait for.
    if (DataProvider::isRunning && !(DataProvider::latestTime > START_BUFFER_TIME))
        return false;
    TimeLine::GetInstance()->TLStart();
    // Set after TLStart, so that a start that raises is tried again at the next update.
    IsStarted = true;
    return true;
}

void BehaviorScheduler::UpdateFunction() {
    if (!CheckStart())
        return;
    // The hub may destroy the clock and a later match make another: take the current one each frame.
    const Ref<TimeLine> clock = TimeLine::GetInstance();
    Guarded("the match clock", [&] { clock->UpdateFunction(); });
    // These two run before the suspension test and so keep working during a suspension. Moving
    // them below it would stop them along with the athletes and the ball.
    Step(matchEventConsumer.Get(), "the key-frame consumer");
    Step(questConditionsFrameConsumer.Get(), "the quest consumer");
    // Read after the clock and both consumers have run, so a suspension that begins in any of them
    // already holds the executors in this frame.
    if (clock->IsSuspend())
        return;
    // The athletes' actions come first, then the ball, then the upper bodies, so each later group
    // sees what the earlier ones did in this frame.
    for (int slot = 0; slot < playerActionExecutors.Count(); ++slot)
        Step(Live(playerActionExecutors[slot]), "an athlete's action executor");
    Step(Live(Ball()), "the ball's executor");
    for (int slot = 0; slot < playerUpperBodyExecutors.Count(); ++slot)
        Step(Live(playerUpperBodyExecutors[slot]), "an athlete's upper-body executor");
    Step(coachSkillEventConsumer.Get(), "the coach-skill consumer");
    Step(teamEventConsumer.Get(), "the team consumer");
    Step(athleteEventConsumer.Get(), "the athlete-event consumer");
    Step(matchNoticeConsumer.Get(), "the notice consumer");
}

void BehaviorScheduler::LateUpdateFunction() {
    if (!IsStarted)
        return;
    const Ref<TimeLine> clock = TimeLine::GetInstance();
    // Upper bodies and consumers have no late step here.
    if (!clock->IsSuspend()) {
        for (int slot = 0; slot < playerActionExecutors.Count(); ++slot)
            LateStep(Live(playerActionExecutors[slot]), "an athlete's action executor");
        LateStep(Live(Ball()), "the ball's executor");
    }
    // Outside the suspension test and last, so the clock closes each started frame, suspended or
    // not, after the late steps of the athletes and the ball.
    Guarded("the match clock", [&] { clock->LateUpdateFunction(); });
}

}
