#include "platform/engine/frame/application.h"
#include "platform/engine/input/input.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/render/window.h"
#include "support/frames.h"

#include <SDL.h>

namespace qx::Engine {
namespace {

using namespace Testing;

TEST(Input, ATapWithinOneFrameShowsAsAPressAndThenARelease) {
    Input::InjectTouch(0, TouchPhase::Began, {10, 10});
    Input::InjectTouch(1, TouchPhase::Moved, {90, 90});
    Input::InjectTouch(0, TouchPhase::Moved, {12, 10});
    Input::InjectTouch(0, TouchPhase::Ended, {15, 10});
    Input::InjectTouch(2, TouchPhase::Began, {50, 50});
    EXPECT_EQ(Input::touchCount(), 0);
    RunFrames();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(Input::GetMouseButtonDown(0) && Input::GetMouseButton(0) && !Input::GetMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 10));
    RunFrames();
    EXPECT_TRUE(Input::GetMouseButtonUp(0) && !Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
    RunFrames();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_THROW(Input::GetTouch(1), IndexOutOfRangeException);

    Input::multiTouchEnabled = false;
    Input::InjectTouch(3, TouchPhase::Began, {});
    RunFrames();
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST(Input, KeysRepeatAsStrokesButGoDownOnce) {
    Input::InjectText("球");
    Input::InjectKey(KeyCode::Backspace, true);
    Input::InjectText("a");
    RunFrames();
    EXPECT_EQ(Input::inputString(), "球a");
    EXPECT_EQ(Input::KeyStrokes().at(1).key, KeyCode::Backspace);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
    Input::InjectKey(KeyCode::Backspace, true);
    RunFrames();
    EXPECT_EQ(Input::KeyStrokes().size(), 1u);
    EXPECT_TRUE(Input::GetKey(KeyCode::Backspace) && !Input::GetKeyDown(KeyCode::Backspace));
    Input::InjectKey(KeyCode::Backspace, false);
    RunFrames();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Backspace) && !Input::GetKey(KeyCode::Backspace));
}

TEST(Input, TheWindowsMouseIsTheFirstFingerOnTheScaledScreen) {
    // The window stays open until the process ends, and must open before anything is drawn.
    Testing::InOwnProcess([&] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Screen::SetResolution(400, 200, false);
        Window::Open("Test");
        Screen::SetResolution(100, 100, false);
        SDL_Event click{.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 120, .y = 40}};
        SDL_PushEvent(&click);
        SDL_Event close{.type = SDL_QUIT};
        SDL_PushEvent(&close);
        RunFrames();
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_LT(Vector2::Distance(Input::GetTouch(0).position, {10, 80}), 1e-3f);
        EXPECT_EQ(Application::RequestedExitStatus(), 0);
    });
}

}
}
