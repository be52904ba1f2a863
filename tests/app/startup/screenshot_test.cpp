/*
 * Runs the client as a separate program in the scratch folder and checks its exit code, its
 * printed output and the PNG it writes.
 */
#include "platform/engine/render/texture2d.h"
#include "support/testing.h"

#include <fmt/format.h>
#include <sys/wait.h>

namespace qx::Startup {
namespace {

using namespace Testing;

/// Runs a package whose one camera clears to green. What the program prints goes to "output".
int RunClient(std::string_view environment, std::string_view screenshot) {
    WriteFile(
        ScratchFolder() / "package/assets/boot.vantel",
        R"({"objects": [{"name": "Eye", "components": [{"type": "Engine.Camera", "backgroundColor": [0, 1, 0, 0]}]}]})");
    // The display variables are unset first; env applies assignments after its -u options, so the
    // environment argument can set one of them again.
    const std::string command =
        fmt::format("cd '{}' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER {} '{}' --package package "
                    "--data data --fixed-step --frames 2 --screenshot {} >output 2>&1",
                    ScratchFolder().string(), environment, QX_PROGRAM, screenshot);
    return WEXITSTATUS(std::system(command.c_str()));
}

TEST(ScreenshotOption, GivesTheSamePictureWithAndWithoutAWindow) {
    ASSERT_EQ(RunClient("", "plain.png"), 0);
    // Each run overwrites the output file, so it is read before the next run.
    EXPECT_THAT(ReadFile(ScratchFolder() / "output"), testing::HasSubstr("There is no display. Running headless."));
    ASSERT_EQ(RunClient("SDL_VIDEODRIVER=offscreen", "window.png"), 0);
    EXPECT_THAT(ReadFile(ScratchFolder() / "output"), testing::Not(testing::HasSubstr("headless")));

    const std::string file = ReadFile(ScratchFolder() / "plain.png");
    // Compared inside EXPECT_TRUE so that a mismatch does not print the bytes of both files.
    EXPECT_TRUE(file == ReadFile(ScratchFolder() / "window.png"));
    const auto picture = New<Engine::Texture2D>(1, 1);
    ASSERT_TRUE(picture->LoadImage(ToBytes(file)));
    EXPECT_EQ(picture->width(), 1280);
    EXPECT_EQ(picture->GetPixel(640, 360), Engine::Color::green());
}

TEST(ScreenshotOption, AFileThatCannotBeWrittenFailsTheRun) {
    // The path runs through boot.vantel, which is a plain file, so no folder can exist there.
    EXPECT_EQ(RunClient("", "package/assets/boot.vantel/picture.png"), 2);
}

}
}
