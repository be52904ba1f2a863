#pragma once

#include "platform/engine/frame/application.h"
#include "platform/engine/frame/clock.h"

#include <filesystem>
#include <unistd.h>

namespace qx::Fuzzing {

/// Sets the engine up as a headless program over an empty package, with folders of its own below /tmp.
inline void StartEngine() {
    static const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("quarrix-fuzz-" + std::to_string(getpid()));
    Engine::Clock::MakeManual();
    Engine::Application::Configure({.dataPath = root / "package",
                                    .streamingAssetsPath = root / "package" / "assets",
                                    .persistentDataPath = root / "data",
                                    .temporaryCachePath = root / "cache"});
}

}
