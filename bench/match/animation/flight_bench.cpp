/*
 * Times making a curled pass and reading positions along it, and counts the allocations of the
 * reading. Both benchmarks use the same fixed pass from CurledPass.
 */
#include "match/animation/flight/football_track.h"
#include "support/allocations.h"
#include "support/timing.h"

namespace qx {
namespace {

Ref<FootballTrack> CurledPass() {
    return FootballTrack::GenerateFlyingTrackByTime(FootballTrackInitializer::GetDefault(), {18, 0.1f, 24}, 1.8f,
                                                    {0, 0.1f, 0}, Engine::Quaternion::identity(), 30, 5);
}

void SolveAndGenerateCurledPass(benchmark::State& state) {
    constexpr int passes = 1000;
    Bench::ReportTime(state, {"solving and generating a curled pass"}, passes, [] {
        for (int pass = 0; pass < passes; ++pass)
            benchmark::DoNotOptimize(CurledPass());
    });
}
QX_BENCHMARK(SolveAndGenerateCurledPass);

void SampleTrack(benchmark::State& state) {
    constexpr int samples = 100'000;
    const Ref<FootballTrack> track = CurledPass();
    const auto sample = [&] {
        // The time runs from 0 to 299/30, about 9.97, and starts over every 300 steps: step 345
        // asks for 45/30 = 1.5.
        for (int step = 0; step < samples; ++step)
            benchmark::DoNotOptimize(track->GetTransform(static_cast<float>(step % 300) / 30));
    };
    Bench::ReportTime(state, {"sampling a track"}, samples, sample);
    const size_t before = Bench::AllocationCount();
    // Runs once more outside ReportTime, so the count holds nothing that the timing itself
    // allocates.
    sample();
    const size_t allocations = Bench::AllocationCount() - before;
    Bench::ReportCount(state, "allocations of sampling a track 100,000 times", static_cast<double>(allocations));
}
QX_BENCHMARK(SampleTrack);

}
}
