#pragma once

#include "platform/engine/render/screen.h"
#include "support/testing.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qx::Testing {

/// Keeps a picture, as PNG bytes, in the scratch folder and in the folder that QX_SHOT_DIR names, for a person to
/// look at after the run.
inline void KeepPng(const std::string& name, const Bytes& png) {
    WriteFile(ScratchFolder() / name, ViewOf(png));
    if (const char* folder = std::getenv("QX_SHOT_DIR"); folder && *folder)
        WriteFile(std::filesystem::path(folder) / name, ViewOf(png));
}

/// Keeps the screen as the frames drawn so far left it.
inline void KeepScreen(const std::string& name) {
    KeepPng(name, Engine::Screen::CapturePng());
}

}
