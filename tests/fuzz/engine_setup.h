#pragma once

#include "platform/engine/frame/application.h"
#include "platform/engine/frame/clock.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace qx::Fuzzing {

/// The process's own folder below /tmp, which goes at exit.
inline const std::filesystem::path& ScratchFolder() {
    // Never destroyed, so that it is still there when the folder is removed.
    static const auto* const root = [] {
        const auto* path = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                                     ("quarrix-fuzz-" + std::to_string(getpid())));
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return path;
    }();
    return *root;
}

/// Sets the engine up as a headless program over an empty package, with its folders in the scratch folder.
inline void StartEngine() {
    const std::filesystem::path& root = ScratchFolder();
    std::filesystem::create_directories(root);
    Engine::Clock::MakeManual();
    Engine::Application::Configure({.dataPath = root / "package",
                                    .streamingAssetsPath = root / "package" / "assets",
                                    .persistentDataPath = root / "data",
                                    .temporaryCachePath = root / "cache"});
}

}
