/*
 * Exercises the hand that demonstrates a gesture, the HUD calls that start, stop and judge it, and
 * the curves of the shoot line. HandRig wires up a hand and lets its components start before a
 * test sets it going. The hand tests then step frames or shift startTime and read alphas,
 * positions and flags. The HUD tests first build a match by script, because the team level or
 * training camp settings in it decide what the HUD answers. The curve tests compare static
 * functions with values worked out by hand, and the last test passes such points to a line
 * renderer.
 */
#include "match/hud/fight_menu_manager.h"
#include "match/manual/gesture/hand.h"
#include "match/manual/gesture/instruction_hand.h"
#include "match/manual/gesture/shoot_line_manager.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/line_renderer.h"
#include "support/frames.h"
#include "support/match_models.h"
#include "support/testing.h"
#include "ui/toolkit/images/quarrix_image.h"

#include <limits>

namespace qx {
namespace {

using namespace Engine;
using Engine::UI::QuarrixImage;
using namespace Testing;

// The overlay object carries the InstructionHand, while a second object carries both the
// RectTransform that is moved and the Hand that fades its images. Hiding the widget's object
// therefore hides the hand as a whole.
struct HandRig {
    Ref<InstructionHand> instruction;
    Ref<RectTransform> widget;
    Ref<Hand> hand;

    HandRig() {
        instruction = New<SceneObject>("Overlay")->AddComponent<InstructionHand>();
        const Ref<SceneObject> handObject = New<SceneObject>("Hand");
        widget = handObject->AddComponent<RectTransform>();
        hand = handObject->AddComponent<Hand>();
        hand->upHand = New<SceneObject>("Up")->AddComponent<QuarrixImage>();
        hand->downHand = New<SceneObject>("Down")->AddComponent<QuarrixImage>();
        hand->touchIndicator = New<SceneObject>("Touch");
        instruction->hand = widget;
        // The components start here, after all references are set. Starting hides the hand, which
        // the first test relies on before it calls StartInstruction.
        RunFrames();
    }

