/*
 * Times work by the steady clock, keeps the fastest round and states it as a figure. InTurns
 * measures two sides and returns a Fastest, which ReportRatio divides and ReportDifference
 * subtracts; ReportTime measures one piece of work with no baseline.
 */
#include "support/timing.h"

#include <chrono>

namespace qx::Bench {

namespace {

// Overwrites the figure's unit, value and both times, and keeps the caller's `what`, `against` and
// `limit`.
void Compared(benchmark::State& state, Figure figure, Unit unit, double value, Fastest fastest) {
    figure.unit = unit;
    figure.value = value;
    figure.measured = fastest.measured;
    figure.baseline = fastest.baseline;
    Report(state, std::move(figure));
}

}

// The steady clock is never set back, so a change of the system's time cannot distort a round.
double Nanoseconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

Fastest InTurns(benchmark::State& state, double operations, const std::function<void()>& measured,
                const std::function<void()>& baseline, int rounds) {
    Fastest fastest;
    for ([[maybe_unused]] auto iteration : state) {
        for (int round = 0; round < rounds; ++round) {
            // The baseline goes first in each round. Each side keeps its own minimum, so the two
            // may come from different rounds.
            fastest.baseline = std::min(fastest.baseline, Nanoseconds(baseline) / operations);
            fastest.measured = std::min(fastest.measured, Nanoseconds(measured) / operations);
        }
    }
    return fastest;
}

void ReportRatio(benchmark::State& state, Figure figure, Fastest fastest) {
    Compared(state, std::move(figure), Unit::Ratio, fastest.measured / fastest.baseline, fastest);
}

void ReportDifference(benchmark::State& state, Figure figure, Fastest fastest) {
    // With 30 ns against 20 the value is 10; it is negative when the measured side is the faster.
    Compared(state, std::move(figure), Unit::Nanoseconds, fastest.measured - fastest.baseline, fastest);
}

void ReportTime(benchmark::State& state, Figure figure, double operations, const std::function<void()>& work,
                int rounds) {
    // Stays infinite if no round is run.
    double fastest = std::numeric_limits<double>::infinity();
    for ([[maybe_unused]] auto iteration : state)
        for (int round = 0; round < rounds; ++round)
            fastest = std::min(fastest, Nanoseconds(work) / operations);
    figure.unit = Unit::Nanoseconds;
    figure.value = fastest;
    Report(state, std::move(figure));
}

}
