#include "match/host/clock/time_line.h"

#include "match/host/singletons.h"

namespace qx {

Ref<TimeLine> TimeLine::GetInstance() {
    return ProcessSingleton<TimeLine>::Get();
}

void TimeLine::Destroy() {
    ProcessSingleton<TimeLine>::Drop();
}

float TimeLine::TLTime() {
    return 0;
}

float TimeLine::TLMatchTime() {
    return 0;
}

float TimeLine::TLDeltaTime() {
    return 0;
}

bool TimeLine::IsDuring() {
    return false;
}

void TimeLine::ResetMatchEventTime(float) {}

void TimeLine::TLFreeze() {}

void TimeLine::TLFreeze(float) {}

void TimeLine::TLUnfreeze() {}

void TimeLine::StartPlayback(float) {}

void TimeLine::StopPlayback() {}

void TimeLine::StopTimeProceed() {}

void TimeLine::ResumeTimeProceed() {}

float TimeLine::GetDefaultTimeScale() {
    return DEFAULT_TIME_SCALE;
}

float TimeLine::GetTimeScaleMultiple() {
    return 1;
}

bool TimeLine::IsInFastForward() {
    return false;
}

void TimeLine::StartFastForward(float) {}

void TimeLine::StopFastForward() {}

void TimeLine::ResetTimeScale() {}

void TimeLine::StartSlowDown(float) {}

void TimeLine::StopSlowDown() {}

}
