/*
 * Fixes an end time when the yield begins and has the routine wait until scaled game time, or the
 * real clock, reaches it.
 */
#include "platform/engine/scene/waits.h"

#include "platform/engine/frame/clock.h"
#include "platform/engine/frame/time.h"

namespace qx::Engine {

void WaitForSeconds::BeginWait() {
    end = Time::ExactTime() + seconds;
}

bool WaitForSeconds::keepWaiting() {
    return IsBefore(Time::ExactTime(), end);
}

void WaitForSecondsRealtime::BeginWait() {
    end = Clock::Now() + seconds;
}

bool WaitForSecondsRealtime::keepWaiting() {
    return IsBefore(Clock::Now(), end);
}

}
