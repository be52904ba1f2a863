#pragma once

#include "platform/engine/render/texture2d.h"
#include "support/testing.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qx::Testing {

/// The whole 1280x720 screen as a picture, kept in the scratch folder and where QX_SHOT_DIR says, for a person to
/// look at.
inline void KeepScreen(const std::string& name) {
    const auto picture = New<Engine::Texture2D>(1280, 720);
    picture->ReadPixels(Engine::Rect(0, 0, 1280, 720), 0, 0);
    const Bytes png = picture->EncodeToPNG();
    const std::string file(png.Items().begin(), png.Items().end());
    WriteFile(ScratchFolder() / name, file);
    if (const char* folder = std::getenv("QX_SHOT_DIR"))
        WriteFile(std::filesystem::path(folder) / name, file);
}

}
