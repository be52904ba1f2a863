/*
 * Keeps the match clock's state and times, and carries out starting, stopping, freezing, replaying
 * and forced jumps. Freezes are counted, so overlapping ones end only when the last is released. A
 * pause saves the current and previous time, and its end puts both back. Changes finish with
 * Publish, through which the simulation's thread sees the match time.
 */
#include "match/host/clock/time_line.h"

#include "match/host/bridge/data_provider.h"
#include "match/host/singletons.h"
#include "platform/engine/frame/time.h"

#include <limits>

namespace qx {

using Engine::Time;

Ref<TimeLine> TimeLine::instance() {
    return ProcessSingleton<TimeLine>::Exists() ? GetInstance() : nullptr;
}

Ref<TimeLine> TimeLine::GetInstance() {
    // A new clock resets itself as it is made.
    return ProcessSingleton<TimeLine>::Get();
}

bool TimeLine::Exists() {
    return ProcessSingleton<TimeLine>::Exists();
}

void TimeLine::Destroy() {
    ProcessSingleton<TimeLine>::Drop();
}

TimeLine::TimeLine() {
    Reset();
}

void TimeLine::Reset() {
    currentTime = previousTime = deltaTime = timeBeforePauseStart = 0;
    ts = TimeState::stop;
    freezeTimeProceed = false;
    freezeCounter = 0;
    Time::timeScale(DEFAULT_TIME_SCALE);
    inFastForward = false;
    timeScaleMultiple = 1;
    inPlayback = false;
    Publish();
}

float TimeLine::TLTime() {
    return currentTime;
}

// Paused at 42 with the timeline at 45, this gives 42; in a replay it follows the timeline.
// Publish uses the same rule, and the two have to stay alike.
float TimeLine::TLMatchTime() {
    return ts == TimeState::pause && !inPlayback ? pauseStartTime : currentTime;
}

float TimeLine::TLDeltaTime() {
    return deltaTime;
}

bool TimeLine::IsDuring() {
    return ts == TimeState::running || inPlayback;
}

bool TimeLine::IsRunningByMatchTime() {
    return ts == TimeState::running;
}

bool TimeLine::IsPausing() {
    return ts == TimeState::pause;
}

bool TimeLine::IsSuspend() {
    return ts == TimeState::suspend;
}

void TimeLine::TLStart() {
    ts = TimeState::running;
    Publish();
}

void TimeLine::TLEnd() {
    ts = TimeState::stop;
    Publish();
}

void TimeLine::SetTimeByForce(float time) {
    // Moving the pause's start as well makes a paused clock resume from the forced time.
    // ResetMatchEventTime leaves it alone, so there a pause still ends at its old start.
    currentTime = pauseStartTime = previousTime = time;
    Publish();
}

void TimeLine::ResetMatchEventTime(float matchEventTime) {
    currentTime = previousTime = matchEventTime;
    deltaTime = 0;
    Publish();
}

void TimeLine::TLFreeze() {
    ++freezeCounter;
    // A stopped or suspended clock only counts the freeze here, whereas the timed overload pauses
    // it too.
    if (ts == TimeState::running) {
        ts = TimeState::pause;
        pauseTime = std::numeric_limits<float>::infinity();
        pauseStartTime = currentTime;
        timeBeforePauseStart = previousTime;
    }
    Publish();
}

void TimeLine::TLFreeze(float freezeTime) {
    ++freezeCounter;
    if (ts != TimeState::pause) {
        ts = TimeState::pause;
        pauseTime = freezeTime;
        pauseStartTime = currentTime;
        timeBeforePauseStart = previousTime;
    } else if (pauseTime < 10000) {
        // Paused at 40 and now at 43, a freeze of 5 gives a length of 3 + 5 = 8, so the pause ends
        // at 48. Lengths of 10000 or more, including infinity, are left as they are.
        pauseTime = (currentTime - pauseStartTime) + freezeTime;
    }
    Publish();
}

void TimeLine::TLUnfreeze() {
    if (--freezeCounter >= 1)
        return;
    EndPause();
}

void TimeLine::EndPause() {
    freezeCounter = 0;
    ts = TimeState::running;
    // Drops the time the timeline gained during the pause. Paused at 40 with a previous time of
    // 39.98, the clock again stands at 40 with a delta of 0.02.
    currentTime = pauseStartTime;
    previousTime = timeBeforePauseStart;
    deltaTime = pauseStartTime - timeBeforePauseStart;
    Publish();
}

void TimeLine::StartPlayback(float playbackStartTime) {
    // Has to come before the jump, because it saves the current time as the point to return to.
    TLFreeze();
    inPlayback = true;
    currentTime = playbackStartTime;
    deltaTime = 0;
    Publish();
}

void TimeLine::StopPlayback() {
    inPlayback = false;
    TLUnfreeze();
    // While other freezes remain, TLUnfreeze returns without publishing, yet the match time has
    // just gone back to the pause's start.
    Publish();
}

void TimeLine::Publish() const {
    // Called on the main thread only; the worker reads this one value and never the clock itself.
    DataProvider::publishedMatchTime.store(ts == TimeState::pause && !inPlayback ? pauseStartTime : currentTime);
}

}
