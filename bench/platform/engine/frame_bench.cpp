#include "frame_fixtures.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"
#include "support/frames.h"
#include "support/ratio.h"

namespace qx {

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
    Testing::RunFrames(3);
    return root;
}

void FrameOfUpdatingComponents(benchmark::State& state) {
    const auto root = Populate<Counting>();
    std::vector<std::unique_ptr<Plain>> plain(count);
    std::ranges::generate(plain, std::make_unique<Plain>);
    benchmark::DoNotOptimize(plain.data());
    const auto loop = [&] {
        for (const auto& each : plain)
            each->Update();
    };
    Bench::ReportRatio(state, 3, count, [] { Testing::RunFrames(); }, loop, 200);
    EngineObject::DestroyImmediate(root);
}
QX_BENCHMARK(FrameOfUpdatingComponents);

/// Compare the two arguments: the frame must take as long with 10,000 idle components as with none.
void FrameOfIdleComponents(benchmark::State& state) {
    const auto root = state.range(0) > 0 ? Populate<DummyBehav>() : nullptr;
    for ([[maybe_unused]] auto iteration : state)
        Testing::RunFrames();
    EngineObject::DestroyImmediate(root);
}
BENCHMARK(FrameOfIdleComponents)->Arg(0)->Arg(count)->Iterations(200'000);

/// The limit is a difference: "ns" may exceed "baseline_ns" by 1.
void EmptyPatchSlot(benchmark::State& state) {
    constexpr int calls = 1'000'000;
    const auto tally = New<Fixtures::Tally>();
    const auto repeat = [&](void (Fixtures::Tally::*add)(int)) {
        return [&target = *tally, add] {
            for (int i = 0; i < calls; ++i)
                (target.*add)(i);
        };
    };
    Bench::ReportRatio(state, 0, calls, repeat(&Fixtures::Tally::Add), repeat(&Fixtures::Tally::AddWithoutSlot));
    state.counters["limit"] = 1 + 1 / state.counters["baseline_ns"];
}
QX_BENCHMARK(EmptyPatchSlot);

}
}
