#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/host/emulator_input.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/shoot_float_panel_view.h"
#include "match/manual/gesture/finger_test.h"
#include "match/manual/gesture/instruction_hand.h"
#include "match/manual/gesture/path_renderer.h"
#include "match/manual/gesture/shoot_panels.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/input/input.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/line_renderer.h"
#include "platform/engine/render/texture2d.h"
#include "support/frames.h"
#include "support/kept_screen.h"
#include "support/sample_match.h"
#include "support/screen_pixels.h"
#include "support/startup_sample.h"

#include <cstdlib>
#include <fmt/format.h>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using CoreGame::UI::Views::FightMenuManager;
using CoreGame::UI::Views::ShootFloatPanelView;

Vector2 OnScreen(Vector3 world) {
    const Vector3 point = Camera::main()->WorldToScreenPoint(world);
    return {point.x, point.y};
}

// The finger goes down where `from` shows, bows out to the right on its way and lifts where `to` shows, one point a
// frame; the points follow the camera. The screen is kept as `shot` halfway.
void Draw(const std::function<Vector3()>& from, Vector3 to, int steps, const std::string& shot) {
    Input::InjectTouch(0, TouchPhase::Began, OnScreen(from()));
    RunFrames();
    const Vector3 start = from();
    for (int step = 1; step <= steps; ++step) {
        const float share = static_cast<float>(step) / steps;
        const Vector2 point =
            Vector2::Lerp(OnScreen(start), OnScreen(to), share) + Vector2(90 * std::sin(share * Mathf::PI), 0);
        Input::InjectTouch(0, step == steps ? TouchPhase::Ended : TouchPhase::Moved, point);
        RunFrames();
        if (step == steps / 2)
            KeepScreen(shot);
    }
}

std::string Read3(const char* format, float a, float b, float c, float d, float e, float f) {
    return fmt::format(fmt::runtime(format), a, b, c, d, e, f);
}

// The sample's match with drawn shots asked for: its free kick waits for the user's finger, and then an opponents'
// shot waits for the user's save. The match interface arms each gesture with its panel once the clock reaches the
// shot and its camera is in place.
struct DrawnMoments {
    Ref<GameHub> hub;
    Ref<FightMenuManager> hud;
    Ref<FingerTest> gesture;
    float pace = 1;

    // True once the interface has armed the drawn free kick that the simulation waits for.
    bool KickOff() {
        setenv("QX_SAMPLE_DRAWN_SHOTS", "1", 1);
        WriteFile(Application::persistentDataPath() + "/GlogCtrl.txt", "IsLogStackTraceEnabled|0");
        BootSample();
        if (!RunUntilShown("menu_kick_off"))
            return false;
        SceneObject::Find("menu_kick_off")->GetComponent<UI::Button>()->onClick->Invoke();
        if (!RunUntil([] { return WaitingFor("TouchShoot"); }))
            return false;
        hub = GameHub::GetInstance();
        hud = FightMenuManager::GetInstance();
        gesture = hud->fingerTest;
        pace = Time::timeScale();
        return gesture && RunUntil([&] { return gesture->touchable; });
    }

    // True once the interface has armed the save: its camera is in place and its clock stopped.
    bool ArmTheSave() {
        return RunUntil([] { return WaitingFor("SaveOperation"); }) && RunUntil([&] { return gesture->touchable; });
    }

    void Leave() {
        ASSERT_TRUE(RunUntilShown("match_leave"));
        SceneObject::Find("match_leave")->GetComponent<UI::Button>()->onClick->Invoke();
        ASSERT_TRUE(RunUntilShown("menu_kick_off"));
        unsetenv("QX_SAMPLE_DRAWN_SHOTS");
    }
};

