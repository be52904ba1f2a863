#include "match/animation/flight/football_track.h"
#include "support/ratio.h"

namespace qx {
namespace {

Ref<FootballTrack> CurledPass() {
    return FootballTrack::GenerateFlyingTrackByTime(FootballTrackInitializer::GetDefault(), {18, 0.1f, 24}, 1.8f,
                                                    {0, 0.1f, 0}, Engine::Quaternion::identity(), 30, 5);
}

void SolveAndGenerateCurledPass(benchmark::State& state) {
    for ([[maybe_unused]] auto iteration : state)
        benchmark::DoNotOptimize(CurledPass());
}
BENCHMARK(SolveAndGenerateCurledPass);

void SampleTrack(benchmark::State& state) {
    const Ref<FootballTrack> track = CurledPass();
    const size_t before = Bench::AllocationCount();
    int step = 0;
    for ([[maybe_unused]] auto iteration : state)
        benchmark::DoNotOptimize(track->GetTransform(static_cast<float>(++step % 300) / 30));
    const size_t allocations = Bench::AllocationCount() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(SampleTrack);

}
}
