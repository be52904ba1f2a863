/*
 * Gives the ball its three clock values: from one optional reading while that is set, otherwise
 * from the TimeLine singleton on each call.
 */
#include "match/animation/ball/ball_clock.h"

#include "match/host/clock/time_line.h"

namespace qx::BallClock {

namespace {

// Built on first use, so it is ready however early the first call comes.
std::optional<Reading>& Substituted() {
    static std::optional<Reading> reading;
    return reading;
}

}

float Time() {
    if (const std::optional<Reading>& reading = Substituted())
        return reading->time;
    return TimeLine::GetInstance()->TLTime();
}

float MatchTime() {
    if (const std::optional<Reading>& reading = Substituted())
        return reading->matchTime;
    return TimeLine::GetInstance()->TLMatchTime();
}

float DeltaTime() {
    if (const std::optional<Reading>& reading = Substituted())
        return reading->deltaTime;
    return TimeLine::GetInstance()->TLDeltaTime();
}

void Substitute(std::optional<Reading> reading) {
    Substituted() = reading;
}

}
