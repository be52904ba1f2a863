#pragma once

#include <filesystem>

namespace qx::Testing {

/// Connects the layers and loads the first scene of that package (a zip, or a folder that holds assets/), in this
/// process.
void BootPackage(const std::filesystem::path& file);
/// The same with the zipped sample.
void BootSample();
/// Lets the client write its info lines, which tests read from the console, from the next boot on.
void WriteInfoLines();
/// Runs frames until a scene object of that name is active; false when none comes.
[[nodiscard]] bool RunUntilShown(const char* name);
/// Runs frames until the button of that name shows, and clicks it once; a test failure when it never shows.
void ClickOnceShown(const char* button);

}