    // The alphas of the two images cross-fade and add up to 1 while the hand presses or lifts: 5
    // frames in, at 0.167 s, the raised image is at 0.33 and the pressed one at 0.67.
    float Raised() const { return hand->upHand->color().a; }
    float Pressed() const { return hand->downHand->color().a; }
};

// A cycle of a 1100-unit travel: raised 0.1 s, press 0.1 s, pressed 0.1 s, travel 1 s, pressed 0.1 s, lift 0.1 s,
// raised 0.1 s, 1.6 s in all; each frame moves the clock 1/30 s on.
TEST(HandInstruction, TheHandPressesTravelsLiftsAndStartsAgain) {
    HandRig rig;
    EXPECT_FALSE(rig.widget->sceneObject()->activeSelf()) << "the hand rests hidden once its component starts";
    rig.instruction->StartInstruction(Vector2(0, 0), Vector2(1100, 0));
    EXPECT_TRUE(rig.widget->sceneObject()->activeSelf());
    // totalTime covers the travel alone, 1100 units in 1 s; the cycle adds the six phases of 0.1 s
    // around it.
    EXPECT_FLOAT_EQ(rig.instruction->totalTime, 1);
    EXPECT_FLOAT_EQ(rig.instruction->CycleTime(), 1.6f);

    struct Step {
        int frames;
        float x;
        float raised;
        // The touch indicator appears once the press is complete, at 0.2 s, and stays until the
        // lift is complete, at 1.5 s. It is therefore off while pressing at frame 5 but on while
        // lifting at frame 43.
        bool touching;
    };
    // Frame counts are cumulative from the start.
    const Step steps[] = {
        {5, 0, 1 - (5 / 30.0f - 0.1f) / 0.1f, false}, // pressing
        {8, 0, 0, true},                              // pressed at the start
        {24, 550, 0, true},                           // half way
        {40, 1100, 0, true},                          // pressed at the end
        {43, 1100, (43 / 30.0f - 1.4f) / 0.1f, true}, // lifting
        {46, 1100, 1, false},                         // raised at the end
        {50, 0, -1, false},                           // a new cycle, raised beyond 1 at first (-1: only that)
    };
    int done = 0;
    for (const Step& step : steps) {
        // Only the difference is run, since the counts are cumulative. Frame 24 is 0.8 s, half a
        // second into the travel that began at 0.3 s, hence x = 550.
        RunFrames(step.frames - done);
        done = step.frames;
        EXPECT_NEAR(rig.widget->anchoredPosition().x, step.x, 0.5f) << "frame " << step.frames;
        // The cycle starts again on the first frame at or past 1.6 s, which rounding puts on frame 48 or 49.
        if (step.raised < 0) {
            // The fade is not clamped: the pressing formula of the first step, taken at a time
            // before 0.1 s, exceeds 1. One or two frames into the cycle it gives about 1.67 or
            // 1.33.
            EXPECT_GT(rig.Raised(), 1) << "frame " << step.frames;
        } else {
            EXPECT_NEAR(rig.Raised(), step.raised, 1e-3f) << "frame " << step.frames;
            EXPECT_NEAR(rig.Pressed(), 1 - step.raised, 1e-3f) << "frame " << step.frames;
        }
        EXPECT_EQ(rig.hand->touchIndicator->activeSelf(), step.touching) << "frame " << step.frames;
    }

    rig.instruction->StopInstruction();
    EXPECT_FALSE(rig.instruction->isInInstruction);
    EXPECT_FALSE(rig.widget->sceneObject()->activeSelf());
}

TEST(HandInstruction, PaceAndPressWindowFollowTheTimes) {
    HandRig rig;
    rig.instruction->StartInstruction(Vector2(0, 0), Vector2(0, 0));
    // Without a distance to cover, only the six phases of 0.1 s remain.
    EXPECT_FLOAT_EQ(rig.instruction->CycleTime(), 0.6f) << "a tap hint has no travel";
    rig.instruction->StartInstruction(Vector2(100, 0), Vector2(650, 0));
    // The speed is changed after the start and totalTime follows at once: 550 units at 550 per
    // second take 1 s, where the starting speed of 1100 would need 0.5 s.
    rig.instruction->SetInstructionHandSpeed(550, 0.1f, 0.1f, 0.1f);
    EXPECT_FLOAT_EQ(rig.instruction->totalTime, 1) << "half the speed doubles the travel";

    // Down from the end of the press (0.2 s) to the end of the lift (1.5 s).
    for (const auto& [frames, down] : {std::pair{3, false}, {9, true}, {44, true}, {47, false}}) {
        // Moving the start back places the clock inside the cycle without running frames: 3 and 9
        // frames are 0.1 s and 0.3 s, 44 and 47 are 1.47 s and 1.57 s, on either side of the
        // window's two bounds.
        rig.instruction->startTime = Time::unscaledTime() - frames / 30.0f;
        EXPECT_EQ(rig.instruction->IsDuringHandDownTime(), down) << frames;
    }

    // The hand points the way it goes.
    rig.hand->SetLeftOrRightHand(Vector2(500, 0), Vector2(100, 0));
    EXPECT_LT(rig.hand->upHand->transform()->localScale().x, 0);
    EXPECT_EQ(rig.hand->downHand->transform()->localScale().x, rig.hand->upHand->transform()->localScale().x);
    rig.hand->SetLeftOrRightHand(Vector2(100, 0), Vector2(500, 0));
    EXPECT_GT(rig.hand->upHand->transform()->localScale().x, 0);
}

// The hand is for beginners: the HUD root offers it up to team level 10.
TEST(HandInstruction, TheHudOffersTheHandUpToTeamLevelTen) {
    for (const int level : {10, 11}) {
        RunMatch("description.player.level = ...; build()", {level});
        HandRig rig;
        const Ref<CoreGame::UI::Views::FightMenuManager> hud =
            New<SceneObject>("Hud")->AddComponent<CoreGame::UI::Views::FightMenuManager>();
        hud->instructionHand = rig.instruction;
        hud->StartHandInstruction(Vector2(0, 0), Vector2(100, 0));
        EXPECT_EQ(rig.instruction->isInInstruction, level <= 10) << level;
        // Started directly on the component, the hand runs at both levels, so the stop below has
        // something to act on even where the HUD refused the start.
        rig.instruction->StartInstruction(Vector2(0, 0), Vector2(100, 0));
        hud->StopHandInstruction();
        EXPECT_EQ(rig.instruction->isInInstruction, level > 10) << "a refused stop leaves the hand running";
        // The point is 800 units from the hand's end with only 1 allowed, yet it passes, because
        // the distance counts only in the training camp.
        EXPECT_TRUE(hud->TestHandInstructionInTrainingCamp(Vector2(900, 0), 1)) << "outside the training camp";
        // The HUD is removed at once so that the next level's match does not meet the one from
        // this round.
        EngineObject::DestroyImmediate(hud->sceneObject());
    }
}

TEST(HandInstruction, ATrainingCampSaveMustEndNearTheHand) {
    // The script sets up a training camp scene whose reward is still open and replaces the HUD's
    // failure handler with a counter.
    RunMatch(R"(
        description.baseInfo.trainingCampScenesInfo, description.baseInfo.trainingCampHasReward = {1}, false
        build()
        failures = 0
        vesper.hotfix(CS.CoreGame.UI.Views.FightMenuManager, "OnFailToObeyHandInstructionInTrainingCamp",
                      function() failures = failures + 1 end)
    )");
    HandRig rig;
    const Ref<CoreGame::UI::Views::FightMenuManager> hud =
        New<SceneObject>("Hud")->AddComponent<CoreGame::UI::Views::FightMenuManager>();
    hud->instructionHand = rig.instruction;
    rig.instruction->StartInstruction(Vector2(0, 0), Vector2(100, 0));
    // The distance is measured from the end of the hand's travel at x = 100, not from its start.
    // 280 is exactly 180 away and still passes, while 280.5 is too far.
    EXPECT_TRUE(hud->TestHandInstructionInTrainingCamp(Vector2(280, 0), 180));
    EXPECT_FALSE(hud->TestHandInstructionInTrainingCamp(Vector2(280.5f, 0), 180));
    // One failure for two tests shows that the passing one did not call the handler.
    RunMatch("same(failures, 1)");
}

TEST(ShootLine, CurvesAndTheirShownPartAreWorkedByHand) {
    const Vector3 start(0, 0, 0);
    const Vector3 end(10, 2, 20);

    const auto straight = ShootLineManager::StraightCurve(start, end);
    // 100 equal steps give 101 points, so index 50 is the exact middle and index 100 the end.
    ASSERT_EQ(straight.size(), 101u);
    EXPECT_EQ(straight[50], Vector3(5, 1, 10));

    // Ground from (0, 0) to (10, 20): d = (1, 2)/sqrt(5), n = (2, -1)/sqrt(5), 0.1 D = sqrt(5), so K = (7, 9).
    const Vector2 side = ShootLineManager::SideBentControl(start, end, false);
    EXPECT_NEAR(side.x, 7, 1e-4f);
    EXPECT_NEAR(side.y, 9, 1e-4f);
    // The flag takes the offset to the other side of the middle: (5, 10) - (2, -1) = (3, 11)
    // instead of (5, 10) + (2, -1) = (7, 9).
    const Vector2 left = ShootLineManager::SideBentControl(start, end, true);
    EXPECT_NEAR(left.x, 3, 1e-4f);
    EXPECT_NEAR(left.y, 11, 1e-4f);
    const auto bent = ShootLineManager::BezierCurve(start, end, side);
    // B(0.5) = S/4 + K/2 + E/4 = (6, 9.5) at half the height.
    EXPECT_NEAR(bent[50].x, 6, 1e-4f);
    EXPECT_NEAR(bent[50].y, 1, 1e-4f);
    EXPECT_NEAR(bent[50].z, 9.5f, 1e-4f);
    EXPECT_EQ(bent[100], end);

    // Through a segment from A (2, 8) to Z (6, 12): M = Z + 0.3 (Z - A) = (7.2, 13.2), reached at u = 10 / 20.
    const Vector2 through = ShootLineManager::ThroughSegmentControl(start, end, {2, 8}, {6, 12}, false);
    const auto curve = ShootLineManager::BezierCurve(start, end, through);
    EXPECT_NEAR(curve[50].x, 7.2f, 1e-3f);
    EXPECT_NEAR(curve[50].z, 13.2f, 1e-3f);

    // The pairs fit 101 p - 5, cut to a whole number and held between 0 and 101: 0.5 gives 45.5
    // and so 45, 1 gives 96, and 2 gives 197 and so 101. NaN needs its own answer, because
    // converting it to an integer is undefined.
    for (const auto& [proportion, shown] : {std::pair{0.0f, 0},
                                            {0.05f, 0},
                                            {0.5f, 45},
                                            {1.0f, 96},
                                            {2.0f, 101},
                                            {std::numeric_limits<float>::quiet_NaN(), 0}})
        EXPECT_EQ(ShootLineManager::ShownPoints(101, proportion), shown) << proportion;
}

TEST(ShootLine, TheRendererShowsTheLeadingPartAndAMissingOneIsLogged) {
    const Ref<ShootLineManager> line = New<SceneObject>()->AddComponent<ShootLineManager>();
    {
        const ConsoleCapture console;
        line->SetShootLine(Vector3(0, 0, 0), Vector3(0, 0, 10), 0.2f);
        line->ShowShootLine();
        // Setting and showing each log the message once.
        EXPECT_EQ(console.Count("Missing shoot line's line renderer"), 2);
        EXPECT_FALSE(line->positions) << "nothing is stored without a renderer";
    }
    line->shootLineRenderer = line->sceneObject()->AddComponent<LineRenderer>();
    const Array<Vector3> points = line->SetShootLine(Vector3(0, 0, 0), Vector3(0, 0, 10), 0.2f);
    EXPECT_EQ(points.Length(), 101);
    EXPECT_FLOAT_EQ(line->shootLineRenderer->startWidth, 0.2f);
    // The call takes only a proportion, so it depends on the points from SetShootLine before it.
    // With 45 points shown, the last is index 44, and at 0.1 m a step it lies at z = 4.4.
    line->SetShootLineDataByProportion(0.5f);
    EXPECT_EQ(line->shootLineRenderer->positionCount(), 45);
    EXPECT_LT(Vector3::Distance(line->shootLineRenderer->GetPosition(44), Vector3(0, 0, 4.4f)), 1e-5f);
    line->HideShootLine();
    EXPECT_FALSE(line->shootLineRenderer->enabled());
}

}
}
