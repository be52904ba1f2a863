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

}
}
