#include "support/frames.h"
#include "support/process.h"

#include <fmt/format.h>

#include <csignal>
#include <random>
#include <thread>

namespace qx {
namespace {

using namespace Testing;
using namespace std::chrono_literals;

constexpr const char* menuShown = "The menu shows, peak kB:";
constexpr const char* playShown = "The first frame of play is drawn, peak kB:";

/// The zipped sample, as Android reads a package, with its scripts at that version and its main ending in the
/// unattended driver, which kicks off at the menu, tells when play is drawn and when the match is over, and stays.
std::filesystem::path DrivenSample(int scriptVersion) {
    constexpr const char* script = R"(
import sys, zipfile
source, target, driver, version = sys.argv[1:]
with zipfile.ZipFile(source) as given, zipfile.ZipFile(target, "w") as made:
    for entry in given.infolist():
        content = given.read(entry)
        if entry.filename == "assets/spt/vesper/main.lua":
            content += b'\nrequire("LaunchDriver").install("play")\n'
        elif entry.filename == "assets/spt/version.txt":
            content = f"spt|{version}\n".encode()
        made.writestr(entry, content)
    made.writestr("assets/spt/vesper/LaunchDriver.lua", open(driver, "rb").read(), zipfile.ZIP_DEFLATED)
)";
    const std::filesystem::path zip = ScratchFolder() / fmt::format("sample-{}.zip", scriptVersion);
    const std::string source = QX_BUILD_DIR "/sample.zip";
    const std::string driver = QX_SOURCE_DIR "/tools/launch_driver.lua";
    const Finished made =
        RunCommand({"/usr/bin/python3", "-c", script, source, zip, driver, std::to_string(scriptVersion)});
    EXPECT_EQ(made.status, 0) << made.output;
    return zip;
}

struct Client {
    Client(const std::filesystem::path& package, const std::filesystem::path& data)
        : process({QX_PROGRAM, "--package", package, "--data", data, "--headless", "--fixed-step"}) {}

    bool Shows(const char* line, std::chrono::seconds limit) {
        return Eventually([&] { return process.Output().find(line) != std::string::npos; }, limit);
    }

    Process process;
};

/// The folder holds no file that a write left half done, its preferences are whole, and each script that the client
/// copied out of the package is whole.
void ExpectSound(const std::filesystem::path& data, const std::filesystem::path& unzipped) {
    if (exists(data / "preferences.json")) {
        const std::string preferences = ReadFile(data / "preferences.json");
        EXPECT_TRUE(preferences.starts_with("{") && preferences.find_last_not_of(" \n") == preferences.rfind('}'))
            << preferences;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        const std::string name = entry.path().filename();
        EXPECT_FALSE(name.ends_with(".tmp")) << entry.path();
        const std::filesystem::path relative = entry.path().lexically_relative(data);
        if (entry.is_regular_file() && *relative.begin() == "spt") {
            const std::filesystem::path original = unzipped / "assets" / relative;
            EXPECT_TRUE(exists(original) && ReadFile(entry.path()) == ReadFile(original)) << relative;
        }
    }
}

std::filesystem::path Unzipped(const std::filesystem::path& zip) {
    const std::filesystem::path folder = zip.string() + ".files";
    const Finished unzipped = RunCommand({"unzip", "-q", "-o", zip, "-d", folder});
    EXPECT_EQ(unzipped.status, 0) << unzipped.output;
    return folder;
}

// The client is killed while it installs the package's scripts and content at a first start, while it installs a
// newer package over an older one, or while it plays a match. Each time the next start reaches the menu and plays, and
// leaves a folder that holds whole files only.
TEST(SampleKills, AtRandomMomentsLeaveAClientThatStartsClean) {
    const char* given = std::getenv("QX_KILL_SEED");
    const unsigned seed = given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device()();
    std::fprintf(stderr, "The seed is %u: QX_KILL_SEED=%u plays this run again.\n", seed, seed);
    SCOPED_TRACE(fmt::format("seed {}", seed));
    std::mt19937 random(seed);
    const auto between = [&](int low, int high) {
        return std::chrono::milliseconds(std::uniform_int_distribution(low, high)(random));
    };
    // A sanitizer's build starts and plays several times slower.
    const int slowness = slowFrames ? 10 : 1;
    const std::chrono::seconds limit = slowFrames ? 10min : 2min;

    const std::filesystem::path older = DrivenSample(1);
    const std::filesystem::path newer = DrivenSample(2);
    const std::filesystem::path newerFiles = Unzipped(newer);
    // How long this build plays the match from its first frame to its end: a kill while it plays lands within the first
    // three quarters of it, as far as the machine's load allows. The first older package's run measures it.
    std::chrono::milliseconds played{0};
    // Where each kill of a start landed, told at the end.
    std::string landings;
    for (int round = 0; round < 6; ++round) {
        const std::string plan = fmt::format("round {}", round);
        const std::filesystem::path data = ScratchFolder() / fmt::format("data{}", round);
        const int kind = round % 3;
        if (kind == 1) {
            // An older package is installed, and played.
            Client first(older, data);
            ASSERT_TRUE(first.Shows(playShown, limit)) << first.process.Output();
            if (played.count() == 0) {
                const auto drawn = std::chrono::steady_clock::now();
                ASSERT_TRUE(first.Shows("The match is over", limit)) << first.process.Output();
                played =
                    std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - drawn);
            }
        }
        {
            Client killed(newer, data);
            if (kind == 2)
                ASSERT_TRUE(killed.Shows(playShown, limit)) << killed.process.Output();
            // A start installs the newer scripts within about its first 100 ms: half the kills of a start fall in
            // that time.
            const std::chrono::milliseconds start = round % 2 ? between(0, 120) : between(0, 500);
            std::this_thread::sleep_for(kind == 2 ? between(0, static_cast<int>(played.count() * 3 / 4))
                                                  : start * slowness);
            killed.process.Signal(SIGKILL);
            EXPECT_EQ(killed.process.Wait().status, 128 + SIGKILL) << plan;
            if (kind != 2) {
                const bool installed =
                    exists(data / "version.txt") && ReadFile(data / "version.txt").find("spt|2") != std::string::npos;
                landings += fmt::format("{}{} {}", landings.empty() ? "" : ", ", plan,
                                        installed ? "after the install" : "before the install ended");
            }
        }
        Client next(newer, data);
        ASSERT_TRUE(next.Shows(menuShown, limit)) << plan << "\n" << next.process.Output();
        ASSERT_TRUE(next.Shows(playShown, limit)) << plan << "\n" << next.process.Output();
        next.process.Signal(SIGTERM);
        const Finished ended = next.process.Wait();
        EXPECT_EQ(ended.status, 0) << plan << "\n" << ended.output;
        EXPECT_THAT(ReadFile(data / "version.txt"),
                    testing::AnyOf(testing::HasSubstr("spt|2\r\n"), testing::HasSubstr("spt|2\n")))
            << plan;
        ExpectSound(data, newerFiles);
    }
    std::printf("The kills of a start: %s.\n", landings.c_str());
}

}
}
