#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string_view>

namespace qx::Bench {

/// Runs the two in turns and reports the fastest round of each and their ratio, beside the most that is allowed.
/// `operations` is how many operations one call of either performs. Register the caller with QX_BENCHMARK.
void ReportRatio(benchmark::State& state, double limit, double operations, const std::function<void()>& measured,
                 const std::function<void()>& baseline, int rounds = 15);

/// How often the calling thread has allocated on the C++ heap so far.
size_t AllocationCount();

}

/// For a function that does its own rounds.
#define QX_BENCHMARK(function) BENCHMARK(function)->Iterations(1)->Unit(benchmark::kMillisecond)
