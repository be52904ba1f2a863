#pragma once

#include "support/timing.h"

#include <algorithm>
#include <ctime>
#include <stdexcept>
#include <vector>

namespace qx::Bench {

/// The rounds of a comparison whose two sides run wholly on the calling thread and never wait. Each round is timed by
/// the thread's own clock, which counts only the time that the system has the thread running: a round that another
/// program interrupts is not charged for the other program's turn, which would count against the longer of the two
/// sides. The machine's speed also changes while a run goes on, as it does when its cores are shared with others, so
/// the fastest round of one side may come from a faster spell than every round of the other; a round of the measured
/// side and the baseline's round just before it share their spell, and the median of their ratios is what is stated.
struct ThreadRounds {
    /// The fastest round of each side, in nanoseconds per operation.
    Fastest fastest;
    double medianRatio = 0;
};

/// The time that the system has had the calling thread running, in nanoseconds.
inline double ThreadNanoseconds() {
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0)
        throw std::runtime_error("The thread's own clock cannot be read.");
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

/// Runs the two in turns, `rounds` times each, the baseline first. `operations` is how many operations one call of
/// either performs.
inline ThreadRounds InTurnsOnThisThread(benchmark::State& state, double operations,
                                        const std::function<void()>& measured, const std::function<void()>& baseline,
                                        int rounds = 15) {
    const auto time = [operations](const std::function<void()>& work) {
        const double start = ThreadNanoseconds();
        work();
        return (ThreadNanoseconds() - start) / operations;
    };
    ThreadRounds result;
    std::vector<double> ratios;
    for ([[maybe_unused]] auto iteration : state) {
        for (int round = 0; round < rounds; ++round) {
            const double before = time(baseline);
            const double after = time(measured);
            result.fastest.baseline = std::min(result.fastest.baseline, before);
            result.fastest.measured = std::min(result.fastest.measured, after);
            ratios.push_back(after / before);
        }
    }
    if (ratios.empty())
        throw std::logic_error("A comparison needs one round at least.");
    const auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
    std::ranges::nth_element(ratios, middle);
    result.medianRatio = *middle;
    return result;
}

/// States the median of the ratios of the rounds, with each side's fastest round.
inline void ReportMedianRatio(benchmark::State& state, Figure figure, const ThreadRounds& rounds) {
    figure.unit = Unit::Ratio;
    figure.value = rounds.medianRatio;
    figure.measured = rounds.fastest.measured;
    figure.baseline = rounds.fastest.baseline;
    Report(state, std::move(figure));
}

}
