/*
 * Drives the floating goal probability through a shot or a save and checks its number, colour,
 * timing and place. A test calls InitShootFloatPanel with the starting value, the shooter's slot
 * and whether it is a save, then UpdateShootFloatPanel with the new value and a callback that runs
 * when the change has shown. The panel then leaves, at once for a shot and after a pause for a
 * save. Its place and scale come from the positions of the players registered with the hub, which
 * the fixture moves about.
 */
#include "match/hud/shoot_float_panel_view.h"

#include "match/animation/team/team_state_manager.h"
#include "match/host/hub/game_hub.h"
#include "match/manual/gesture/finger_test.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/surface/canvas.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/frame/clock.h"
#include "platform/engine/frame/time.h"
#include "support/frames.h"

#include <string>
#include <vector>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using CoreGame::UI::Views::ShootFloatPanelView;
using CoreGame::UI::Views::UIAnimationEventRelay;
using CoreGame::UI::Views::UIAnimMoveType;

/// The float with its texts and relay under a canvas, and a hub whose slots stand where the case puts them.
class ShootFloat : public testing::Test {
protected:
    ShootFloat() {
        const Ref<SceneObject> root = New<SceneObject>("Float");
        root->AddComponent<Canvas>();
        panel = root->AddComponent<ShootFloatPanelView>();
        panel->rectTransform = Cast<RectTransform>(root->transform());
        panel->goalProbability = Child("Probability");
        panel->percentText = Child("Percent");
        panel->goalProbabilityTitle = Child("Title");
        panel->playerName = Child("Name");
        panel->playerNumber = Child("Number");
        panel->panelAnimEventRelay = root->AddComponent<UIAnimationEventRelay>();
        // The slots start in a line from z = -100 to -121, far from the spots used by the
        // placement test, so no rival stands near the shooter until a test puts one there.
        for (int slot = 0; slot < 22; ++slot)
            Place(slot, {0, 0, -100.0f - slot});
        panel->Init();
    }

    Ref<UI::Text> Child(const std::string& name) const {
        const Ref<SceneObject> child = New<SceneObject>(name);
        child->transform()->SetParent(panel->transform());
        return child->AddComponent<UI::Text>();
    }

    // The first call for a slot creates its transform and registers it with the hub; later calls
    // just move that transform, so a slot is registered once. The name counts from 1 while the
    // slot counts from 0.
    void Place(int slot, Vector3 at) {
        if (!slots[slot]) {
            slots[slot] = New<SceneObject>("player" + std::to_string(slot + 1))->transform();
            hub->RegisterPlayer(slot, slots[slot], nullptr, nullptr);
        }
        slots[slot]->position(at);
    }

    /// The texts that the number shows until the callback runs, in frames of 5 ms, so that every 0.02 s step shows.
    std::vector<std::string> CountTo(int value, bool& finished) {
        // The flag must be false on entry, or the loop does not run. The list opens with the text
        // from before the update and grows when the text changes, so repeated frames leave one
        // entry. The check follows the frame, so the text of the frame in which the callback runs
        // is still caught. After 2000 frames, 10 s of manual time, the loop gives up instead of
        // hanging.
        Clock::MakeManual(0.005);
        std::vector<std::string> shown{panel->goalProbability->text()};
        panel->UpdateShootFloatPanel(value, [&finished] { finished = true; });
        for (int frame = 0; frame < 2000 && !finished; ++frame) {
            RunFrames(1);
            if (shown.back() != panel->goalProbability->text())
                shown.push_back(panel->goalProbability->text());
        }
        // Goes back to the default step, so that frames run later in the test do not advance by 5
        // ms.
        Clock::MakeManual();
        return shown;
    }

    const Ref<GameHub> hub = New<SceneObject>("Hub")->AddComponent<GameHub>();
    Ref<Transform> slots[22];
    Ref<ShootFloatPanelView> panel;
};

// The values sit on both sides of each border: low runs up to 30, middle from 31 to 60, high from
// 61. The shown number stays within 1 to 99, so 0 reads as 1 and 150 as 99.
TEST_F(ShootFloat, TheNumberIsClampedAndColouredByItsBand) {
    for (const auto& [value, shown, colour] : {std::tuple{0, "1", ShootFloatPanelView::RateColorLow},
                                               std::tuple{30, "30", ShootFloatPanelView::RateColorLow},
                                               std::tuple{31, "31", ShootFloatPanelView::RateColorMiddle},
                                               std::tuple{60, "60", ShootFloatPanelView::RateColorMiddle},
                                               std::tuple{61, "61", ShootFloatPanelView::RateColorHigh},
                                               std::tuple{150, "99", ShootFloatPanelView::RateColorHigh}}) {
        panel->SetGoalProbability(value);
        EXPECT_EQ(panel->goalProbability->text(), shown);
        EXPECT_EQ(panel->goalProbability->color(), colour) << value;
        EXPECT_EQ(panel->percentText->color(), colour) << value;
    }
}