// The finger's strokes reach the simulation, which says what it read and plays it.
TEST(SampleDrawnShot, TheUsersStrokesReachTheSimulation) {
    Testing::InOwnProcess([&] {
        const ConsoleCapture console;
        DrawnMoments match;
        ASSERT_TRUE(match.KickOff());
        const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
        const Ref<FingerTest> gesture = match.gesture;
        const Ref<InstructionHand> hint = match.hud->instructionHand;
        EXPECT_EQ(Time::timeScale(), PlayerShootPanelView::SlowdownTimescale);
        // The countdown shows the hand after a second of real time.
        const float armed = Time::unscaledTime();
        ASSERT_TRUE(RunUntil([&] { return hint->hand->sceneObject()->activeInHierarchy(); }));
        EXPECT_NEAR(Time::unscaledTime() - armed, 1, 2.0f / 30);
        RunFrames(6);
        KeepScreen("drawn_shot_hand.png");

        const Ref<Transform> ball = gesture->ball();
        const float pressed = Time::unscaledTime();
        Draw([&] { return ball->position(); }, Vector3(1.5f, 1.2f, 55), 12, "drawn_shot_stroke.png");
        const float strokeSeconds = Time::unscaledTime() - Time::unscaledDeltaTime() - pressed;
        EXPECT_FALSE(hint->hand->sceneObject()->activeInHierarchy()) << "the touch stops the hint";
        ASSERT_EQ(console.Count("DataProvider continue on TouchShootComplete"), 1);
        EXPECT_FALSE(gesture->touchable) << "the stroke ends the touch phase";
        EXPECT_NEAR(input->GetShootTargetPositionX(), 1.5f, 0.05f);
        EXPECT_NEAR(input->GetShootTargetPositionHeight(), 1.2f, 0.05f);
        EXPECT_NEAR(input->GetShootTargetPositionY(), 55, 0.05f);
        const ShootPath& path = gesture->shootPath;
        const float ground = Vector3::Distance(path.ProjectedStartPoint, path.ProjectedEndPoint);
        EXPECT_NEAR(input->GetFlyDuration(), ground / FingerTest::ShotSpeed(strokeSeconds), 1e-3f);
        const Vector2 base(path.endPosition.x - path.startPosition.x, path.endPosition.z - path.startPosition.z);
        const Vector2 bow(input->GetShootControlPointX() - path.startPosition.x,
                          input->GetShootControlPointY() - path.startPosition.z);
        EXPECT_LT(base.x * bow.y - base.y * bow.x, 0) << "the stroke bowed out to the right of the line to the goal";
        const std::string drawnShot = Read3(
            "Drawn shot read: target {:.3f} {:.3f} {:.3f} control {:.3f} {:.3f} flight {:.3f}",
            input->GetShootTargetPositionX(), input->GetShootTargetPositionY(), input->GetShootTargetPositionHeight(),
            input->GetShootControlPointX(), input->GetShootControlPointY(), input->GetFlyDuration());
        ASSERT_TRUE(RunUntil([&] { return console.Count(drawnShot) == 1; })) << drawnShot;
        // The slow-down ends once the shot's new chance has been shown, which follows the simulation's answer.
        EXPECT_TRUE(RunUntil([&] { return Time::timeScale() == match.pace; })) << Time::timeScale();

        // The opponents' shot: the clock stops and the user draws from the keeper to where he should reach.
        ASSERT_TRUE(match.ArmTheSave());
        const Ref<Transform> keeper = match.hub->GetPlayerTransform(0);
        Draw([&] { return keeper->position() + Vector3(0, 0.9f, 0); }, Vector3(-2, 0.8f, -55), 8, "drawn_save.png");
        ASSERT_EQ(console.Count("DataProvider continue on SaveOperationComplete"), 1);
        EXPECT_FALSE(gesture->touchable);
        EXPECT_NEAR(input->GetSavePositionX(), -2, 0.05f);
        EXPECT_NEAR(input->GetSavePositionHeight(), 0.8f, 0.05f);
        EXPECT_NEAR(input->GetSavePositionY(), -55, 0.05f);
        EXPECT_NEAR(input->GetGoalkeeperPositionY(), -55, 0.05f) << "the keeper as the camera shows him on the goal";
        const std::string drawnSave =
            Read3("Drawn save read: save {:.3f} {:.3f} {:.3f} keeper {:.3f} {:.3f} {:.3f}", input->GetSavePositionX(),
                  input->GetSavePositionY(), input->GetSavePositionHeight(), input->GetGoalkeeperPositionX(),
                  input->GetGoalkeeperPositionY(), input->GetGoalkeeperPositionHeight());
        ASSERT_TRUE(RunUntil([&] { return console.Count(drawnSave) == 1; })) << drawnSave;
        match.Leave();
        EXPECT_THAT(console.Errors(), testing::IsEmpty());
    });
}

