/*
 * Takes the program from its command line to its exit status. Launch reads the options, configures
 * the application and opens the package and the sound file, and turns an exception from any of
 * these into status 2. Run then opens the window, loads the first scene and steps frames until a
 * quit, a signal or the frame limit. The screenshot and the sound file are completed before
 * Application::Terminate.
 */
#include "app/startup/launcher.h"

#include "app/startup/mix_file.h"
#include "app/startup/options.h"
#include "app/startup/package.h"
#include "app/startup/wiring.h"
#include "foundation/platform/plat_dependant.h"
#include "platform/engine/frame/clock.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/render/window.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/runtime/console.h"
#include "platform/runtime/io/files.h"

#include <fmt/format.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <thread>

namespace qx::Startup {

namespace {

using namespace Engine;

constexpr int startupFailed = 1;
constexpr int badInvocation = 2;
constexpr int defaultFrameRate = 30;

// Set in the signal handler and read between frames, so the current frame and the usual shutdown
// still run.
std::atomic<bool> isInterrupted = false;

void HandleSignals() {
    // A write to a closed pipe or socket then fails with an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    // A second signal ends the process at once, in case a script never returns.
    struct sigaction action{};
    action.sa_handler = [](int) { isInterrupted = true; };
    // SA_RESTART resumes many interrupted system calls, which would otherwise fail with EINTR.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void Configure(const Options& options, const Package& package) {
    ApplicationSettings settings;
    package.Describe(settings);
    // weakly_canonical accepts a path whose last parts do not exist, so the data folder may be
    // new.
    settings.persistentDataPath = std::filesystem::weakly_canonical(std::filesystem::absolute(options.dataFolder));
    settings.temporaryCachePath = settings.persistentDataPath + "/cache";
    Files::CreateFolder(settings.temporaryCachePath);
    // A client that was ended while it wrote a file left the unfinished copy beside it.
    Files::DeleteUnfinishedWrites(settings.persistentDataPath);
    Application::Configure(settings);
    if (options.isFixedStep)
        Clock::MakeManual();
}

void OpenWindow(const Options& options) {
    try {
        Window::Open("Quarrix");
        // Reached only once the window is open. It changes a copy of the current settings, so the
        // paths from Configure are kept.
        ApplicationSettings settings = Application::Settings();
        settings.isHeadless = false;
        Application::Configure(settings);
    } catch (const NotSupportedException& error) {
        // Nothing else shows that the program runs, and a run without --frames ends only when told to.
        Console::Log(error.Message() + (options.frames ? " Running headless." : " Running headless until Ctrl-C."));
    }
}

bool WriteScreenshot(const std::string& file) {
    // No file name counts as success, so Run's status stays as it is.
    return file.empty() ||
           Guarded("the screenshot", [&] { Files::WriteAtomically(file, ViewOf(Screen::CapturePng())); });
}

int RunFrames(const Options& options, MixFile* mix) {
    // Frames count from 0: a limit of 3 runs frames 0, 1 and 2, and a limit of 0 runs none. A
    // requested status of 0 ends the loop too, as only its presence is tested.
    const auto goesOn = [&](int64_t frame) {
        return !Application::RequestedExitStatus() && !isInterrupted && (!options.frames || frame < *options.frames);
    };
    for (int64_t frame = 0; goesOn(frame); ++frame) {
        const auto start = std::chrono::steady_clock::now();
        FrameLoop::Step();
        if (mix)
            mix->CatchUp();
        const int asked = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : defaultFrameRate;
        // The option can only lower the rate: 60 asked with a limit of 20 gives 20, thus 50,000
        // microseconds a frame. The time is measured from the frame's start, so a frame that took
        // longer does not wait.
        const int rate = std::min(asked, options.mostFrameRate.value_or(asked));
        if (!options.isFixedStep)
            std::this_thread::sleep_until(start + std::chrono::microseconds(1'000'000 / rate));
    }
    return Application::RequestedExitStatus().value_or(0);
}

int Run(const Options& options, const Package& package, MixFile* mix) {
    HandleSignals();
    if (!options.isHeadless)
        OpenWindow(options);
    ConnectLayers();
    PlatDependant::Init();
    const bool hasStarted = Guarded(
        "the first scene", [&] { SceneManager::LoadSceneNow("boot", package.FirstScene(), LoadSceneMode::Single); });
    const int status = hasStarted ? RunFrames(options, mix) : startupFailed;
    const bool isScreenshotWritten = WriteScreenshot(options.screenshotFile);
    const bool isMixWritten = !mix || mix->Finish();
    Application::Terminate();
    // A failed output file changes only a status of 0; a status from the scripts or a failed start
    // is kept.
    return status == 0 && !(isScreenshotWritten && isMixWritten) ? badInvocation : status;
}

}

int Launch(int argc, const char* const* argv) {
    std::optional<Options> options;
    std::optional<Package> package;
    std::optional<MixFile> mix;
    try {
        options = ParseOptions(argc, argv);
        if (!options)
            return 0;
        Configure(*options, package.emplace(options->package));
        if (!options->mixFile.empty())
            mix.emplace(options->mixFile);
    } catch (const std::exception& error) {
        fmt::print(stderr, "quarrix: {}\n", error.what());
        return badInvocation;
    }
    return Run(*options, *package, mix ? &*mix : nullptr);
}

}
