/*
 * Checks what a canvas costs in three cases: when nothing on it changes, when 500 images share one
 * texture, and when a menu lies over a full-screen picture. Each benchmark makes its own Stage and
 * hangs its graphics under the stage's object. The stage destroys that object and the camera when
 * the benchmark ends, so nothing of it is left to be drawn in the next one.
 */
#include "platform/engine/canvas/events/event_system.h"
#include "platform/engine/canvas/events/graphic_raycaster.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/layout/grid_layout_group.h"
#include "platform/engine/canvas/surface/canvas_scaler.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/render/drawing.h"
#include "support/allocations.h"
#include "support/timing.h"

namespace qx::Engine::UI {
namespace {

// Puts a new component on an object of its own and hangs it under the parent. The `false` keeps
// the child's local placement instead of its place in the world, so it follows the parent's
// layout.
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
        // Wide enough for 16 tiles of 32 pixels in one row. AddButtons cuts them by place: button
        // 17 gets 17 % 16 * 32 = 32, the second tile. As the sprites share this texture, their
        // images can be drawn together.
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
    // Runs outside the measured loop, so that the first layout, the glyphs of the texts and
    // growing buffers do not count as changes.
    runFrames();
    for (auto _ : state) {
        // A running total, so just the difference between two readings says anything about these
        // ten frames.
        const uint64_t rebuilds = CanvasUpdates::RebuildCount();
        const size_t before = Bench::AllocationCount();
        runFrames();
        // Worked out before the reports, which may allocate themselves.
        const size_t allocations = Bench::AllocationCount() - before;
        Bench::ReportCount(state, "rebuilds in ten frames of an unchanged canvas",
                           static_cast<double>(CanvasUpdates::RebuildCount() - rebuilds), 0);
        Bench::ReportCount(state, "allocations in ten frames of an unchanged canvas", static_cast<double>(allocations),
                           0);
    }
}
QX_BENCHMARK(UnchangedCanvas);

void ImagesOfOneAtlas(benchmark::State& state) {
    const Stage stage;
    stage.AddButtons(500, {40, 40});
    // One step after the buttons are made and before the timing, so the loop below measures
    // drawing alone.
    FrameLoop::Step();
    for (auto _ : state)
        Drawing::DrawFrame();
    Bench::ReportCount(state, "draw calls for 500 images of one atlas", Drawing::DrawCallCount(), 3);
}
QX_BENCHMARK(ImagesOfOneAtlas);

/// A full-screen picture with twelve labelled buttons on it, against the picture alone.
void MenuOverAPicture(benchmark::State& state) {
    const Stage stage;
    const Ref<Texture2D> texture = New<Texture2D>(1280, 720);
    std::ranges::fill(texture->RawPixels(), Color32(20, 80, 40, 255));
    // Added before the buttons, as later siblings are drawn over earlier ones.
    const Ref<Image> picture = AddChild<Image>(stage.object->transform());
    picture->rectTransform()->Stretch();
    picture->sprite(Sprite::Create(texture, Rect(0, 0, 1280, 720)));
    const std::vector<Ref<Image>> buttons = stage.AddButtons(12, {300, 80});
    for (const Ref<Image>& button : buttons)
        AddChild<Text>(button)->text("Kick off 开球");
    // The buttons' parent is the grid, so this nested canvas holds the whole menu and nothing of
    // the picture. Switching it off leaves the picture alone on the same stage.
    const Ref<Canvas> menu = buttons.front()->transform()->parent()->sceneObject()->AddComponent<Canvas>();

    const Ref<Texture2D> probe = New<Texture2D>(1, 1);
    const auto runFrames = [&](bool showsMenu) {
        // Switched once for ten frames, which spreads the cost of showing or hiding the menu over
        // them. Both sides of the ratio otherwise run the same code.
        menu->enabled(showsMenu);
        for (int frame = 0; frame < 10; ++frame) {
            FrameLoop::Step();
            // Reading a pixel draws the frame, and waits for the device.
            probe->ReadPixels({0, 0, 1, 1}, 0, 0);
        }
    };
    Bench::ReportRatio(
        state, {"a frame of twelve labelled buttons over a picture", "the picture alone", 3}, 10,
        [&] { runFrames(true); }, [&] { runFrames(false); }, 5);
}
QX_BENCHMARK(MenuOverAPicture);

}
}
