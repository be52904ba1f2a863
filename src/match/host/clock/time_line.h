#pragma once

#include "platform/runtime/runtime.h"

namespace qx {

/// The clock by which the presentation replays the simulation, in clock seconds. The timeline time runs on while
/// the clock pauses; the match time, which records are compared with, stands at the pause's start. It owns the
/// engine's time scale during a match. One for the whole process; main thread only.
class REFLECT TimeLine final : public Object {
public:
    /// The engine's time scale of a match without fast forward.
    static constexpr float DEFAULT_TIME_SCALE = 1.2f;

    /// Made on first use.
    static Ref<TimeLine> GetInstance();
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

private:
    bool isWaitingResumeFromManualOperateView = false;
    bool isWaitingResumeFromManualDefenseOperateView = false;
};

}