/// Pixels of the screen, as the last frame left it, within the box around a point that have the colour, give or take.
int ColourNear(Vector3 point, float reach, Color wanted, float tolerance) {
    const auto screen = New<Texture2D>(1280, 720);
    screen->ReadPixels(Rect(0, 0, 1280, 720), 0, 0);
    int found = 0;
    for (int y = std::max(0, int(point.y - reach)); y <= std::min(719, int(point.y + reach)); ++y)
        for (int x = std::max(0, int(point.x - reach)); x <= std::min(1279, int(point.x + reach)); ++x) {
            const Color c = screen->GetPixel(x, y) - wanted;
            if (std::max({std::abs(c.r), std::abs(c.g), std::abs(c.b)}) < tolerance)
                ++found;
        }
    return found;
}

// The drawn free kick's goal probability floats beside the shooter in its band's colour; when the countdown runs out
// the shot's flash lies round the ball, and both leave by themselves: the float's leave ends in its event.
TEST(SampleDrawnShot, TheChanceFloatsBesideTheShooterAndTheFlashMarksTheBall) {
    Testing::InOwnProcess([&] {
        const ConsoleCapture console;
        DrawnMoments match;
        ASSERT_TRUE(match.KickOff());
        const auto floatView = match.hud->shootFloatPanelComponent;
        ASSERT_TRUE(floatView && match.hud->shootFloatPanelObj->activeInHierarchy());
        EXPECT_TRUE(floatView->isOn);
        RunFrames(10);
        KeepScreen("shoot_float.png");
        const Ref<Camera> camera = Camera::main();
        const Array<Vector3> corners(4);
        Cast<RectTransform>(floatView->goalProbability->transform())->GetWorldCorners(corners);
        const Vector3 middle = camera->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
        const Color band = floatView->goalProbability->color();
        EXPECT_TRUE(band == ShootFloatPanelView::RateColorLow || band == ShootFloatPanelView::RateColorMiddle ||
                    band == ShootFloatPanelView::RateColorHigh);
        EXPECT_GT(ColourNear(middle, 30, band, 0.06f), 15)
            << "the number is drawn beside the shooter at " << middle.ToString();

        ASSERT_TRUE(RunUntil([&] { return console.Count("DataProvider continue on TouchShootTimeout") == 1; }));
        const Ref<SceneObject> flash = match.gesture->effectShoot;
        ASSERT_TRUE(flash);
        ASSERT_TRUE(RunUntil([&] { return flash->activeInHierarchy(); }));
        RunFrames(1);
        KeepScreen("shot_flash.png");
        const Vector3 ball = camera->WorldToScreenPoint(flash->transform()->position());
        // The orange ring, 255, 140, 12 as the ring's picture is tinted.
        EXPECT_GT(ColourNear(ball, 60, Color(1, 0.52f, 0.05f, 1), 0.2f), 20) << "round the ball at " << ball.ToString();
        const float flashed = Time::time();
        ASSERT_TRUE(RunUntil([&] { return !flash->activeInHierarchy(); }));
        EXPECT_NEAR(Time::time() - flashed, 2, 0.1f);
        EXPECT_FALSE(match.hud->shootBallEffectObject->activeSelf());
        ASSERT_TRUE(RunUntil([&] { return !match.hud->shootFloatPanelObj->activeSelf(); }))
            << "the float's leave hides it";
        EXPECT_FALSE(floatView->isOn);
        match.Leave();
        EXPECT_THAT(console.Errors(), testing::IsEmpty());
    });
}

