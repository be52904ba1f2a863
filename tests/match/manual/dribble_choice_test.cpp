/*
 * Plays the dribble half of a manual choice by sending pointer events to the dribble view, then
 * reads the outcome from the emulator input, the panel's operating flag and threat level, and the
 * scene objects. Every test builds its own DribblePitch, which opens the choice first and attaches
 * the joystick and cancel views afterwards. The emulator input is a shared instance, so the tests
 * that check the handed type clear it before they press. Tests that depend on time step the engine
 * by seconds or frames.
 */
#include "choice_pitch.h"
#include "match/animation/players/player_action_executor.h"
#include "match/hud/fight_menu_manager.h"
#include "match/manual/choice/dribble_joystick.h"
#include "match/manual/choice/transparent_player.h"
#include "match/manual/gesture/hand.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/frame/time.h"
#include "support/frames.h"
#include "support/match_models.h"
#include "support/testing.h"
#include "ui/toolkit/images/quarrix_image.h"

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using Level = ManualOperateConfig::FacedThreatLevel;

/// The pitch with a joystick and a cancel area covering the screen's bottom left 100 pixels.
struct DribblePitch : PassPitch {
    Ref<DribbleJoystickView> joystick = New<SceneObject>("Joystick")->AddComponent<DribbleJoystickView>();
    Ref<CancelDribbleView> cancel = New<SceneObject>("Cancel")->AddComponent<CancelDribbleView>();

    // The athlete keyed 3 at x = 10 matches the onfieldId 3 and target {10, 0} in the action that
    // each test passes. The base is constructed before the joystick and cancel members, and the
    // dribble view learns of both only in this body, after Open.
    explicit DribblePitch(const Entity::ManualOperateAction& action) : PassPitch({{3, {10, 0, 0}}}) {
        Open(action);
        cancel->rectTransform = cancel->sceneObject()->AddComponent<RectTransform>();
        // Size 100 around position 50 spans 0 to 100 on both axes, so a release at (50, 50) falls
        // inside and the presses at (600, 400) fall far outside.
        cancel->rectTransform->sizeDelta(Vector2(100, 100));
        cancel->rectTransform->position(Vector3(50, 50, 0));
        dribble->dribbleJoystickView = joystick;
        dribble->cancelDribbleView = cancel;
    }

    // Each call makes a new event with only its position set, so a press and its release share
    // nothing through the event; whatever links them is held by the views.
    Ref<UI::PointerEventData> At(Vector2 screen) const {
        const auto event = New<UI::PointerEventData>();
        event->position = screen;
        return event;
    }
    // The aim is a world position: the ground lies in x and z, and the indicator floats at y =
    // 0.02, which the expected vectors must include.
    Vector3 Aim() const { return dribble->DribbleSelectorScript()->targetDirectionIndicator->position(); }
};

TEST(DribbleChoice, TheJoystickAimsAndItsReleaseHandsTheDribbleOver) {
    // The last argument is the simulation's direction. Its second component runs along world z, so
    // {0, 5} is expected as the aim (0, 0.02, 5) after the press.
    DribblePitch pitch(MakeChoice({3}, {{.onfieldId = 3, .target = {10, 0}}}, {0, 5}));
    const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
    // A type left in the shared instance by an earlier test could otherwise pass for this test's
    // result.
    input->ClearManualOperateType();

    // The press aims along the simulation's own direction, straight up the pitch.
    pitch.dribble->OnJoystickPointerDown(pitch.At({600, 400}));
    EXPECT_TRUE(pitch.panel->IsInOperating);
    EXPECT_LT(Vector3::Distance(pitch.Aim(), {0, 0.02f, 5}), 1e-4f);
    EXPECT_EQ(pitch.panel->FacedThreatLevel, Level::A) << "nobody defends";

    // Aiming across to +x turns the ring a quarter to the right.
    pitch.dribble->UpdateDribbleSelector(Vector3(8, 0, 0), false);
    EXPECT_LT(Vector3::Distance(pitch.Aim(), {5, 0.02f, 0}), 1e-4f);
    pitch.dribble->OnJoystickPointerUp(pitch.At({600, 400}));
    EXPECT_EQ(input->GetManualOperateType(), ManualOperateType::CustomDribble);
    const Vector2 handed = input->GetManualDribbleDirection();
    EXPECT_NEAR(handed.x, 5, 1e-4f) << "the offset to the aim, not a unit vector";
    EXPECT_NEAR(handed.y, 0, 1e-4f);
    EXPECT_FALSE(pitch.panel->IsInOperating);
    EXPECT_EQ(pitch.panel->SelectedManualOperateType, ManualOperateType::CustomDribble);

    // A release with no press in progress is ignored.
    input->ClearManualOperateType();
    pitch.dribble->OnJoystickPointerUp(pitch.At({600, 400}));
    EXPECT_EQ(input->GetManualOperateType(), ManualOperateType::Invalid);
}

