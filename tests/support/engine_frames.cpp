#include "platform/engine/frame/application.h"
#include "platform/engine/frame/clock.h"
#include "platform/engine/frame/frame_loop.h"
#include "support/frames.h"
#include "support/process_setup.h"

namespace qx::Testing {

namespace {

void StartEngine() {
    Engine::Clock::MakeManual();
    const Engine::ApplicationSettings settings{.dataPath = ScratchFolder() / "package",
                                               .streamingAssetsPath = ScratchFolder() / "package" / "assets",
                                               .persistentDataPath = ScratchFolder() / "data",
                                               .temporaryCachePath = ScratchFolder() / "cache"};
    // With the log's folder, as after a first run: the writer's note that it had to make one would otherwise come at
    // any moment of a test.
    std::filesystem::create_directories(ScratchFolder() / "data" / "log" / "cs");
    Engine::Application::Configure(settings);
}

[[maybe_unused]] const bool isAdded = ProcessSetup::Add(StartEngine, Engine::Application::Terminate);

}

void RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame)
        Engine::FrameLoop::Step();
}

void RunSeconds(double seconds) {
    RunFrames(RoundToEven(seconds * 30));
}

bool RunUntil(const std::function<bool()>& condition) {
    return condition() || Eventually([&] {
               RunFrames();
               return condition();
           });
}

}