// Without a stroke each countdown runs out after 5 s of real time and answers for the user, once.
TEST(SampleDrawnShot, AnIdleUserGetsTheAutomaticShotAndSave) {
    Testing::InOwnProcess([&] {
        const ConsoleCapture console;
        DrawnMoments match;
        ASSERT_TRUE(match.KickOff());
        const float armed = Time::unscaledTime();
        ASSERT_TRUE(RunUntil([&] { return console.Count("DataProvider continue on TouchShootTimeout") == 1; }));
        EXPECT_NEAR(Time::unscaledTime() - armed, 5, 2.0f / 30);
        EXPECT_FALSE(match.gesture->touchable);
        EXPECT_EQ(Time::timeScale(), match.pace);
        ASSERT_TRUE(RunUntil([&] { return console.Count("Drawn shot read: none, the shot goes as planned") == 1; }));
        // Each countdown's ring goes with its panel once the moment is over.
        const auto counting = [](const Ref<SceneObject>& ring) { return ring && ring->activeInHierarchy(); };
        EXPECT_FALSE(counting(match.hud->playerShootPanelComponent->countDownObj));

        ASSERT_TRUE(match.ArmTheSave());
        EXPECT_TRUE(counting(match.hud->saveOperationComponent->countDownObj));
        const float saveArmed = Time::unscaledTime();
        ASSERT_TRUE(RunUntil([&] { return console.Count("DataProvider continue on SaveOperationTimeOut") == 1; }));
        EXPECT_NEAR(Time::unscaledTime() - saveArmed, 5, 2.0f / 30);
        ASSERT_TRUE(RunUntil([&] { return console.Count("Drawn save read: none, the keeper goes as planned") == 1; }));
        EXPECT_FALSE(match.gesture->touchable) << "each time-out ends its touch phase too";
        EXPECT_FALSE(counting(match.hud->saveOperationComponent->countDownObj));
        EXPECT_EQ(console.Count("DataProvider continue on TouchShoot") +
                      console.Count("DataProvider continue on Save") +
                      console.Count("DataProvider continue on ShootStart"),
                  2)
            << "one answer for each moment";
        match.Leave();
        EXPECT_THAT(console.Errors(), testing::IsEmpty());
    });
}

}
}

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

bool NearRing(Color found) {
    // The ring's colour, 255, 240, 120, as the picture is scaled onto the screen.
    return std::abs(found.r - 1) < 0.15f && std::abs(found.g - 0.94f) < 0.15f && std::abs(found.b - 0.47f) < 0.15f;
}

// The sample keeps a touch mark over every screen: a ring where the finger comes down, and small rings behind a
// moving finger, each of which shrinks away in half a second of real time.
TEST(SampleTouchPoint, ATouchLeavesItsMarkOnTheMenu) {
    Testing::InOwnProcess([&] {
        const ConsoleCapture console;
        BootSample();
        ASSERT_TRUE(RunUntilShown("menu_kick_off"));
        RunFrames(5);
        const Vector2 down(200, 300);
        // The right-hand edge of the ring, 18 of the picture's 48 pixels out, which shows 56 pixels wide.
        const int ringX = 200 + 21, ringY = 300;
        EXPECT_FALSE(NearRing(ReadPixel(ringX, ringY))) << ReadPixel(ringX, ringY).ToString();
        Input::InjectTouch(0, TouchPhase::Began, down);
        RunFrames();
        EXPECT_TRUE(NearRing(ReadPixel(ringX, ringY))) << ReadPixel(ringX, ringY).ToString();
        EXPECT_FALSE(NearRing(ReadPixel(200, 300))) << "the ring's middle is clear";

        for (int frame = 1; frame <= 12; ++frame) {
            Input::InjectTouch(0, TouchPhase::Moved, down + Vector2(20.0f * frame, 0));
            RunFrames();
        }
        int marks = 0;
        const Ref<SceneObject> overlay = SceneObject::Find("TouchPoint");
        ASSERT_TRUE(overlay);
        const Ref<Transform> images = overlay->transform()->Find("Images");
        for (int i = 0; i < images->childCount(); ++i)
            if (const Ref<Transform> child = images->GetChild(i);
                child->name() != "Down" && child->sceneObject()->activeSelf())
                ++marks;
        EXPECT_EQ(marks, 3) << "one mark every 0.1 s of the 0.4 s move";
        Input::InjectTouch(0, TouchPhase::Ended, down + Vector2(240, 0));
        RunFrames(20);
        EXPECT_FALSE(NearRing(ReadPixel(ringX, ringY))) << "the ring shrinks away within half a second";
        const int lastMarkX = 200 + 20 * 12;
        for (int x = lastMarkX - 12; x <= lastMarkX + 12; ++x)
            EXPECT_FALSE(NearRing(ReadPixel(x, ringY))) << "so do the marks, at " << x;
        EXPECT_THAT(console.Errors(), testing::IsEmpty());
    });
}

}
}
