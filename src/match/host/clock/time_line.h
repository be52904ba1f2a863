#pragma once

#include "platform/runtime/runtime.h"

namespace qx {

/// What the match clock is doing.
enum class REFLECT TimeState : int32_t { stop = 0, running = 1, pause = 2, suspend = 3 };

/// The clock by which the presentation replays the simulation, in clock seconds. The timeline time runs on while
/// the clock pauses; the match time, which records are compared with, stands at the pause's start. It owns the
/// engine's time scale during a match. One for the whole process; main thread only.
class REFLECT TimeLine final : public Object {
public:
    /// The engine's time scale of a match without fast forward.
    static constexpr float DEFAULT_TIME_SCALE = 1.2f;

    /// Below this lead of the simulation over the timeline the clock suspends, in clock seconds.
    static constexpr float SUSPEND_BUFFER_TIME = 3;
    /// From this lead on a suspended clock resumes.
    static constexpr float AFTER_SUSPEND_BUFFER_TIME = 5;
    /// The engine's time scale while time is held still.
    static constexpr float HELD_TIME_SCALE = 0.000001f;

    /// Made on first use, and reset. Main thread only: the simulation reads the match time that the clock publishes
    /// in DataProvider::publishedMatchTime after every change.
    static Ref<TimeLine> GetInstance();
    /// The singleton, or none before the first GetInstance; reading it makes none.
    PROPERTY static Ref<TimeLine> instance();
    /// Whether there is a clock; never makes one.
    static bool Exists();

    TimeLine();
    /// Times and counters to 0, stopped, no fast forward or replay, the default time scale. The saved state, the pause
    /// and the slow-down scale stay, and so do the two waiting flags.
    void Reset();
    /// The next GetInstance makes a fresh one.
    static void Destroy();

    /// The timeline time.
    float TLTime();
    /// The match time: the pause's start while paused outside a replay, else the timeline time.
    float TLMatchTime();
    /// What the clock advanced in this frame.
    float TLDeltaTime();
    /// The clock runs, or a replay plays.
    bool IsDuring();
    /// The clock runs.
    bool IsRunningByMatchTime();
    bool IsPausing();
    bool IsSuspend();
    TimeState State() const { return ts; }
    /// Outstanding freezes.
    int FreezeCounter() const { return freezeCounter; }
    /// The length of the current pause; infinite for one without end.
    float PauseTime() const { return pauseTime; }
    /// Runs, from any state.
    void TLStart();
    /// Stops.
    void TLEnd();
    /// Sets the current, previous and pause-start time.
    void SetTimeByForce(float time);
    /// Sets the current and previous time, with no advance in this frame.
    void ResetMatchEventTime(float matchEventTime);

    /// One more freeze: a running clock pauses without end.
    void TLFreeze();
    /// One more freeze: a clock that is not paused pauses for `freezeTime` seconds, and a timed pause is extended to
    /// end that long from now.
    void TLFreeze(float freezeTime);
    /// One freeze less; at none the clock runs again from where it stopped.
    void TLUnfreeze();

    /// Enters a replay: match time freezes and the timeline time jumps to `playbackStartTime`.
    void StartPlayback(float playbackStartTime);
    /// Leaves the replay and unfreezes.
    void StopPlayback();

    /// Holds the engine's time scale near zero, once, until ResumeTimeProceed.
    void StopTimeProceed();
    void ResumeTimeProceed();
    /// DEFAULT_TIME_SCALE.
    float GetDefaultTimeScale();
    /// 1 without fast forward.
    float GetTimeScaleMultiple();
    /// Between StartFastForward and StopFastForward.
    bool IsInFastForward();
    /// The engine's time scale becomes DEFAULT_TIME_SCALE times `multiple`.
    void StartFastForward(float multiple);
    /// Multiple 1 and the default time scale.
    void StopFastForward();
    /// Multiple 1, the default time scale, and no freezes left.
    void ResetTimeScale();
    /// Remembers the engine's time scale and sets `timeScale`; StopSlowDown restores it. Calls do not nest.
    void StartSlowDown(float timeScale);
    void StopSlowDown();

    /// A choice view waits for the simulation to catch up after the user answered. The clock clears it and tells the
    /// match interface once the simulation is far enough ahead again.
    PROPERTY bool IsWaitingResumeFromManualOperateView() const { return isWaitingResumeFromManualOperateView; }
    void IsWaitingResumeFromManualOperateView(bool value) { isWaitingResumeFromManualOperateView = value; }
    PROPERTY bool IsWaitingResumeFromManualDefenseOperateView() const {
        return isWaitingResumeFromManualDefenseOperateView;
    }
    void IsWaitingResumeFromManualDefenseOperateView(bool value) {
        isWaitingResumeFromManualDefenseOperateView = value;
    }

    /// The frame step: advances, ends an elapsed timed pause, resumes from a suspension and closes a choice view
    /// whose simulation has caught up.
    void UpdateFunction();
    /// After the executors' late step: suspends when the simulation falls behind.
    void LateUpdateFunction();

private:
    void Advance();
    void EndPause();
    bool ShouldSuspend() const;
    void DoSuspension();
    bool ShouldResume() const;
    void CheckSuspension();
    void CheckManualOperateResume();
    /// Hands the match time to the simulation's pacing; every change of the clock ends with it.
    void Publish() const;

    float currentTime = 0;
    TimeState ts = TimeState::stop;
    TimeState preTs = TimeState::stop;
    float previousTime = 0;
    float deltaTime = 0;
    float timeBeforePauseStart = 0;
    float pauseStartTime = 0;
    float pauseTime = 0;
    bool freezeTimeProceed = false;
    int freezeCounter = 0;
    bool inFastForward = false;
    float timeScaleMultiple = 1;
    float preTimeScale = DEFAULT_TIME_SCALE;
    bool inPlayback = false;
    bool isWaitingResumeFromManualOperateView = false;
    bool isWaitingResumeFromManualDefenseOperateView = false;
};

}