TEST(DribbleChoice, ReleasingOverTheCancelAreaLeavesTheChoiceOpen) {
    DribblePitch pitch(MakeChoice({3}, {{.onfieldId = 3, .target = {10, 0}}}));
    const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
    input->ClearManualOperateType();
    pitch.dribble->OnJoystickPointerDown(pitch.At({600, 400}));
    EXPECT_TRUE(pitch.cancel->IsSelected(pitch.At({50, 50})));
    EXPECT_FALSE(pitch.cancel->IsSelected(pitch.At({150, 50})));
    // The press was the same as in the second round below, so the position of the release alone
    // decides between cancelling and handing over.
    pitch.dribble->OnJoystickPointerUp(pitch.At({50, 50}));
    EXPECT_EQ(input->GetManualOperateType(), ManualOperateType::Invalid);
    EXPECT_FALSE(pitch.panel->IsInOperating) << "the pass view's failure step ends the operation";

    // The choice is still open: a second press and release hand the dribble over.
    pitch.dribble->OnJoystickPointerDown(pitch.At({600, 400}));
    pitch.dribble->OnJoystickPointerUp(pitch.At({600, 400}));
    EXPECT_EQ(input->GetManualOperateType(), ManualOperateType::CustomDribble);
}

TEST(DribbleChoice, ASkillDribbleIsLevelAAndGreen) {
    DribblePitch pitch(MakeChoice({3}, {{.onfieldId = 3, .target = {10, 0}}}));
    const Ref<UI::QuarrixImage> ring = New<SceneObject>("Ring")->AddComponent<UI::QuarrixImage>();
    pitch.dribble->DribbleSelectorScript()->defaultWithBallCircleImage = ring;
    // Starting from C makes sure that the A below comes from the update and is not a value left on
    // the panel.
    pitch.panel->FacedThreatLevel = Level::C;
    pitch.dribble->UpdateDribbleSelector(Vector3(0, 0, 8), true);
    EXPECT_EQ(pitch.panel->FacedThreatLevel, Level::A);
    EXPECT_EQ(ring->color(), Color(0.6f, 1, 0.29f, 1));
}

TEST(DribbleChoice, TheKnobStaysInItsCircle) {
    DribblePitch pitch(MakeChoice({3}, {{.onfieldId = 3, .target = {10, 0}}}));
    pitch.joystick->rect = pitch.joystick->sceneObject()->AddComponent<RectTransform>();
    pitch.joystick->joystickPoint = New<SceneObject>("Knob")->AddComponent<RectTransform>();
    // The press and the joystick's rect both sit at the origin, so the drag positions below can be
    // read directly as offsets of the knob.
    pitch.joystick->OnPointerDown(pitch.At({0, 0}));
    EXPECT_TRUE(pitch.joystick->joystickPoint->sceneObject()->activeSelf());
    // The drag is 500 long and is cut to the radius of 165 along its own direction: x = 300 x 165
    // / 500 = 99, and y would be 132.
    pitch.joystick->OnDrag(pitch.At({300, 400}));
    EXPECT_NEAR(pitch.joystick->joystickPoint->anchoredPosition().magnitude(), 165, 1e-3f);
    EXPECT_NEAR(pitch.joystick->joystickPoint->anchoredPosition().x, 99, 1e-3f);
    // At length 50 the drag lies within the radius and moves the knob unchanged.
    pitch.joystick->OnDrag(pitch.At({30, 40}));
    EXPECT_EQ(pitch.joystick->joystickPoint->anchoredPosition(), Vector2(30, 40));
    // Besides hiding the knob, the release puts it back in the middle, so the next press does not
    // show it at the old offset.
    pitch.joystick->OnPointerUp(pitch.At({30, 40}));
    EXPECT_FALSE(pitch.joystick->joystickPoint->sceneObject()->activeSelf());
    EXPECT_EQ(pitch.joystick->joystickPoint->anchoredPosition(), Vector2::zero());
}

