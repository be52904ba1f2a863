#include "platform/runtime/reflection/registry.h"
#include "platform/runtime/strings.h"
#include "support/media_files.h"
#include "support/process.h"

#include <csignal>

namespace qx {
namespace {

using namespace Testing;
using testing::HasSubstr;

std::vector<std::string> Command(std::vector<std::string> options) {
    options.insert(options.begin(), {QX_PROGRAM, "--headless", "--data", ScratchFolder() / "run"});
    return options;
}

TEST(Launcher, RunsTheSampleFromItsFolderAndItsZipAndWritesTheDailyLog) {
    for (const char* package : {QX_BUILD_DIR "/sample", QX_BUILD_DIR "/sample.zip"}) {
        const Finished run = RunCommand(Command({"--package", package, "--fixed-step", "--frames", "10"}));
        EXPECT_EQ(run.status, 0) << run.output;
        const std::string log = ReadFile(std::filesystem::directory_iterator(ScratchFolder() / "run/log/cs")->path());
        EXPECT_THAT(log, HasSubstr("日志文件地址："));
        EXPECT_THAT(log, testing::Not(testing::ContainsRegex("\\[(Error|Exception)\\]")));
    }
}

// A new data folder is nothing to report, even with every line of the log on: the log makes its folder first.
TEST(Launcher, AFirstStartInANewDataFolderSaysNothingOfTheLogsFolder) {
    WriteFile(ScratchFolder() / "run/GlogCtrl.txt", "IsLogInfoEnabled|1");
    const std::string package = QX_BUILD_DIR "/sample";
    const Finished run = RunCommand(Command({"--package", package, "--fixed-step", "--frames", "10"}));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("日志文件地址："));
    EXPECT_THAT(run.output, testing::Not(HasSubstr("No such file")));
    const std::string log = ReadFile(std::filesystem::directory_iterator(ScratchFolder() / "run/log/cs")->path());
    EXPECT_THAT(log, testing::Not(HasSubstr("No such file")));
}

TEST(Launcher, ABadOptionOrPackageGivesOneLineAndStatusTwo) {
    WriteFile(ScratchFolder() / "broken.zip", "not a zip");
    const std::vector<std::string> cases[] = {
        {"--nonsense"},
        {"--frames", "-1"},
        {"--frames", "many"},
        {"--frame-rate", "0"},
        {"--frame-rate", "1001"},
        {"--package", ScratchFolder() / "none"},
        {"--package", ScratchFolder() / "broken.zip"},
        {"--package", ScratchFolder()},
        {"--mix", ScratchFolder() / "none/mix.wav"},
    };
    for (const auto& options : cases) {
        const Finished run = RunCommand(Command(options));
        EXPECT_EQ(run.status, 2) << options.back();
        EXPECT_THAT(run.output, testing::MatchesRegex("quarrix: [^\n]+\n"));
    }
}

// The mix goes to the file at the clock's pace, however fast the frames go: 90 frames at the fixed step are 3 s.
TEST(Launcher, WritesItsMixAtTheClocksPace) {
    WriteFile(ScratchFolder() / "package/assets/boot.vantel", R"({"objects": [{"name": "Quiet"}]})");
    const std::string mix = ScratchFolder() / "mix.wav";
    const Finished run =
        RunCommand(Command({"--package", ScratchFolder() / "package", "--fixed-step", "--frames", "90", "--mix", mix}));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(ReadFile(mix) == SteadyWav(3, 0)) << "3 s of silence, in a whole WAV file";
}

// On the wall clock the frames keep the lower of the scripts' rate (the sample's 30) and the one given; at the fixed
// step they wait for neither. 31 frames take 3.1 s at 10 a second and 1.03 s at 30, beyond the start-up and the
// frames' work, which the run at the fixed step takes alone.
TEST(Launcher, PacesItsFramesAtTheLowerOfTheScriptsRateAndTheOneGiven) {
    const auto seconds = [](std::vector<std::string> options) {
        options.insert(options.end(), {"--package", QX_BUILD_DIR "/sample", "--frames", "31"});
        const auto start = std::chrono::steady_clock::now();
        const Finished run = RunCommand(Command(options));
        EXPECT_EQ(run.status, 0) << run.output;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const double fixed = seconds({"--fixed-step", "--frame-rate", "10"});
    const double ten = seconds({"--frame-rate", "10"});
    const double scripts = seconds({"--frame-rate", "1000"});
    EXPECT_GT(ten - fixed, 2.5);
    EXPECT_GT(scripts - fixed, 0.5) << "the scripts' 30 frames a second";
    EXPECT_GT(ten - scripts, 1.5);
}

TEST(Launcher, ABadFirstSceneFailsTheStart) {
    WriteFile(ScratchFolder() / "package/assets/boot.vantel", R"({"objects": [{"name": "Boot", "activ": true}]})");
    const Finished run = RunCommand(Command({"--package", ScratchFolder() / "package", "--frames", "1"}));
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.output, HasSubstr("assets/boot.vantel: Boot.activ"));
}

TEST(Launcher, WithoutADisplayRunsHeadlessUntilASignalEndsItInOrder) {
    Process program({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER", QX_PROGRAM, "--data",
                     ScratchFolder() / "run"});
    ASSERT_TRUE(Eventually([&] { return Strings::Contains(program.Output(), "日志文件地址："); }));
    EXPECT_THAT(program.Output(), HasSubstr("There is no display. Running headless until Ctrl-C."));
    program.Signal(SIGTERM);
    EXPECT_EQ(program.Wait().status, 0);
}

TEST(WholeRegistry, EveryPublicMemberUsesReflectedTypes) {
    const ConsoleCapture console;
    for (const Type* type : Registry::AllTypes())
        type->Members();
    EXPECT_THAT(console.Errors(), testing::IsEmpty());
}

}
}
