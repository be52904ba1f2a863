#include "match/host/clock/time_line.h"
#include "match/scene/effects/image_effects.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/device/device.h"
#include "platform/engine/render/drawing.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/quality_settings.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/render/texture2d.h"
#include "platform/engine/scene/transform.h"
#include "support/own_process.h"
#include "support/screen_pixels.h"
#include "support/startup_sample.h"
#include "support/testing.h"
#include "support/timing.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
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

/// The screen's pixels as the last frame left them.
std::vector<Color32> ScreenPixels() {
    const auto picture = New<Texture2D>(Screen::width(), Screen::height());
    picture->ReadPixels(Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())), 0, 0);
    return picture->GetPixels32().Items();
}

/// Keeps the screen as the last frame left it, as a PNG and as its pixels' bare red, green, blue and alpha bytes (the
/// bottom row first), in the folder that QX_SHOT_DIR names, for a person to look at and compare with another build's.
void KeepScreen(const std::string& name, const std::vector<Color32>& pixels) {
    const char* folder = std::getenv("QX_SHOT_DIR");
    if (!folder || !*folder)
        return;
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    WriteFile(path.string() + ".png", ViewOf(Screen::CapturePng()));
    WriteFile(path.string() + ".rgba",
              std::string_view(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(Color32)));
}

/// The peak signal-to-noise ratio of one picture against another, over red, green and blue, in decibels; 99 where
/// they are the same, which no figure can state as infinite.
double PeakSignalToNoise(const std::vector<Color32>& picture, const std::vector<Color32>& reference) {
    if (picture.size() != reference.size() || picture.empty())
        throw std::runtime_error("The two pictures are not of one size.");
    double squares = 0;
    for (size_t i = 0; i < picture.size(); ++i)
        for (const auto channel : {&Color32::r, &Color32::g, &Color32::b}) {
            const double difference = double(picture[i].*channel) - double(reference[i].*channel);
            squares += difference * difference;
        }
    const double mean = squares / (3.0 * static_cast<double>(picture.size()));
    return mean == 0 ? 99 : std::min(99.0, 10 * std::log10(255.0 * 255.0 / mean));
}

/// How many frames are drawn again after the comparison to time the calling thread's own part of one.
constexpr int CallingThreadFrames = 60;

/// The CPU time that the calling thread has taken, in nanoseconds.
double ThreadNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

/// Drawing one frame of the match as it stands, against drawing its triangles bare: the same triangles that the
/// frame's draws laid on the screen at full detail, each where its transform and bones put it, sent to the device
/// once, and drawn through the same views with one unlit shader, in one draw for each view. Bare leaves out the shadow
/// map, skinning, lighting, materials and their textures, the state changes between draws and the image effects; the
/// frame may draw far athletes with fewer triangles than it recorded, and its picture is compared with that of the
/// frame at full detail.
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
    const float tolerance = std::exchange(QualitySettings::detailTolerance, 0.0f);
    std::vector<RecordedTriangles> recorded;
    device.Record(screen.Get(), &recorded);
    Drawing::DrawFrame();
    device.Record(nullptr, nullptr);
    const std::vector<Color32> fullDetail = ScreenPixels();
    KeepScreen("match_frame_full_detail", fullDetail);
    QualitySettings::detailTolerance = tolerance;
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
    // A mesh makes its coarser shapes from its second picture on.
    frame();
    std::vector<RecordedTriangles> coarser;
    device.Record(screen.Get(), &coarser);
    frame();
    device.Record(nullptr, nullptr);
    size_t drawnTriangles = 0;
    for (const RecordedTriangles& view : coarser)
        drawnTriangles += view.corners.size() / 3;
    const std::vector<Color32> drawn = ScreenPixels();
    KeepScreen("match_frame", drawn);
    bare();
    Bench::ReportRatio(state,
                       {"a drawn 1280x720 frame of the sample match",
                        "its triangles at full detail drawn bare, in one draw for each view with one unlit shader",
                        std::nullopt},
                       1, frame, bare, 10);
    // What the calling thread spends of each frame by itself, the rasterizer's threads apart: a frame's wall time
    // hides it while the pixels take longer, yet a device with fewer cores or a faster rasterizer waits for it.
    std::vector<double> callingThread;
    for (int round = 0; round < CallingThreadFrames; ++round) {
        const double before = ThreadNanoseconds();
        frame();
        callingThread.push_back(ThreadNanoseconds() - before);
    }
    std::ranges::nth_element(callingThread, callingThread.begin() + CallingThreadFrames / 2);
    Bench::Report(state, {.what = "the calling thread's CPU time for that frame, median of " +
                                  std::to_string(CallingThreadFrames) + " drawn again",
                          .unit = Bench::Unit::Nanoseconds,
                          .value = callingThread[CallingThreadFrames / 2]});
    Bench::ReportCount(state, "triangles of that frame at full detail", static_cast<double>(triangles));
    Bench::ReportCount(state, "triangles of that frame as it is drawn", static_cast<double>(drawnTriangles));
    Bench::ReportCount(state, "peak signal-to-noise ratio of that frame's picture against its full detail's, in dB",
                       PeakSignalToNoise(drawn, fullDetail));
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
