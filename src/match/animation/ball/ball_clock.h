#pragma once

#include <optional>

namespace qx::BallClock {

/// One frame's readings of the match clock, in clock seconds.
struct Reading {
    float time = 0;
    float matchTime = 0;
    float deltaTime = 0;
};

/// The match clock's timeline time, match time and last advance, as the ball reads them.
float Time();
float MatchTime();
float DeltaTime();

/// For tests: while set, the ball reads these in place of the match clock. Main thread only.
void Substitute(std::optional<Reading> reading);

}
