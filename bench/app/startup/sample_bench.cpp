#include "match/scene/effects/image_effects.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene/transform.h"
#include "support/screen_pixels.h"
#include "support/startup_sample.h"
#include "support/timing.h"

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

void SampleMenuAgainstItsPicture(benchmark::State& state) {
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

void SampleMatchBlurred(benchmark::State& state) {
    BootSample();
    Screen::SetResolution(1280, 720, false);
    if (!RunUntilShown("menu_kick_off"))
        return state.SkipWithError("The sample did not start.");
    SceneObject::Find("menu_kick_off")->GetComponent<UI::Button>()->onClick->Invoke();
    if (!RunUntil([] { return Camera::main() && SceneObject::Find("StadiumManager"); }))
        return state.SkipWithError("The match did not start.");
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
