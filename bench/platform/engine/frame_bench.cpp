/*
 * Puts a price on three parts of the frame loop and the runtime: components with an Update,
 * components without work, and an empty patch slot at the head of a method. Each is measured
 * against the least code that does the same job. Tally's methods are defined here, alike but for
 * the slot, so that the difference between them is the slot alone.
 */
#include "frame_fixtures.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"
#include "support/frames.h"
#include "support/timing.h"

namespace qx {

// Kept out of line, as inlining would take away the call that is being timed.
[[gnu::noinline]] void Fixtures::Tally::Add(int amount) {
    PATCHABLE(amount);
    total += amount;
}

[[gnu::noinline]] void Fixtures::Tally::AddWithoutSlot(int amount) {
    total += amount;
}

namespace {

using namespace Engine;

constexpr int count = 10'000;

class Counting final : public Behaviour {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

// The counterpart of Counting without the engine: the same virtual call and the same increment.
struct Plain {
    virtual ~Plain() = default;
    virtual void Update() { ++updates; }
    int updates = 0;
};

template <class Component>
Ref<SceneObject> Populate() {
    const auto root = New<SceneObject>();
    for (int i = 0; i < count; ++i)
        root->AddComponent<Component>();
    // Lets the new components get through their first frames before anything is timed.
    Testing::RunFrames(3);
    return root;
}

void FrameOfUpdatingComponents(benchmark::State& state) {
    const auto root = Populate<Counting>();
    // One heap object for each element, so the loop follows pointers instead of walking a flat
    // array.
    std::vector<std::unique_ptr<Plain>> plain(count);
    std::ranges::generate(plain, std::make_unique<Plain>);
    // Lets the objects escape from the optimiser's view, so it cannot drop the calls or resolve
    // them in advance.
    benchmark::DoNotOptimize(plain.data());
    const auto loop = [&] {
        for (const auto& each : plain)
            each->Update();
    };
    Bench::ReportRatio(
        state, {"a frame of 10,000 updating components", "a loop of virtual calls", 3}, count,
        [] { Testing::RunFrames(); }, loop, 200);
    // Left alive, the 10,000 components would slow the frames of later benchmarks.
    EngineObject::DestroyImmediate(root);
}
QX_BENCHMARK(FrameOfUpdatingComponents);

/// The components are made and destroyed between the rounds, which are timed without them and with them in turns. The
/// frames after a destruction, which let go of the components, are not timed.
void FrameOfIdleComponents(benchmark::State& state) {
    constexpr int frames = 1000;
    const auto runFrames = [] { Testing::RunFrames(frames); };
    Bench::Fastest fastest;
    for ([[maybe_unused]] auto iteration : state) {
        for (int round = 0; round < 15; ++round) {
            // The baseline is taken while this round's components do not exist yet. Keeping the
            // smallest time of 15 rounds drops those that the machine disturbed.
            fastest.baseline = std::min(fastest.baseline, Bench::Nanoseconds(runFrames) / frames);
            const auto root = Populate<DummyBehav>();
            fastest.measured = std::min(fastest.measured, Bench::Nanoseconds(runFrames) / frames);
            EngineObject::DestroyImmediate(root);
            Testing::RunFrames(3);
        }
    }
    Bench::ReportRatio(state, {"a frame of 10,000 idle components", "a frame of none", 1.1}, fastest);
}
QX_BENCHMARK(FrameOfIdleComponents);

void EmptyPatchSlot(benchmark::State& state) {
    constexpr int calls = 1'000'000;
    const auto tally = New<Fixtures::Tally>();
    // Both methods are called through the same kind of member pointer, so the cost of that
    // indirection cancels out in the difference. The loops hold a reference to the tally, which
    // has to outlive them.
    const auto repeat = [&](void (Fixtures::Tally::*add)(int)) {
        return [&target = *tally, add] {
            for (int i = 0; i < calls; ++i)
                (target.*add)(i);
        };
    };
    Bench::ReportDifference(
        state, {"a call through an empty patch slot", "a call without one", 1},
        Bench::InTurns(state, calls, repeat(&Fixtures::Tally::Add), repeat(&Fixtures::Tally::AddWithoutSlot)));
}
QX_BENCHMARK(EmptyPatchSlot);

}
}
