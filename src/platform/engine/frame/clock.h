#pragma once

#include "platform/runtime/runtime.h"

#include <stop_token>

namespace qx::Engine {

/// Compares times, allowing for the rounding in a sum of frame times: thirty frames of 1/30 s are a second.
constexpr bool IsBefore(double time, double deadline) {
    return time + 1e-6 < deadline;
}

/// The one source of game time. It follows the wall clock unless it has been made manual. Any thread may read it.
class Clock {
public:
    /// Seconds since the process started.
    static double Now();
    /// Milliseconds as a 32-bit count that wraps; subtract as unsigned.
    static uint32_t Ticks();

    /// From now on time stands still, except for `frameSeconds` at the start of each frame and for Advance.
    static void MakeManual(double frameSeconds = 1.0 / 30);
    static void Advance(double seconds);
    /// The frame loop calls it.
    static void BeginFrame();

    /// Blocks until the clock has moved on by that much; false when the stop request came first.
    static bool Sleep(double seconds, const std::stop_token& stop);
};

}
