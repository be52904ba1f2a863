#include "platform/engine/canvas/events/event_system.h"
#include "platform/engine/canvas/events/graphic_raycaster.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/layout/grid_layout_group.h"
#include "platform/engine/canvas/surface/canvas_scaler.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/render/drawing.h"
#include "support/ratio.h"

namespace qx::Engine::UI {
namespace {

template <class T>
Ref<T> AddChild(const Ref<Component>& parent) {
    const Ref<T> child = New<SceneObject>()->AddComponent<T>();
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

/// An overlay canvas and a camera that last as long as this does.
struct Stage {
    Stage() {
        object->AddComponent<EventSystem>();
        object->AddComponent<CanvasScaler>();
        object->AddComponent<GraphicRaycaster>();
        backdrop->AddComponent<Camera>();
    }
    ~Stage() {
        EngineObject::DestroyImmediate(object);
        EngineObject::DestroyImmediate(backdrop);
    }

    /// Buttons in a grid, with 16 different sprites of one texture.
    std::vector<Ref<Image>> AddButtons(int count, Vector2 size) const {
        const Ref<Texture2D> atlas = New<Texture2D>(512, 32);
        std::ranges::fill(atlas->RawPixels(), Color32(40, 90, 160, 255));
        const Ref<GridLayoutGroup> grid = AddChild<GridLayoutGroup>(object->transform());
        grid->rectTransform()->Stretch();
        grid->cellSize(size);
        std::vector<Ref<Image>> images;
        for (int place = 0; place < count; ++place) {
            images.push_back(AddChild<Image>(grid));
            images.back()->sprite(Sprite::Create(atlas, Rect(place % 16 * 32, 0, 32, 32)));
            images.back()->sceneObject()->AddComponent<Button>();
        }
        return images;
    }

    Ref<SceneObject> object = New<SceneObject>();
    Ref<SceneObject> backdrop = New<SceneObject>();
};

void Report(benchmark::State& state, const char* name, double measured, double limit) {
    state.counters[name] = measured;
    state.counters[std::string(name) + "_limit"] = limit;
}

void UnchangedCanvas(benchmark::State& state) {
    const Stage stage;
    for (const Ref<Image>& image : stage.AddButtons(100, {120, 60}))
        AddChild<Text>(image)->text("Kick off 开球");
    const auto runFrames = [] {
        for (int frame = 0; frame < 10; ++frame) {
            FrameLoop::Step();
            Drawing::DrawFrame();
        }
    };
    runFrames();
    for (auto _ : state) {
        const uint64_t rebuilds = CanvasUpdates::RebuildCount();
        const size_t before = Bench::AllocationCount();
        runFrames();
        const size_t allocations = Bench::AllocationCount() - before;
        Report(state, "rebuilds", CanvasUpdates::RebuildCount() - rebuilds, 0);
        Report(state, "allocations", allocations, 0);
    }
}
QX_BENCHMARK(UnchangedCanvas);

void ImagesOfOneAtlas(benchmark::State& state) {
    const Stage stage;
    stage.AddButtons(500, {40, 40});
    FrameLoop::Step();
    for (auto _ : state)
        Drawing::DrawFrame();
    Report(state, "draw_calls", Drawing::DrawCallCount(), 3);
}
QX_BENCHMARK(ImagesOfOneAtlas);

}
}
