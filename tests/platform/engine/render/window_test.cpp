/*
 * Runs the window in processes of their own, once on SDL's offscreen driver and once with no
 * display to be found, and checks the pixels that a camera's background colour leaves. The
 * environment has to be set before the window opens.
 */
#include "platform/engine/render/camera.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/render/window.h"
#include "support/screen_pixels.h"

#include <GLES3/gl3.h>

namespace qx::Engine {
namespace {

using namespace Testing;

Color32 WindowPixel(int x, int y) {
    Color32 pixel;
    // Framebuffer 0 is the window itself, not a texture the engine draws into; rows count from the
    // bottom.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

TEST(Window, ShowsEachFrameWithBlackBesideIt) {
    // A process has one window, which stays open until it ends.
    InOwnProcess([&] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Screen::SetResolution(200, 100, false);
        Window::Open("Test");
        // The square picture is drawn 100 by 100 in the middle of the 200 by 100 window, from x =
        // 50 to 150: 55 lies inside, 45 in the black beside it.
        Screen::SetResolution(50, 50, false);
        const auto camera = New<SceneObject>("Camera")->AddComponent<Camera>();
        // The second colour proves that later frames reach the window too.
        for (const Color color : {Color::red(), Color::green()}) {
            camera->backgroundColor = color;
            RunFrames();
            EXPECT_EQ(WindowPixel(55, 95), Color32(color));
            EXPECT_EQ(WindowPixel(45, 95), Color32(Color::black()));
        }
    });
}

TEST(Window, WithoutADisplayItRefusesAndDrawingStillWorks) {
    // A process has one window, which stays open until it ends.
    InOwnProcess([&] {
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
            unsetenv(variable);
        EXPECT_THROW(Window::Open("Test"), NotSupportedException);
        New<SceneObject>("Camera")->AddComponent<Camera>()->backgroundColor = Color::blue();
        RunFrames();
        EXPECT_TRUE(HasPixel(0, 0, Color::blue()));
    });
}

}
}
