/*
 * Times two pieces of work in turns and puts the outcome into the benchmark's counters. It also
 * replaces the global `new` and `delete` to count allocations per thread.
 */
#include "support/ratio.h"

#include <chrono>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

// Being constinit, the counter needs no initialiser at run time, so `new` can use it at any moment
// of start-up.
constinit thread_local size_t allocationCount = 0;

double Nanoseconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

}

void* operator new(size_t size) {
    ++allocationCount;
    if (void* memory = std::malloc(size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}

namespace qx::Bench {

void ReportRatio(benchmark::State& state, double limit, double operations, const std::function<void()>& measured,
                 const std::function<void()>& baseline, int rounds) {
    // Starting at infinity lets the first round replace it.
    double fastest = std::numeric_limits<double>::infinity();
    double fastestBaseline = fastest;
    for ([[maybe_unused]] auto iteration : state) {
        for (int round = 0; round < rounds; ++round) {
            // Taking turns spreads a slow spell of the machine over both sides, and the minimum
            // drops the rounds it slowed.
            fastestBaseline = std::min(fastestBaseline, Nanoseconds(baseline));
            fastest = std::min(fastest, Nanoseconds(measured));
        }
    }
    state.counters["ns"] = fastest / operations;
    state.counters["baseline_ns"] = fastestBaseline / operations;
    // The operations cancel out: 3,000 ns against 2,000 for 1,000 operations gives 3, 2 and a
    // ratio of 1.5.
    state.counters["ratio"] = fastest / fastestBaseline;
    state.counters["limit"] = limit;
}

size_t AllocationCount() {
    return allocationCount;
}

}
