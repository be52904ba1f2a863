/*
 * Drives the singleton match clock frame by frame and checks its state, its two times and the
 * engine time scale that it sets. Each test sets the simulation's progress through static fields
 * of DataProvider, then lets a frame pass and calls the clock's update and late update in that
 * order. The timeline time follows the scaled frames, while the match time stands still during a
 * pause and is published back to DataProvider. A suspension depends on how far latestTime lies
 * ahead of the timeline, so most tests keep that lead large and a few shrink it on purpose.
 */
#include "match/animation/team/team_state_manager.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "platform/engine/frame/time.h"
#include "support/frames.h"

#include <cmath>

namespace qx {
namespace {

using Engine::Time;
using Testing::RunFrames;

/// A fresh clock, with the simulation far ahead unless a test says otherwise.
struct MatchClock : testing::Test {
    // Destroy comes before GetInstance so that no state of an earlier test's clock is carried
    // over. The lead of 1000 s keeps the suspension out of tests that are not about it.
    MatchClock() {
        TimeLine::Destroy();
        DataProvider::isRunning = true;
        DataProvider::latestTime = 1000;
        clock = TimeLine::GetInstance();
        // The clock's time scale applies from the next frame on.
        RunFrames();
    }
    // The flags, both singletons and the engine time scale outlive the fixture, so they are put
    // back here. The clock leaves the scale at 1.2 or at whatever a test chose last.
    ~MatchClock() override {
        DataProvider::isRunning = false;
        DataProvider::latestTime = 0;
        TeamStateManager::Destroy();
        TimeLine::Destroy();
        Time::timeScale(1);
    }

    /// One frame of the clock, as the scheduler drives it.
    void Step(int frames = 1) {
        // RunFrames comes first because it sets the delta time that UpdateFunction then adds to
        // the timeline. The late update follows, since it judges the lead from the new time.
        for (int frame = 0; frame < frames; ++frame) {
            RunFrames();
            clock->UpdateFunction();
            clock->LateUpdateFunction();
        }
    }

