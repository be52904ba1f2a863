/*
 * Builds the options from defaults that the command line then overwrites. A call for help prints
 * its text and gives no options, while other parse errors leave as exceptions for the caller to
 * report.
 */
#include "app/startup/options.h"

#include <CLI/CLI.hpp>

#include <filesystem>

namespace qx::Startup {

namespace {

std::filesystem::path FolderFromEnvironment(const char* variable) {
    // An unset variable gives null, from which no path can be made, so it becomes an empty path.
    const char* value = std::getenv(variable);
    return value ? value : "";
}

std::string DefaultDataFolder() {
    const std::filesystem::path shared = FolderFromEnvironment("XDG_DATA_HOME");
    // With XDG_DATA_HOME as /data this gives /data/quarrix; without it, a HOME of /home/me gives
    // /home/me/.local/share/quarrix.
    return (shared.empty() ? FolderFromEnvironment("HOME") / ".local/share" : shared) / "quarrix";
}

}

std::optional<Options> ParseOptions(int argc, const char* const* argv) {
    // The link names the running program, so the sample is found beside it from any working
    // directory.
    Options options{.package = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "sample",
                    .dataFolder = DefaultDataFolder()};
    CLI::App parser("The Quarrix client.", "quarrix");
    parser.add_option("--package", options.package, "A zip, or a folder that holds assets/ (default: the sample)");
    parser.add_option("--data", options.dataFolder,
                      "The persistent data folder (default: $XDG_DATA_HOME/quarrix, or ~/.local/share/quarrix)");
    parser.add_flag("--headless", options.isHeadless, "No window and no sound device");
    parser.add_flag("--fixed-step", options.isFixedStep, "Each frame advances the clock by 1/30 s and does not wait");
    parser.add_option("--frames", options.frames, "Quit after this many frames")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()));
    // RunFrames divides by the rate, so the least allowed is 1.
    parser
        .add_option("--frame-rate", options.mostFrameRate,
                    "On the wall clock, draw at most this many frames a second, whatever the scripts ask for")
        ->check(CLI::Range(1, 1000));
    parser.add_option("--screenshot", options.screenshotFile, "Write the last frame to this file, as a PNG");
    parser.add_option("--mix", options.mixFile, "Write the sound to this file, as a WAV, in place of the sound device");
    try {
        parser.parse(argc, argv);
    } catch (const CLI::CallForHelp& request) {
        parser.exit(request);
        return std::nullopt;
    }
    return options;
}

}
