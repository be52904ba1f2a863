/*
 * Measures what the camera's blur adds to a drawn frame by timing one scene with the effect on and
 * off. The scene is built once and shared by both sides, so the component's enabled flag is all
 * that differs between them. Each frame is drawn and then waited for, so the device's work is part
 * of the time.
 */
#include "match/scene/effects/image_effects.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/device/device.h"
#include "platform/engine/render/drawing.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/quality_settings.h"
#include "platform/engine/render/screen.h"
#include "support/shapes.h"
#include "support/timing.h"

namespace qx {
namespace {

using namespace Engine;
using Bench::Box;

/// A lit pitch with 22 figures and the sun's shadow, seen by the broadcast camera at 1280 by 720.
struct Pitch {
    Pitch() {
        QualitySettings::SetQualityLevel(2);
        Screen::SetResolution(1280, 720, false);
        const auto eye = New<SceneObject>("Camera");
        eye->tag("MainCamera");
        camera = eye->AddComponent<Camera>();
        camera->fieldOfView = 30;
        camera->transform()->position({0, 12, -30});
        camera->transform()->eulerAngles({20, 0, 0});
        const auto sun = New<SceneObject>("Sun")->AddComponent<Light>();
        sun->shadows = LightShadows::Soft;
        sun->transform()->eulerAngles({50, -30, 0});
        // Every object made here must enter this list, since the destructor destroys just what it
        // holds; the blur sits on the camera's object and goes with it.
        objects = {eye, sun->sceneObject()};
        const auto add = [&](const Ref<Mesh>& mesh, Vector3 at, Color colour) {
            const auto object = New<SceneObject>("Part");
            object->transform()->position(at);
            object->AddComponent<MeshFilter>()->sharedMesh = mesh;
            const auto renderer = object->AddComponent<MeshRenderer>();
            renderer->sharedMaterial(New<Material>(Shader::Find(BuiltInShaders::Standard)));
            renderer->sharedMaterial()->color(colour);
            objects.push_back(object);
        };
        add(Box({60, 0.05f, 40}), {0, -0.1f, 0}, Color(0.2f, 0.55f, 0.25f, 1));
        // One mesh serves all the figures, while each gets a material of its own for its colour.
        const Ref<Mesh> figure = Box({0.3f, 0.9f, 0.2f});
        for (int athlete = 0; athlete < 22; ++athlete) {
            const int side = athlete / 11;
            // Two rows of eleven: athlete 0 stands at x = -15, z = -3, and athlete 21 at x = 15, z
            // = 3.
            add(figure, {(athlete % 11 - 5) * 3.0f, 0, side * 6.0f - 3}, side == 0 ? Color::red() : Color::blue());
        }
        blur = eye->AddComponent<RapidBlurEffect>();
        // A whole frame runs here, before anything is timed.
        FrameLoop::Step();
    }
    ~Pitch() {
        for (const Ref<SceneObject>& object : objects)
            EngineObject::DestroyImmediate(object);
    }

    Ref<Camera> camera;
    Ref<RapidBlurEffect> blur;
    std::vector<Ref<SceneObject>> objects;
};

/// Draws the frame and waits for the device.
void DrawnFrame() {
    Drawing::DrawFrame();
    // Reading back a single pixel cannot finish before the frame is drawn; without it only the
    // handing over of the work would be timed.
    Device::Get().Read(*Drawing::ScreenTexture(), {0, 0, 1, 1});
}

void BlurredFrame(benchmark::State& state) {
    const Pitch pitch;
    Bench::ReportRatio(
        state,
        {"a 1280x720 frame of a bare pitch with the camera's blur on", "the same frame without it", std::nullopt}, 1,
        [&] {
            // Each side sets the flag itself, so the result does not depend on which ran before.
            pitch.blur->enabled(true);
            DrawnFrame();
        },
        [&] {
            pitch.blur->enabled(false);
            DrawnFrame();
        });
}
QX_BENCHMARK(BlurredFrame);

}
}
