#pragma once

#include "platform/runtime/runtime.h"

namespace qx::Engine {

class Behaviour;

enum class REFLECT RuntimePlatform { Desktop, Android, IOS };
enum class REFLECT NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// How the process was launched.
struct ApplicationSettings {
    RuntimePlatform platform = RuntimePlatform::Desktop;
    /// The package: a zip file or a folder.
    std::string dataPath;
    /// Holds "://" when the package is a zip.
    std::string streamingAssetsPath;
    std::string persistentDataPath;
    std::string temporaryCachePath;
    std::string identifier = "com.quarrix.client";
    std::string version = "1.0.0";
    bool isHeadless = true;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

/// The running program: its folders, its signals and its end. Any thread may read the properties.
class REFLECT WRAPPED Application {
public:
    PROPERTY static RuntimePlatform platform();
    PROPERTY static std::string dataPath();
    PROPERTY static std::string streamingAssetsPath();
    PROPERTY static std::string persistentDataPath();
    PROPERTY static std::string temporaryCachePath();
    PROPERTY static std::string identifier();
    PROPERTY static std::string version();
    PROPERTY static bool isHeadless();
    PROPERTY static NetworkReachability internetReachability();
    /// Frames per second that the launcher keeps to; 0 or less means its default.
    PROPERTY static int targetFrameRate();
    static void targetFrameRate(int value);

    /// Hands the address to the desktop's opener; a headless run only logs it.
    static void OpenURL(const std::string& url);

    /// Ends the program with that status once the frame is over. The first request decides.
    static void Quit(int exitStatus = 0);
    HIDDEN static std::optional<int> RequestedExitStatus();

    static inline Event<void()> lowMemory;
    static inline Event<void()> quitting;

    // For the launcher, the window and tests.
    HIDDEN static ApplicationSettings Settings();
    HIDDEN static void Configure(ApplicationSettings settings);
    HIDDEN static void SignalLowMemory();
    HIDDEN static void SignalPause(bool isPaused);
    HIDDEN static void SignalFocus(bool hasFocus);
    /// Tells the behaviours, destroys every scene object and asset, and runs the Shutdown.
    HIDDEN static void Terminate();

private:
    template <class... Args>
    static void Broadcast(void (Behaviour::*hook)(Args...), Args... args);
};

}
