#pragma once

#include <benchmark/benchmark.h>

namespace qx::Bench {

/// Whether this process is to do the work of the running benchmark, `name`. One that needs a fresh process, as each
/// that boots the sample does, begins with `if (!Bench::InOwnProcess(state, __func__)) return;`: the program is then
/// run again for that benchmark alone, and the figures that it states become this one's. Register it with
/// QX_BENCHMARK.
[[nodiscard]] bool InOwnProcess(benchmark::State& state, const char* name);

}