TEST_F(ShootFloat, AShotCountsInTenthsOrStepByStepAfterThePulseAndThenLeaves) {
    panel->InitShootFloatPanel(nullptr, 40, 3, false);
    EXPECT_TRUE(panel->isOn);
    bool finished = false;
    // The difference of 25 is split into ten steps of 25 / 10 = 2 in whole numbers. Nine of them
    // lead from 40 to 58, and the tenth goes straight to the target, which makes up the lost
    // remainder.
    EXPECT_EQ(CountTo(65, finished),
              (std::vector<std::string>{"40", "42", "44", "46", "48", "50", "52", "54", "56", "58", "65"}));
    EXPECT_TRUE(finished);
    EXPECT_FALSE(panel->isOn) << "the leave animation started";

    panel->InitShootFloatPanel(nullptr, 45, 3, false);
    finished = false;
    // A difference of 5 is less than ten, so a tenth would be 0; the number moves by 1 instead.
    EXPECT_EQ(CountTo(40, finished), (std::vector<std::string>{"45", "44", "43", "42", "41", "40"}));

    panel->InitShootFloatPanel(nullptr, 5, 3, false);
    finished = false;
    EXPECT_EQ(CountTo(-20, finished).back(), "1") << "a negative probability counts to 0, shown as 1";
    EXPECT_EQ(panel->postShootGoalProbability, 0);
}

// With nothing to count, the callback runs inside the update call itself, before a single frame.
// The save is looked at 0.7 s and 0.9 s later, on both sides of its pause of 0.8 s.
TEST_F(ShootFloat, TheSameValueFinishesAtOnceAShotLeavesThenAndASave0Point8RealSecondsLater) {
    panel->InitShootFloatPanel(nullptr, 50, 3, false);
    bool finished = false;
    panel->UpdateShootFloatPanel(50, [&finished] { finished = true; });
    EXPECT_TRUE(finished);
    EXPECT_FALSE(panel->isOn);

    panel->InitShootFloatPanel(nullptr, 50, 14, true);
    finished = false;
    panel->UpdateShootFloatPanel(50, [&finished] { finished = true; });
    EXPECT_TRUE(finished);
    EXPECT_TRUE(panel->isOn);
    RunSeconds(0.7);
    EXPECT_TRUE(panel->isOn);
    RunSeconds(0.2);
    EXPECT_FALSE(panel->isOn);
    panel->HideShootFloatPanel() /* once only */;

    // Leaving has two stages: isOn turns false when the animation starts, and the object is
    // deactivated when the relay reports that the animation has ended.
    panel->panelAnimEventRelay->Event({.intParameter = static_cast<int>(UIAnimMoveType::MOVE_OUT)});
    EXPECT_FALSE(panel->sceneObject()->activeSelf()) << "the leave animation's end hides the panel";
}

// After a drawn save the clock holds the game near standstill until the change has shown: the change must end in
// real time, for a save and for a shot alike.
TEST_F(ShootFloat, EachChangeEndsInRealTimeWhileTheGameStandsNearlyStill) {
    for (const bool isSave : {true, false}) {
        panel->InitShootFloatPanel(nullptr, 40, 14, isSave);
        // At this scale the 2 real seconds below are 0.000002 s of game time, so a wait in scaled
        // time could not end. The scale returns to 1 before the next round starts.
        Time::timeScale(0.000001f);
        bool finished = false;
        panel->UpdateShootFloatPanel(70, [&finished] { finished = true; });
        RunSeconds(2);
        Time::timeScale(1);
        EXPECT_TRUE(finished) << isSave;
        EXPECT_EQ(panel->goalProbability->text(), "70") << isSave;
    }
}

TEST_F(ShootFloat, AShotPlacesThePanelBesideTheShooterFacingAwayFromTheCamera) {
    // The shooter in slot 3 faces the keeper of slot 11, at +z.
    Place(3, {0, 0, 20});
    Place(11, {0, 0, 50});
    panel->InitShootFloatPanel(nullptr, 40, 3, false);
    const Vector3 at = panel->rectTransform->position();
    EXPECT_NEAR(at.x, 1, 1e-4) << "1 m to the right, looking towards the keeper";
    EXPECT_NEAR(at.y, 0.8f, 1e-4);
    EXPECT_NEAR(at.z, 20, 1e-4);
    EXPECT_EQ(panel->rectTransform->localScale(), Vector3(0.01f, 0.01f, 0.01f));

    // A rival close on the right moves the panel to the left.
    Place(12, {1.5f, 0, 21});
    panel->InitShootFloatPanel(nullptr, 40, 3, false);
    EXPECT_NEAR(panel->rectTransform->position().x, -1, 1e-4);
    EXPECT_EQ(panel->rectTransform->pivot(), Vector2(1, 0));
}

TEST_F(ShootFloat, ASaveScalesWithTheShootersDistanceFromTheGoal) {
    const Vector3 goal = TeamStateManager::GetInstance()->GetOppositeGoalGate(14);
    // Puts the shooter 12.5 m in front of the goal, towards z = 0, whichever end the goal is at.
    // The distance changes the scale in x and y; z keeps the 0.01 that a shot has.
    Place(14, goal + Vector3(0, 0, goal.z > 0 ? -12.5f : 12.5f));
    panel->InitShootFloatPanel(nullptr, 40, 14, true);
    const Vector3 scale = panel->rectTransform->localScale();
    EXPECT_NEAR(scale.x, 0.019f, 1e-5);
    EXPECT_NEAR(scale.y, 0.019f, 1e-5);
    EXPECT_FLOAT_EQ(scale.z, 0.01f);
}

}
}
