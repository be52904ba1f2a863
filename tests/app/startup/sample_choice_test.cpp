#include "match/host/bridge/data_provider.h"
#include "match/host/emulator_input.h"
#include "match/hud/athlete_labels.h"
#include "match/hud/fight_menu_manager.h"
#include "match/manual/choice/manual_operate_panel.h"
#include "match/manual/choice/manual_operation_processor.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/input/input.h"
#include "platform/engine/render/texture2d.h"
#include "support/frames.h"
#include "support/kept_screen.h"
#include "support/sample_match.h"
#include "support/screen_pixels.h"
#include "support/startup_sample.h"

#include <cstdlib>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using CoreGame::UI::Views::FightMenuManager;

// A tap of the mouse, finger 0, at a canvas point of the 1280 x 720 interface.
void Tap(Vector2 point) {
    Input::InjectTouch(0, TouchPhase::Began, point);
    RunFrames();
    Input::InjectTouch(0, TouchPhase::Ended, point);
    RunFrames();
}

Vector2 CentreOf(const Ref<SceneObject>& object) {
    const Ref<RectTransform> rect = Cast<RectTransform>(object->transform());
    const Array<Vector3> corners(4);
    rect->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

/// The lower-left and upper-right corners on the screen of an object of the overlay.
std::pair<Vector2, Vector2> BoxOf(const Ref<SceneObject>& object) {
    const Array<Vector3> corners(4);
    Cast<RectTransform>(object->transform())->GetWorldCorners(corners);
    return {Vector2(corners[0].x, corners[0].y), Vector2(corners[2].x, corners[2].y)};
}

// The sample's match stops at its key moments: an idle defence choice goes to the simulation after 1.5 + 15 +
// 0.63 s of real time, and the user's tap on the attack choice's shoot button hands over that shot.
TEST(SampleChoice, TheUserDecidesTheKeyMomentsOfTheSampleMatch) {
    Testing::InOwnProcess([&] {
        const ConsoleCapture console;
        WriteFile(Application::persistentDataPath() + "/GlogCtrl.txt", "IsLogStackTraceEnabled|0");
        BootSample();
        ClickOnceShown("menu_kick_off");
        const Ref<EmulatorInput> input = EmulatorInput::GetInstance();

        // The simulation asks ahead of the clock; the attacker's own trigger opens the choice once the clock is
        // there, while the simulation still waits.
        ASSERT_TRUE(RunUntil([] { return WaitingFor("ManualDefenseOperate"); }));
        ASSERT_TRUE(RunUntilShown("ManualDefenseOperatePanel"));
        EXPECT_TRUE(WaitingFor("ManualDefenseOperate"));
        const float opened = Time::unscaledTime();
        EXPECT_EQ(Time::timeScale(), 0) << "the match stands";
        ASSERT_TRUE(RunUntilShown("DefenceOptions"));
        EXPECT_NEAR(Time::unscaledTime() - opened, 1.5f, 2.0f / 30);
        RunFrames();
        KeepScreen("defence_choice.png");
        {
            // The call to defend stands clear of the options and of the names over the defender and the attacker,
            // whom the choice's camera frames in the middle of the screen.
            const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
            const auto panel = root->manualDefenseOperateScript;
            ASSERT_TRUE(panel->countdownObject->activeInHierarchy());
            const auto call = BoxOf(panel->countdownObject);
            float left = 1e9f, right = -1e9f;
            for (const auto& button :
                 {panel->ButtonSteal, panel->ButtonHelpDefense, panel->ButtonFollow, panel->ButtonFoul}) {
                const auto box = BoxOf(button->sceneObject());
                EXPECT_FALSE(Overlap(call, box)) << button->sceneObject()->name();
                left = std::min(left, box.first.x);
                right = std::max(right, box.second.x);
            }
            EXPECT_NEAR((left + right) / 2, (call.first.x + call.second.x) / 2, 2)
                << "the row of options stands centred";
            ASSERT_EQ(panel->nameDisplayedOnFieldIds.Count(), 2);
            for (const int id : panel->nameDisplayedOnFieldIds) {
                const Ref<SceneObject> name = root->labelManager->BarOf(id);
                ASSERT_TRUE(name && name->activeInHierarchy()) << id;
                EXPECT_FALSE(Overlap(call, BoxOf(name))) << "the name over " << id;
            }
        }
        ASSERT_TRUE(RunUntil([&] { return console.Count("DataProvider continue on ClearTouchManual") == 1; }));
        EXPECT_EQ(input->GetManualDefenseOperateType(), ManualDefenseOperateType::Auto);
        EXPECT_NEAR(Time::unscaledTime() - opened, 1.5f + 15 + 0.63f, 3.0f / 30);

        ASSERT_TRUE(RunUntil([] { return WaitingFor("ManualOperate"); }));
        ASSERT_TRUE(RunUntilShown("ManualOperatePanel"));
        EXPECT_TRUE(WaitingFor("ManualOperate"));
        EXPECT_EQ(Time::timeScale(), 0);
        const Ref<ManualOperatePanel> panel = FightMenuManager::GetInstance()->manualOperateView;
        ASSERT_TRUE(RunUntil([&] { return panel->isStartCountdown; }));
        RunFrames(2);
        KeepScreen("attack_choice.png");
        // Left alone, the choice points its finger at the shot for a user of a low level, as the sample's is.
        ASSERT_TRUE(RunUntil([&] { return panel->fingerClick && panel->fingerClick->activeInHierarchy(); },
                             std::chrono::seconds(10)));
        RunFrames(3);
        KeepScreen("finger_click.png");
        {
            const Vector3 tip = panel->fingerClick->transform()->position();
            const auto picture = New<Texture2D>(1280, 720);
            picture->ReadPixels(Rect(0, 0, 1280, 720), 0, 0);
            int skin = 0;
            for (int y = std::max(0, int(tip.y) - 70); y <= std::min(719, int(tip.y) + 5); ++y)
                for (int x = std::max(0, int(tip.x) - 25); x <= std::min(1279, int(tip.x) + 45); ++x) {
                    const Color c = picture->GetPixel(x, y);
                    skin +=
                        std::abs(c.r - 1) < 0.03f && std::abs(c.g - 0.878f) < 0.03f && std::abs(c.b - 0.769f) < 0.03f;
                }
            EXPECT_GT(skin, 200) << "the hand is drawn from its fingertip on the button";
        }
        ASSERT_EQ(input->GetManualOperateType(), ManualOperateType::Invalid);
        ASSERT_TRUE(panel->shootView->hasShootButton) << "the sample's attack choice enables the shot";
        // The count down stands clear of the shot's button, which floats over the carrier in the middle.
        EXPECT_FALSE(Overlap(BoxOf(panel->countdownObject), BoxOf(panel->shootView->buttonScript->sceneObject())));
        Tap(CentreOf(panel->shootView->buttonScript->sceneObject()));
        EXPECT_EQ(input->GetManualOperateType(), ManualOperateType::Shoot);
        EXPECT_EQ(ManualOperationProcessor::GetInstance()->LastManualOperateType, ManualOperateType::Shoot);
        EXPECT_EQ(console.Count("DataProvider continue on ClearTouchManual"), 2) << "one release per choice";

        // Play goes on at its own speed once the simulation is ahead again.
        ASSERT_TRUE(RunUntil([] { return Time::timeScale() > 0; }));
        EXPECT_FALSE(panel->sceneObject()->activeInHierarchy());
        ClickOnceShown("match_leave");
        ASSERT_TRUE(RunUntilShown("menu_kick_off"));
        EXPECT_THAT(console.Errors(), testing::IsEmpty());
    });
}

// Each shown defence option, tapped on the screen, goes to the simulation as the user's own choice, once, after the
// press's 0.63 s of real time.
TEST(SampleChoice, EachDefenceOptionIsHandedOverAsTapped) {
    using Pick = Ref<UI::Button> (*)(const Ref<ManualDefenseOperatePanel>&);
    const struct {
        Pick button;
        ManualDefenseOperateType type;
    } options[] = {
        {[](const Ref<ManualDefenseOperatePanel>& p) { return p->ButtonSteal; }, ManualDefenseOperateType::Steal},
        {[](const Ref<ManualDefenseOperatePanel>& p) { return p->ButtonHelpDefense; },
         ManualDefenseOperateType::HelpDefense},
        {[](const Ref<ManualDefenseOperatePanel>& p) { return p->ButtonFollow; }, ManualDefenseOperateType::Follow},
        {[](const Ref<ManualDefenseOperatePanel>& p) { return p->ButtonFoul; }, ManualDefenseOperateType::Foul},
    };
    for (const auto& option : options)
        Testing::InOwnProcess([&] {
            const ConsoleCapture console;
            WriteFile(Application::persistentDataPath() + "/GlogCtrl.txt", "IsLogStackTraceEnabled|0");
            BootSample();
            ClickOnceShown("menu_kick_off");
            ASSERT_TRUE(RunUntilShown("DefenceOptions"));
            const Ref<ManualDefenseOperatePanel> panel = FightMenuManager::GetInstance()->manualDefenseOperateScript;
            const Ref<UI::Button> button = option.button(panel);
            ASSERT_TRUE(button);
            ASSERT_TRUE(button->sceneObject()->activeInHierarchy()) << "the sample's prompt offers every option";
            Tap(CentreOf(button->sceneObject()));
            EXPECT_EQ(console.Count("DataProvider continue on ClearTouchManual"), 0) << "the press plays first";
            ASSERT_TRUE(RunUntil([&] { return console.Count("DataProvider continue on ClearTouchManual") == 1; }));
            EXPECT_EQ(EmulatorInput::GetInstance()->GetManualDefenseOperateType(), option.type);
            RunSeconds(1);
            EXPECT_EQ(console.Count("DataProvider continue on ClearTouchManual"), 1) << "one release";
            EXPECT_THAT(console.Errors(), testing::IsEmpty());
        });
}

}
}
