#include "support/process_setup.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const qx::Testing::ProcessSetup setup;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
