/*
 * Answers from one process-wide optional time while that is set, and from the TimeLine otherwise;
 * with a time set, both clocks read the same value and IsDuring holds without the TimeLine being
 * asked.
 */
#include "match/animation/players/athlete_clock.h"

#include "match/host/clock/time_line.h"

namespace qx::AthleteClock {

namespace {

std::optional<float>& Pinned() {
    static std::optional<float> pinned;
    return pinned;
}

}

float TLTime() {
    if (const std::optional<float>& pinned = Pinned())
        return *pinned;
    return TimeLine::GetInstance()->TLTime();
}

float TLMatchTime() {
    if (const std::optional<float>& pinned = Pinned())
        return *pinned;
    return TimeLine::GetInstance()->TLMatchTime();
}

bool IsDuring() {
    return Pinned() ? true : TimeLine::GetInstance()->IsDuring();
}

void PinForTests(std::optional<float> time) {
    Pinned() = time;
}

}
