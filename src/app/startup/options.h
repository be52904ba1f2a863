#pragma once

#include <optional>
#include <string>

namespace qx::Startup {

struct Options {
    std::string package;
    std::string dataFolder;
    bool isHeadless = false;
    bool isFixedStep = false;
    std::optional<int> frames;
    /// On the wall clock, at most this many frames a second, below what the scripts ask for; none for theirs.
    std::optional<int> mostFrameRate;
    /// Empty for none.
    std::string screenshotFile;
    /// Where the sound goes as a WAV file in place of the sound device; empty for the device.
    std::string mixFile;
};

/// None when only the help was asked for, which has then been printed. A bad option raises, with one line of text.
std::optional<Options> ParseOptions(int argc, const char* const* argv);

}
