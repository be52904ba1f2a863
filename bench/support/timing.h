#pragma once

#include "support/figures.h"

#include <exception>
#include <functional>
#include <limits>

namespace qx::Bench {

/// How long the work takes, in nanoseconds.
double Nanoseconds(const std::function<void()>& work);

/// The fastest round of each side of a comparison, in nanoseconds per operation.
struct Fastest {
    double measured = std::numeric_limits<double>::infinity();
    double baseline = std::numeric_limits<double>::infinity();
};

/// Runs the two in turns, `rounds` times each. `operations` is how many operations one call of either performs.
Fastest InTurns(benchmark::State& state, double operations, const std::function<void()>& measured,
                const std::function<void()>& baseline, int rounds = 15);

/// States how many times its baseline's time the measured work takes.
void ReportRatio(benchmark::State& state, Figure figure, Fastest fastest);
/// States how many nanoseconds an operation of the measured work takes beyond one of the baseline.
void ReportDifference(benchmark::State& state, Figure figure, Fastest fastest);

/// Runs the two in turns and states their ratio. Register the caller with QX_BENCHMARK.
inline void ReportRatio(benchmark::State& state, Figure figure, double operations,
                        const std::function<void()>& measured, const std::function<void()>& baseline, int rounds = 15) {
    ReportRatio(state, std::move(figure), InTurns(state, operations, measured, baseline, rounds));
}

/// States the fastest of the rounds of the work, in nanoseconds per operation. Register the caller with QX_BENCHMARK.
void ReportTime(benchmark::State& state, Figure figure, double operations, const std::function<void()>& work,
                int rounds = 15);

}

namespace qx::Bench {

/// Runs a benchmark and makes what it throws its error, so that the program goes on to the next one.
template <void (*function)(benchmark::State&)>
void Guarded(benchmark::State& state) {
    try {
        function(state);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    } catch (...) {
        state.SkipWithError("It threw something that is not an exception.");
    }
}

}

#define QX_BENCHMARK_JOIN(a, b) a##b
#define QX_BENCHMARK_VARIABLE(counter) QX_BENCHMARK_JOIN(qx_benchmark_, counter)

/// For a function that does its own rounds.
#define QX_BENCHMARK(function)                                                                                         \
    [[maybe_unused]] static ::benchmark::internal::Benchmark* const QX_BENCHMARK_VARIABLE(__COUNTER__) =               \
        ::benchmark::RegisterBenchmark(#function, &::qx::Bench::Guarded<function>) -> Iterations(1)->Unit(             \
            benchmark::kMillisecond)
