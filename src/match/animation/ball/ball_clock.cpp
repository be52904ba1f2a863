#include "match/animation/ball/ball_clock.h"

#include "match/host/clock/time_line.h"

namespace qx::BallClock {

namespace {

std::optional<Reading>& Substituted() {
    static std::optional<Reading> reading;
    return reading;
}

}

float Time() {
    return Substituted() ? Substituted()->time : TimeLine::GetInstance()->TLTime();
}

float MatchTime() {
    return Substituted() ? Substituted()->matchTime : TimeLine::GetInstance()->TLMatchTime();
}

float DeltaTime() {
    return Substituted() ? Substituted()->deltaTime : TimeLine::GetInstance()->TLDeltaTime();
}

void Substitute(std::optional<Reading> reading) {
    Substituted() = reading;
}

}