    Ref<TimeLine> clock;
};

TEST_F(MatchClock, StartsStoppedAtTheDefaultScaleAndAdvancesByScaledFrames) {
    EXPECT_EQ(clock->State(), TimeState::stop);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.2f);
    Step();
    EXPECT_EQ(clock->TLTime(), 0) << "a stopped clock stands";
    clock->TLStart();
    Step(3);
    // A frame lasts 1/30 s, so three frames at scale 1.2 give 0.12 s.
    EXPECT_NEAR(clock->TLTime(), 3 * 1.2f / 30, 1e-5);
    EXPECT_FLOAT_EQ(clock->TLDeltaTime(), Time::deltaTime());
    EXPECT_EQ(DataProvider::publishedMatchTime.load(), clock->TLMatchTime());
}

TEST_F(MatchClock, FreezesCountAndAnUnfreezeTakesBackThePausedTime) {
    clock->TLFreeze();
    EXPECT_EQ(clock->State(), TimeState::stop) << "a freeze of a stopped clock only counts";
    EXPECT_EQ(clock->FreezeCounter(), 1);
    // The counter falls from 1 to 0, which sets the clock running although TLStart was not called.
    clock->TLUnfreeze();
    EXPECT_EQ(clock->State(), TimeState::running);

    Step(10);
    const float pausedAt = clock->TLTime();
    clock->TLFreeze();
    clock->TLFreeze();
    // Ten frames of 0.04 s take the timeline from about 0.4 to 0.8 s while the match time stays at
    // 0.4. The last unfreeze sets the timeline back to 0.4.
    Step(10);
    EXPECT_GT(clock->TLTime(), pausedAt) << "the timeline runs on";
    EXPECT_EQ(clock->TLMatchTime(), pausedAt);
    EXPECT_EQ(DataProvider::publishedMatchTime.load(), pausedAt);
    clock->TLUnfreeze();
    EXPECT_TRUE(clock->IsPausing()) << "two freezes need two unfreezes";
    clock->TLUnfreeze();
    EXPECT_EQ(clock->State(), TimeState::running);
    EXPECT_EQ(clock->TLTime(), pausedAt);
    EXPECT_EQ(clock->FreezeCounter(), 0);
}

TEST_F(MatchClock, ATimedPauseEndsOneFreezeAFrameOnceElapsed) {
    clock->TLStart();
    Step();
    clock->TLFreeze();
    clock->TLFreeze(2);
    EXPECT_TRUE(std::isinf(clock->PauseTime())) << "an open-ended pause stays open";
    clock->TLUnfreeze();
    clock->TLUnfreeze();

    // Both freezes fall in the same frame, so the pause still ends 2 s after its start, but the
    // counter stands at 2.
    clock->TLFreeze(2);
    clock->TLFreeze(2);
    EXPECT_FLOAT_EQ(clock->PauseTime(), 2);
    const float start = clock->TLMatchTime();
    // The limit of 3 s ends the loop if the pause does not. At 0.04 s a frame, 2 s take about 50
    // frames, and the bound of 2.05 leaves room for one more.
    while (clock->FreezeCounter() == 2 && clock->TLTime() - start < 3)
        Step();
    EXPECT_GE(clock->TLTime() - start, 2);
    EXPECT_LT(clock->TLTime() - start, 2.05f);
    EXPECT_TRUE(clock->IsPausing());
    EXPECT_EQ(clock->FreezeCounter(), 1) << "the first elapsed frame takes one freeze";
    Step();
    EXPECT_EQ(clock->State(), TimeState::running);
    EXPECT_EQ(clock->TLTime(), start);
}

TEST_F(MatchClock, AFreezeDuringATimedPauseMovesItsEnd) {
    clock->TLStart();
    clock->TLFreeze(3);
    const float start = clock->TLTime();
    // The loop stops about 2.52 s into the pause. A further freeze of 1 s then ends it near 3.52 s
    // instead of 3, because the new length counts from now and PauseTime from the start of the
    // pause.
    while (clock->TLTime() - start < 2.5f)
        Step();
    const float elapsed = clock->TLTime() - start;
    clock->TLFreeze(1);
    EXPECT_FLOAT_EQ(clock->PauseTime(), elapsed + 1);
}

TEST_F(MatchClock, SuspendsBelowThreeSecondsOfLeadAndResumesAtFive) {
    clock->TLStart();
    Step();
    // The late update is called without a frame between, so the timeline stands and the lead is
    // exactly the number set here.
    DataProvider::latestTime = clock->TLTime() + 3;
    clock->LateUpdateFunction();
    EXPECT_EQ(clock->State(), TimeState::running) << "exactly 3 s ahead is enough";
    DataProvider::latestTime = clock->TLTime() + 2.9f;
    TeamStateManager::GetInstance()->InShooting(true);
    clock->LateUpdateFunction();
    EXPECT_EQ(clock->State(), TimeState::running) << "not while a shot flies";
    TeamStateManager::GetInstance()->InShooting(false);
    clock->LateUpdateFunction();
    ASSERT_TRUE(clock->IsSuspend());

    const float suspendedAt = clock->TLTime();
    Step(5);
    EXPECT_EQ(clock->TLTime(), suspendedAt) << "a suspended clock stands";
    EXPECT_FALSE(clock->IsDuring());
    DataProvider::latestTime = suspendedAt + 4.99f;
    Step();
    EXPECT_TRUE(clock->IsSuspend());
    // A suspension begins in the late update but ends in the update, so the update alone is enough
    // here. The gap between 3 and 5 s keeps the clock from switching back and forth at one limit.
    DataProvider::latestTime = suspendedAt + 5;
    RunFrames();
    clock->UpdateFunction();
    EXPECT_EQ(clock->State(), TimeState::running);
}

TEST_F(MatchClock, AWaitingSimulationNeitherSuspendsNorHoldsASuspension) {
    clock->TLStart();
    DataProvider::latestTime = 0;
    DataProvider::isRunning = false;
    Step(3);
    EXPECT_EQ(clock->State(), TimeState::running);

    // With latestTime still 0 the lead is negative, so the running flag alone decides whether the
    // clock suspends.
    DataProvider::isRunning = true;
    clock->LateUpdateFunction();
    ASSERT_TRUE(clock->IsSuspend());
    DataProvider::isRunning = false;
    TeamStateManager::GetInstance()->InShooting(true);
    Step();
    EXPECT_TRUE(clock->IsSuspend()) << "a shot in flight holds it";
    TeamStateManager::GetInstance()->InShooting(false);
    RunFrames();
    clock->UpdateFunction();
    EXPECT_EQ(clock->State(), TimeState::running);
}

TEST_F(MatchClock, AReplayRunsTheTimelineAsTheMatchTime) {
    clock->TLStart();
    Step(5);
    clock->StartPlayback(0.5f);
    EXPECT_TRUE(clock->IsPausing());
    // This would suspend a running clock, as the simulation is marked running and now lies behind
    // the timeline.
    DataProvider::latestTime = 0;
    Step(3);
    EXPECT_EQ(clock->TLMatchTime(), clock->TLTime());
    EXPECT_TRUE(clock->IsDuring());
    EXPECT_FALSE(clock->IsSuspend()) << "no suspension during a replay";
    clock->StopPlayback();
    EXPECT_EQ(clock->State(), TimeState::running);
}

TEST_F(MatchClock, OwnsTheEngineTimeScale) {
    clock->StartFastForward(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 2.4f);
    clock->StopTimeProceed();
    EXPECT_FLOAT_EQ(Time::timeScale(), TimeLine::HELD_TIME_SCALE);
    // While time is held, neither a slow-down that starts and ends nor a second stop may replace
    // the scale to return to: 1.2 times 2, so 2.4.
    clock->StartSlowDown(0.3f);
    clock->StopSlowDown();
    clock->StopTimeProceed();
    clock->ResumeTimeProceed();
    EXPECT_FLOAT_EQ(Time::timeScale(), 2.4f);
    clock->ResetTimeScale();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.2f);
    EXPECT_TRUE(clock->IsInFastForward()) << "the reset leaves fast forward on";
    clock->StopFastForward();
    EXPECT_FALSE(clock->IsInFastForward());
}

TEST_F(MatchClock, AResetKeepsTheWaitingFlagsAndAJumpSetsBothTimes) {
    clock->TLStart();
    Step(3);
    clock->IsWaitingResumeFromManualOperateView(true);
    // The jump moves the timeline, the delta and the published time together, without waiting for
    // a frame.
    clock->ResetMatchEventTime(42);
    EXPECT_EQ(clock->TLTime(), 42);
    EXPECT_EQ(clock->TLDeltaTime(), 0);
    EXPECT_EQ(DataProvider::publishedMatchTime.load(), 42);
    clock->Reset();
    EXPECT_EQ(clock->State(), TimeState::stop);
    EXPECT_EQ(clock->TLTime(), 0);
    EXPECT_TRUE(clock->IsWaitingResumeFromManualOperateView());
    clock->TLStart();
    Step();
    EXPECT_FALSE(clock->IsWaitingResumeFromManualOperateView()) << "far enough ahead: the view may close";
}

}
}
