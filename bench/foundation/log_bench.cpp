/*
 * Counts the allocations of a log call made while info logging is off.
 */
#include "foundation/logging/log.h"
#include "support/allocations.h"
#include "support/figures.h"

namespace qx {
namespace {

void LogCallWithItsSwitchOff(benchmark::State& state) {
    GLog::SetLogToFileEnabled(false);
    GLog::SetLogInfoEnabled(false);
    // Built before the count starts, and long enough that a copy of it would need heap memory.
    const std::string text(200, 'x');
    const size_t before = Bench::AllocationCount();
    for ([[maybe_unused]] auto iteration : state)
        Log::Info("{} and {}", text, 1.5);
    const size_t allocations = Bench::AllocationCount() - before;
    Bench::ReportCount(state, "allocations of a log call that is switched off", static_cast<double>(allocations), 0);
}
BENCHMARK(LogCallWithItsSwitchOff);

}
}
