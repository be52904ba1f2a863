#include "match/host/clock/time_line.h"
#include "match/scene/effects/image_effects.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/device/device.h"
#include "platform/engine/render/drawing.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene/transform.h"
#include "support/own_process.h"
#include "support/screen_pixels.h"
#include "support/startup_sample.h"
#include "support/timing.h"

#include <numeric>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

void SampleMenuAgainstItsPicture(benchmark::State& state) {
    if (!Bench::InOwnProcess(state, __func__))
        return;
    BootSample();
    if (!RunUntilShown("menu_shoot"))
        return state.SkipWithError("The sample did not start.");
    const Ref<Transform> menu = SceneObject::Find("Menu")->transform();
    const auto runFrames = [&](bool showsMenu) {
        for (const char* part : {"Title", "Score", "Buttons"})
            menu->Find(part)->sceneObject()->SetActive(showsMenu);
        for (int frame = 0; frame < 20; ++frame) {
            RunFrames();
            // Reading a pixel draws the frame, and waits for the device.
            ReadPixel(0, 0);
        }
    };
    Bench::ReportRatio(
        state, {"a frame of the sample's menu", "its background alone", 3}, 20, [&] { runFrames(true); },
        [&] { runFrames(false); }, 5);
}
QX_BENCHMARK(SampleMenuAgainstItsPicture);

/// Starts the sample's match at 1280x720; false when it does not come.
bool StartSampleMatch(benchmark::State& state) {
    BootSample();
    Screen::SetResolution(1280, 720, false);
    if (!RunUntilShown("menu_kick_off")) {
        state.SkipWithError("The sample did not start.");
        return false;
    }
    SceneObject::Find("menu_kick_off")->GetComponent<UI::Button>()->onClick->Invoke();
    if (!RunUntil([] { return Camera::main() && SceneObject::Find("StadiumManager"); })) {
        state.SkipWithError("The match did not start.");
        return false;
    }
    return true;
}

/// Drawing one frame of the match as it stands, against drawing its triangles bare: the same triangles that the
/// frame's draws laid on the screen, each where its transform and bones put it, sent to the device once, and drawn
/// through the same views with one unlit shader, in one draw for each view. Bare leaves out the shadow map, skinning,
/// lighting, materials and their textures, the state changes between draws and the image effects.
void SampleMatchFrameAgainstItsBareTriangles(benchmark::State& state) {
    if (!Bench::InOwnProcess(state, __func__))
        return;
    if (!StartSampleMatch(state))
        return;
    // Into play, with the athletes on the pitch: the scenes before kick-off film a few of them from close by.
    if (!RunUntil([] { return TimeLine::Exists() && TimeLine::GetInstance()->TLMatchTime() > 20; }))
        return state.SkipWithError("The sample match did not get going.");
    Device& device = Device::Get();
    const Ref<RenderTexture> screen = Drawing::ScreenTexture();
    std::vector<RecordedTriangles> recorded;
    device.Record(screen.Get(), &recorded);
    Drawing::DrawFrame();
    device.Record(nullptr, nullptr);
    std::vector<std::pair<Matrix4x4, Ref<Mesh>>> views;
    size_t triangles = 0;
    for (const RecordedTriangles& view : recorded) {
        const auto mesh = New<Mesh>();
        mesh->vertices(Array<Vector3>(view.corners));
        std::vector<int> indices(view.corners.size());
        std::iota(indices.begin(), indices.end(), 0);
        mesh->triangles(Array<int>(indices));
        views.emplace_back(view.viewProjection, mesh);
        triangles += view.corners.size() / 3;
    }
    const Ref<Material> plain = Material::BuiltIn(BuiltInShaders::Unlit);
    const auto finish = [&] { device.Read(*screen, {0, 0, 1, 1}); };
    const auto frame = [&] {
        Drawing::DrawFrame();
        finish();
    };
    const auto bare = [&] {
        device.SetTarget(*screen, PixelArea::Of(*screen));
        device.Clear(Color::black());
        for (const auto& [viewProjection, mesh] : views)
            device.Draw({.vertices = mesh->DrawVertices(),
                         .indices = mesh->DrawIndices(),
                         .material = plain.Get(),
                         .cache = &mesh->GpuCopy(),
                         .version = mesh->Version()},
                        viewProjection, Device::DepthUse::AsShaderSays);
        finish();
    };
    frame();
    bare();
    Bench::ReportRatio(state,
                       {"a drawn 1280x720 frame of the sample match",
                        "its triangles drawn bare, in one draw for each view with one unlit shader", std::nullopt},
                       1, frame, bare, 10);
    Bench::ReportCount(state, "triangles of that frame", static_cast<double>(triangles));
}
QX_BENCHMARK(SampleMatchFrameAgainstItsBareTriangles);

void SampleMatchBlurred(benchmark::State& state) {
    if (!Bench::InOwnProcess(state, __func__))
        return;
    if (!StartSampleMatch(state))
        return;
    const Ref<RapidBlurEffect> blur = Camera::main()->sceneObject()->AddComponent<RapidBlurEffect>();
    const auto runFrames = [&](bool blurred) {
        blur->enabled(blurred);
        for (int frame = 0; frame < 10; ++frame) {
            RunFrames();
            ReadPixel(0, 0);
        }
    };
    Bench::ReportRatio(
        state, {"a 1280x720 frame of the sample match with the camera's blur on", "the same without it", 1.5}, 10,
        [&] { runFrames(true); }, [&] { runFrames(false); }, 5);
}
QX_BENCHMARK(SampleMatchBlurred);

}
}
