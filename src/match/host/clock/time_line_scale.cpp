/*
 * Sets the engine's time scale for holding the match, fast-forward and slow motion.
 * timeScaleMultiple keeps the fast-forward factor across a hold. StartSlowDown saves the current
 * scale in preTimeScale, so it must run before StopSlowDown.
 */
#include "match/host/clock/time_line.h"
#include "platform/engine/frame/time.h"

namespace qx {

using Engine::Time;

void TimeLine::StopTimeProceed() {
    if (freezeTimeProceed)
        return;
    Time::timeScale(HELD_TIME_SCALE);
    freezeTimeProceed = true;
}

void TimeLine::ResumeTimeProceed() {
    if (!freezeTimeProceed)
        return;
    // The multiple is kept while time is held, so a fast-forward with a multiple of 2 resumes at
    // twice the default scale.
    Time::timeScale(DEFAULT_TIME_SCALE * timeScaleMultiple);
    freezeTimeProceed = false;
}

float TimeLine::GetDefaultTimeScale() {
    return DEFAULT_TIME_SCALE;
}

float TimeLine::GetTimeScaleMultiple() {
    return timeScaleMultiple;
}

bool TimeLine::IsInFastForward() {
    return inFastForward;
}

void TimeLine::StartFastForward(float multiple) {
    inFastForward = true;
    timeScaleMultiple = multiple;
    Time::timeScale(DEFAULT_TIME_SCALE * multiple);
}

void TimeLine::StopFastForward() {
    inFastForward = false;
    timeScaleMultiple = 1;
    Time::timeScale(DEFAULT_TIME_SCALE);
}

void TimeLine::ResetTimeScale() {
    timeScaleMultiple = 1;
    Time::timeScale(DEFAULT_TIME_SCALE);
    freezeCounter = 0;
}

void TimeLine::StartSlowDown(float timeScale) {
    preTimeScale = Time::timeScale();
    Time::timeScale(timeScale);
}

void TimeLine::StopSlowDown() {
    Time::timeScale(preTimeScale);
}

}