TEST(DribbleChoice, TheDemonstrationRepeatsEveryTwoAndAHalfSecondsAndEndsWithThePressOrTheChoice) {
    DribblePitch pitch(MakeChoice({3}, {{.onfieldId = 3, .target = {10, 0}}}));
    const Ref<SceneObject> handObject = New<SceneObject>("Thumb");
    handObject->AddComponent<RectTransform>();
    pitch.dribble->instructionHand = handObject->AddComponent<HandTip>();
    const Ref<Hand> hand = New<SceneObject>("Hand")->AddComponent<Hand>();
    // Both images are needed because the press is shown through their alpha, which is read below
    // from the lower one.
    hand->upHand = New<SceneObject>("Up")->AddComponent<UI::QuarrixImage>();
    hand->downHand = New<SceneObject>("Down")->AddComponent<UI::QuarrixImage>();
    pitch.dribble->instructionHand->hand = hand;
    EXPECT_FLOAT_EQ(pitch.dribble->InstructionCycleTime(), 2.5f);

    pitch.dribble->StartDribbleInstruction(Vector2::zero());
    EXPECT_TRUE(pitch.dribble->isInInstruction);
    // The aim is straight at the goal the user attacks or away from it, so the hand goes straight up or down.
    const float travel = Vector2::Distance(pitch.dribble->handStartPosition, pitch.dribble->handEndPosition);
    EXPECT_NEAR(travel, 150, 1e-3f);
    // Half of the 2.5 s cycle is also the middle of the travel, so the hand should be 75 of the
    // 150 units from its start. The tolerance of 6 allows for time moving in whole frames.
    RunSeconds(1.25);
    const Vector2 halfway = TryCast<RectTransform>(handObject->transform())->anchoredPosition();
    EXPECT_NEAR(Vector2::Distance(halfway, pitch.dribble->handStartPosition), 75, 6) << "half way through the travel";
    EXPECT_NEAR(hand->downHand->color().a, 1, 1e-4f) << "pressed while it travels";
    // This brings the total to 3.75 s, which is one full cycle of 2.5 s and again 1.25 s into the
    // next.
    RunSeconds(2.5);
    EXPECT_NEAR(Vector2::Distance(TryCast<RectTransform>(handObject->transform())->anchoredPosition(),
                                  pitch.dribble->handStartPosition),
                75, 6)
        << "the same point of the next cycle";

    pitch.dribble->OnJoystickPointerDown(pitch.At({600, 400}));
    EXPECT_FALSE(pitch.dribble->isInInstruction);
    EXPECT_FALSE(handObject->activeSelf());

    // A cleared choice leaves no demonstration to drive its gone joystick.
    pitch.dribble->StartDribbleInstruction(Vector2::zero());
    pitch.dribble->ClearManualDribbleView();
    EXPECT_FALSE(pitch.dribble->isInInstruction);
    // These frames run the updates that follow the clearing, when a demonstration still going
    // would reach for the joystick.
    RunFrames(2);
}

// A pass under way puts the joystick away; a failed one brings it back, and a successful one leaves it away. The
// hand's own pass does not touch it.
TEST(DribbleChoice, ThePassSelectorPutsTheJoystickAwayUntilThePassFails) {
    DribblePitch pitch(MakeChoice({3}, {{.onfieldId = 3, .target = {10, 0}}}));
    RunMatch("build()");
    pitch.hub->RegisterPlayer(0, pitch.hub->GetPlayerTransform(0), nullptr,
                              New<SceneObject>("Executor")->AddComponent<PlayerActionExecutor>());
    const Ref<SceneObject> stick = pitch.joystick->sceneObject();
    const Ref<SceneObject> ball = New<SceneObject>("FlyBall");
    pitch.dribble->DribbleSelectorScript()->flyBallObj = ball;
    const struct {
        bool inInstruction;
        // Empty means that the button is not released in this case, so the state right after the
        // press is what gets checked.
        std::optional<bool> successful;
        bool shown;
    } cases[] = {
        {false, std::nullopt, false}, // pressed
        {false, false, true},         // failed: back again
        {false, true, false},         // handed over: stays away
        {true, std::nullopt, true},   // the hand's demonstration leaves it
    };
    for (const auto& c : cases) {
        // An earlier case may have left the joystick hidden, as the first one does, so each case
        // starts with it shown.
        stick->SetActive(true);
        pitch.panel->IsInInstruction = c.inInstruction;
        pitch.dribble->OnPassSelectorButtonDown();
        // The flying ball follows the button alone: it appears on each press, even during the
        // hand's demonstration, and goes on each release, whether the pass failed or not. Only the
        // joystick depends on the outcome.
        EXPECT_TRUE(ball->activeSelf());
        if (c.successful) {
            pitch.dribble->OnPassSelectorButtonUp(*c.successful);
            EXPECT_FALSE(ball->activeSelf());
        }
        EXPECT_EQ(stick->activeSelf(), c.shown) << c.inInstruction << " " << c.successful.value_or(-1);
    }
}

// The panel's instruction shows the ghost from the athlete on the ball, with the ring's line and footprints.
TEST(DribbleChoice, TheInstructionObjectsShowTheGhostFromTheAthlete) {
    DribblePitch pitch(MakeChoice({3}, {{.onfieldId = 3, .target = {10, 0}}}));
    const Ref<TransparentPlayer> ghost = New<SceneObject>("Ghost")->AddComponent<TransparentPlayer>();
    // The ghost and the line both start hidden, so finding them active later proves that enabling
    // did it.
    ghost->sceneObject()->SetActive(false);
    pitch.dribble->fightMenuManager = New<SceneObject>("Hud")->AddComponent<CoreGame::UI::Views::FightMenuManager>();
    // The ghost is reached through the HUD manager and the line through the selector ring, so both
    // links must be in place before the objects are enabled.
    pitch.dribble->fightMenuManager->dribblePlayerScript = ghost;
    const Ref<DribbleTargetSelector> ring = pitch.dribble->DribbleSelectorScript();
    ring->line = New<SceneObject>("Line");
    ring->line->SetActive(false);
    pitch.dribble->EnableDribbleInstructionObjects();
    EXPECT_TRUE(ring->line->activeSelf());
    EXPECT_TRUE(ghost->sceneObject()->activeSelf());
    pitch.dribble->DisableDribbleInstructionObjects();
    EXPECT_FALSE(ring->line->activeSelf());
    EXPECT_FALSE(ghost->sceneObject()->activeSelf());
}

}
}
