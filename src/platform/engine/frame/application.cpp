/*
 * Holds the run's settings and its wish to quit, and passes signals on to behaviours and
 * listeners. Quit ends nothing itself: it records a status that RequestedExitStatus hands out.
 * Terminate does the ending, in a fixed order from the quit hooks through destruction to
 * Shutdown::Run.
 */
#include "platform/engine/frame/application.h"

#include "platform/engine/scene/behaviour.h"
#include "platform/engine/scene/behaviour_lists.h"
#include "platform/engine/scene/destruction.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/runtime/console.h"
#include "platform/runtime/threads/threads.h"

namespace qx::Engine {

namespace {

// Guards the settings and the requested status. The frame rate is atomic and does without it.
std::mutex mutex;
ApplicationSettings currentSettings;
// Empty until Quit is called, which sets it apart from a requested status of 0.
std::optional<int> requestedStatus;
std::atomic<int> wantedFrameRate = -1;

}

RuntimePlatform Application::platform() {
    return Settings().platform;
}

std::string Application::dataPath() {
    return Settings().dataPath;
}

std::string Application::streamingAssetsPath() {
    return Settings().streamingAssetsPath;
}

std::string Application::persistentDataPath() {
    return Settings().persistentDataPath;
}

std::string Application::temporaryCachePath() {
    return Settings().temporaryCachePath;
}

std::string Application::identifier() {
    return Settings().identifier;
}

std::string Application::version() {
    return Settings().version;
}

bool Application::isHeadless() {
    return Settings().isHeadless;
}

NetworkReachability Application::internetReachability() {
    return Settings().reachability;
}

int Application::targetFrameRate() {
    return wantedFrameRate;
}

void Application::targetFrameRate(int value) {
    wantedFrameRate = value;
}

void Application::Quit(int exitStatus) {
    const std::lock_guard lock(mutex);
    // The first request wins: Quit(3) followed by Quit(0) leaves 3.
    requestedStatus = requestedStatus.value_or(exitStatus);
}

std::optional<int> Application::RequestedExitStatus() {
    const std::lock_guard lock(mutex);
    return requestedStatus;
}

// Returns a copy made under the lock, so a caller can read it while Configure replaces the
// original.
ApplicationSettings Application::Settings() {
    const std::lock_guard lock(mutex);
    return currentSettings;
}

void Application::Configure(ApplicationSettings settings) {
    const std::lock_guard lock(mutex);
    currentSettings = std::move(settings);
}

// Calls one hook, given as a pointer to a member function, on the behaviours that have woken.
// Those that have not are passed over, so a hook does not run before its object is set up.
template <class... Args>
void Application::Broadcast(void (Behaviour::*hook)(Args...), Args... args) {
    for (const Ref<EngineObject>& object : EngineObject::FindObjectsOfType(TypeOf<Behaviour>())) {
        const Ref<Behaviour> behaviour = Cast<Behaviour>(object);
        // The try is inside the loop, so that an exception from one behaviour is reported on it
        // and the rest still get the call.
        try {
            if (behaviour && behaviour->hasWoken)
                ((*behaviour).*hook)(args...);
        } catch (const std::exception& error) {
            behaviour->Report(error);
        }
    }
}

void Application::SignalLowMemory() {
    Guarded("a listener for low memory", [] { lowMemory.Raise(); });
}

void Application::SignalPause(bool isPaused) {
    Broadcast(&Behaviour::OnApplicationPause, isPaused);
}

void Application::SignalFocus(bool hasFocus) {
    Broadcast(&Behaviour::OnApplicationFocus, hasFocus);
}

void Application::Terminate() {
    // Nothing is run again once a shutdown has been requested.
    if (Shutdown::IsRequested())
        return;
    // The hooks and then the quitting listeners come before DestroyAll, so they can still use the
    // scene's objects.
    Broadcast(&Behaviour::OnApplicationQuit);
    Guarded("a listener for quitting", [] { quitting.Raise(); });
    Destruction::DestroyAll();
    // What was held back as a repeat is counted before the run ends.
    Console::ReportRepeats();
    // With nothing left to call, these only let go of what they still hold.
    BehaviourLists::RunStarts();
    DelayedCalls::RunDue();
    RunningRoutine::ResumeAfterUpdates();
    // Clearing the static events releases the listeners they hold before Shutdown::Run, rather
    // than at some point during static destruction. Quitting can be cleared here because it was
    // raised above.
    lowMemory = nullptr;
    quitting = nullptr;
    SceneManager::sceneLoaded = nullptr;
    Shutdown::Run();
}

}
