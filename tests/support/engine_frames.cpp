#include "platform/engine/assets/resources.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/frame/clock.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/input/input.h"
#include "platform/engine/render/render_texture.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/scene/transform.h"
#include "platform/engine/system/preferences.h"
#include "support/frames.h"
#include "support/process_setup.h"

#include <thread>

namespace qx::Testing {

namespace {

Engine::ApplicationSettings startSettings;
std::function<bool()> othersBehind;

void StartEngine() {
    Engine::Clock::MakeManual();
    startSettings = {.dataPath = ScratchFolder() / "package",
                     .streamingAssetsPath = ScratchFolder() / "package" / "assets",
                     .persistentDataPath = ScratchFolder() / "data",
                     .temporaryCachePath = ScratchFolder() / "cache"};
    // With the log's folder, as after a first run: the writer's note that it had to make one would otherwise come at
    // any moment of a test.
    std::filesystem::create_directories(std::filesystem::path(startSettings.persistentDataPath) / "log" / "cs");
    Engine::Application::Configure(startSettings);
}

/// A test leaves its scene objects, fingers and settings behind; the next one starts as in a fresh process.
void RestoreEngine() {
    using namespace Engine;
    Application::Configure(startSettings);
    Resources::Forget();
    // The data folder is emptied after each test, and the preferences saved there with it.
    Preferences::DeleteAll();
    Screen::SetResolution(1280, 720, false);
    Time::timeScale(1);
    Input::Forget();
    Input::multiTouchEnabled = true;
    RenderTexture::active(nullptr);
    // The temporaries that a test released would let go of the device 30 frames later, in the middle of the next test.
    RenderTexture::ReleaseSpares();
    for (const Ref<EngineObject>& object : EngineObject::FindObjectsOfTypeAll(TypeOf<SceneObject>()))
        if (const Ref<SceneObject> root = Cast<SceneObject>(object); root && !root->transform()->parent())
            EngineObject::DestroyImmediate(root);
    // The frames let go of what the destroyed objects held.
    RunFrames(2);
}

[[maybe_unused]] const bool isAdded = ProcessSetup::Add(StartEngine, Engine::Application::Terminate);
[[maybe_unused]] const bool isRestored = ProcessSetup::AddAfterEachTest(RestoreEngine);
[[maybe_unused]] const bool isPrepared =
    // The scratch folder was emptied; the log's folder comes back with the data folder, as at the start.
    ProcessSetup::AddBeforeEachTest([] {
        std::filesystem::create_directories(std::filesystem::path(startSettings.persistentDataPath) / "log" / "cs");
    });

}

void RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame)
        Engine::FrameLoop::Step();
}

void RunSeconds(double seconds) {
    RunFrames(RoundToEven(seconds * 30));
}

bool RunUntil(const std::function<bool()>& condition) {
    return RunUntil(condition, std::chrono::minutes(slowFrames ? 4 : 1));
}

void PauseFramesWhile(std::function<bool()> behind) {
    othersBehind = std::move(behind);
}

bool RunUntil(const std::function<bool()>& condition, std::chrono::seconds limit) {
    using std::chrono::steady_clock;
    const auto deadline = steady_clock::now() + limit;
    while (!condition()) {
        if (steady_clock::now() > deadline)
            return false;
        // Only a thread that is behind gets a pause, and no more than a millisecond: a pause beside every frame, the
        // shortest sleep, would leave a sample's match idle for two thirds of its time.
        const auto paused = steady_clock::now() + std::chrono::milliseconds(1);
        std::this_thread::yield();
        while (othersBehind && othersBehind() && steady_clock::now() < paused)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        RunFrames();
    }
    return true;
}

}
