#pragma once

#include "platform/engine/canvas/text/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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
/// Whether a text is a language key that found no text: one of the sample's pack, or a word of the shape of one
/// ("settle_goal1", "matchCourtName").
bool IsLanguageKey(const std::string& text);
/// Whether the text shows every character: one wider than its box wraps onto lines that a box of one line cuts off.
testing::AssertionResult ShowsWhole(const Ref<Engine::UI::Text>& text);
/// The texts on active scene objects that are such keys, for a test to find none.
std::vector<std::string> LanguageKeysShown();

}
