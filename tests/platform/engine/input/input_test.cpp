#include "platform/engine/frame/application.h"
#include "platform/engine/input/input.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/render/window.h"
#include "platform/engine/scene/scene_manager.h"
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

/// Taps finger 0 at the point: it goes down and up within one frame.
void Tap(Vector2 point) {
    Input::InjectTouch(0, TouchPhase::Began, point);
    Input::InjectTouch(0, TouchPhase::Ended, point);
}

/// The frames from now on in which finger 0 goes down, counted from 1, with where it went down.
std::vector<std::pair<int, Vector3>> PressesOver(int frames) {
    std::vector<std::pair<int, Vector3>> presses;
    for (int frame = 1; frame <= frames; ++frame) {
        RunFrames();
        if (Input::GetMouseButtonDown(0))
            presses.emplace_back(frame, Input::mousePosition());
    }
    return presses;
}

// A burst of taps faster than the frames can show is folded: the first and the last are seen, each a press and a
// release, within a few frames, and nothing of the burst comes after them. Taps that the frames can tell apart are all
// seen, however long the storm.
TEST(Input, ABurstOfTapsIsFoldedAndTapsThatTheFramesShowApartAreAllSeen) {
    for (int tap = 0; tap < 150; ++tap)
        Tap({10, 10});
    Tap({90, 20});
    EXPECT_THAT(PressesOver(60), testing::ElementsAre(std::pair(1, Vector3(10, 10)), std::pair(3, Vector3(90, 20))));

    int seen = 0;
    for (int tap = 0; tap < 20; ++tap) {
        Tap({float(tap), 5});
        seen += static_cast<int>(PressesOver(2).size());
    }
    EXPECT_EQ(seen, 20) << "a tap every second frame: each shows its press and its release";

    for (int frame = 0; frame < 90; ++frame) {
        Tap({float(frame), 5});
        RunFrames();
    }
    const auto after = PressesOver(30);
    ASSERT_FALSE(after.empty());
    EXPECT_LE(after.back().first, 2) << "three seconds of a tap at every frame leave a frame or two behind at most";
    EXPECT_EQ(Input::touchCount(), 0);
}

// Taps not yet shown when a scene goes were made for it; a finger that is down as it goes is cancelled, so that no
// button of the next scene takes it for a tap, and a key held down still goes up.
TEST(Input, ASceneChangeDropsWhatWasMadeForTheSceneBefore) {
    Input::InjectTouch(1, TouchPhase::Began, {40, 40});
    Input::InjectKey(KeyCode::Space, true);
    RunFrames();
    Tap({10, 10});
    Input::InjectKey(KeyCode::Space, false);
    Input::InjectText("x");
    SceneManager::LoadSceneNow("next", {"next.vantel", R"({"objects": []})"}, LoadSceneMode::Single);
    RunFrames();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_THAT(PressesOver(5), testing::IsEmpty());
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
