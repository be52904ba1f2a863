/*
 * Drives the manual attack and defence choices from opening to result, with hand-built FlatBuffers
 * records and real frames. The ChoicePanels fixture wires MatchUI, FightMenuManager and both
 * panels. MatchUI opens a choice and stops match time, the panel counts down or takes a press, and
 * the answer is read from EmulatorInput before MatchUI ends the choice and speeds play up again.
 * Waits are measured in unscaled time, as the time scale is 0 while a choice is open. Other tests
 * cover skill areas, display tables, screen geometry and the ghost runner. Singletons, prefab
 * caches and the time scale outlive a test, so they are reset around the tests.
 */
#include "../animation/athlete_records.h"
#include "app/binding/lua_table.h"
#include "foundation/language/language_converter.h"
#include "foundation/logging/glog.h"
#include "match/animation/players/action_buffer.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/host/emulator_input.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/wire.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/match_ui.h"
#include "match/hud/prefab_cache.h"
#include "match/manual/choice/manual_action_executor.h"
#include "match/manual/choice/manual_operate_button.h"
#include "match/manual/choice/manual_operate_dribble_view.h"
#include "match/manual/choice/manual_operate_panel.h"
#include "match/manual/choice/manual_operate_pass_view.h"
#include "match/manual/choice/manual_operation_processor.h"
#include "match/manual/choice/transparent_player.h"
#include "match/manual/gesture/hand.h"
#include "match/manual/gesture/instruction_hand.h"
#include "match/manual/gesture/shoot_line_manager.h"
#include "match/manual/gesture/shoot_panels.h"
#include "match/models/match_info_model.h"
#include "platform/engine/canvas/events/event_data.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/line_renderer.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"
#include "support/match_models.h"
#include "support/resources_content.h"
#include "support/uiworld_scripts.h"

#include <algorithm>
#include <cmath>

namespace qx {
namespace {

using CoreGame::UI::Views::FightMenuManager;
using CoreGame::UI::Views::MatchUI;
using Engine::SceneObject;
using Engine::Time;
using Testing::RunFrames;
using Testing::RunSeconds;

/// The athlete's action of that type, which `add` fills, as a record that starts at frame 0.
template <class Add>
Entity::Action Wrapped(flatbuffers::FlatBufferBuilder& builder, ::CoreGame::Entity::ActionType type, Add add) {
    ::CoreGame::Entity::AthleteActionBuilder inner(builder);
    inner.add_AthleteActionType(type);
    // `add` runs while the inner table is open, so it may set fields but not build anything.
    // Callers finish their choice table first, because FlatBuffers does not allow nested tables to
    // be built at once.
    add(inner);
    const auto wrapped = inner.Finish();
    const ::CoreGame::Entity::Vector2 origin(0, 0);
    // The start frame is made between the two tables: the inner one is finished by now and the
    // outer one is not yet open.
    const auto start = ::CoreGame::Entity::CreateFrame(builder, 0, &origin, &origin);
    ::CoreGame::Entity::ActionBuilder outer(builder);
    outer.add_ActionStartFrame(start);
    outer.add_AthleteAction(wrapped);
    return Entity::FinishRecord<Entity::Action>(builder, outer.Finish());
}

// `times` tells which choice of the match this is, and the two counts add up to 3: 1 goes in with
// 2, and 2 with 1. The tests pass 1 to get the long opening delay and 2 to get the short one.
Entity::Action AttackRecord(int times, bool shootEnabled) {
    flatbuffers::FlatBufferBuilder builder;
    const auto choice = ::CoreGame::Entity::CreateManualOperateAction(builder, shootEnabled, false, times, 3 - times, 3,
                                                                      0, 0, 0, 0, 0, 0, 0, -1);
    return Wrapped(builder, ::CoreGame::Entity::ActionType::ManualOperate,
                   [&](auto& inner) { inner.add_ManualOperateAction(choice); });
}

// The base probability is what varies between the tests: 0 for the time-out and 0.5 for the press.
Entity::Action DefenceRecord(float baseStealProbability) {
    flatbuffers::FlatBufferBuilder builder;
    const auto choice =
        ::CoreGame::Entity::CreateManualDefenseOperateAction(builder, true, true, true, baseStealProbability, 3);
    return Wrapped(builder, ::CoreGame::Entity::ActionType::ManualDefenseOperate,
                   [&](auto& inner) { inner.add_ManualDefenseOperateAction(choice); });
}

/// A match interface with both choice panels and a shoot button template, over a hub and a waiting simulation,
/// playing at twice the normal speed.
struct ChoicePanels : testing::Test {
    ChoicePanels() {
        // The processors live for the process; start from no choice.
        ManualOperationProcessor::GetInstance()->LastManualOperateType = ManualOperateType::Invalid;
        DataProvider::Reset();
        TimeLine::Destroy();
        EmulatorInput::GetInstance()->ClearManualOperateType();
        EmulatorInput::GetInstance()->ClearManualDefenseOperateType();
        hub = New<SceneObject>("GameHub")->AddComponent<GameHub>();
        const auto buttonTemplate = New<SceneObject>("ManualOperateButton");
        buttonTemplate->SetActive(false);
        buttonTemplate->AddComponent<ManualOperateButton>();
        PrefabCache::ManualOperateButtonPool = New<PrefabPool>(buttonTemplate);

        const auto root = New<SceneObject>("FightMenuManager");
        // The root stays inactive until the references below are set, so the components under it
        // do not come alive half wired.
        root->SetActive(false);
        ui = root->AddComponent<MatchUI>();
        menu = root->AddComponent<FightMenuManager>();
        ui->fightMenuManager = menu;
        menu->manualOperateContainerObject = New<SceneObject>("ManualOperate");
        menu->manualOperateContainerObject->transform()->SetParent(root->transform());
        const auto panelObject = New<SceneObject>("ManualOperatePanel");
        panelObject->transform()->SetParent(menu->manualOperateContainerObject->transform());
        panel = panelObject->AddComponent<ManualOperatePanel>();
        panel->shootView = panelObject->AddComponent<ManualOperateShootView>();
        panel->countdownObject = New<SceneObject>("Countdown");
        panel->countdownObject->transform()->SetParent(panelObject->transform());
        menu->manualOperateView = panel;
        const auto defenceObject = New<SceneObject>("ManualDefenseOperatePanel");
        // The defence panel is inactive in its own right, so activating the root does not show it;
        // that waits for a defence choice to open.
        defenceObject->SetActive(false);
        defenceObject->transform()->SetParent(root->transform());
        defence = defenceObject->AddComponent<ManualDefenseOperatePanel>();
        defence->fightMenuManager = menu;
        menu->manualDefenseOperateScript = defence;
        root->SetActive(true);
        RunFrames();
        // This is the speed that play has to return to after a choice. A value other than 1 tells
        // a restored scale from one that was merely set to normal.
        Time::timeScale(2);
    }
    ~ChoicePanels() override {
        // The objects are destroyed and a frame runs while the button pool still exists, so a
        // panel that is torn down with buttons out can still give them back. The process-wide
        // state is cleared after that, when no panel is left to write to it.
        Engine::EngineObject::Destroy(ui->sceneObject());
        Engine::EngineObject::Destroy(hub->sceneObject());
        RunFrames();
        PrefabCache::ManualOperateButtonPool = nullptr;
        ManualOperationProcessor::GetInstance()->CleanManualOperate();
        ManualOperationProcessor::GetInstance()->LastManualOperateType = ManualOperateType::Invalid;
        EmulatorInput::GetInstance()->ClearManualOperateType();
        EmulatorInput::GetInstance()->ClearManualDefenseOperateType();
        TimeLine::Destroy();
        DataProvider::Reset();
        Time::timeScale(1);
    }

    /// Runs frames until the condition holds, at most `seconds` of real time; the real time at which it held.
    float RealTimeWhen(const std::function<bool()>& condition, float seconds) {
        // The condition is tested before the first frame, so one that already holds costs no
        // frame, and once more at the end, where -1 means that it did not come true in time. It
        // can run twice on the same state and so must have no side effects. Scaled time would not
        // do here, as it stands still while a choice is open.
        const float start = Time::unscaledTime();
        while (!condition() && Time::unscaledTime() - start < seconds)
            RunFrames();
        return condition() ? Time::unscaledTime() : -1;
    }

    Ref<GameHub> hub;
    Ref<MatchUI> ui;
    Ref<FightMenuManager> menu;
    Ref<ManualOperatePanel> panel;
    Ref<ManualDefenseOperatePanel> defence;
};

// The first choice of a match shows its countdown 2.5 s after opening; the simulation chooses in the first frame
// past its 15 s, and play speeds up again to exactly the accelerated scale over 0.2 s.
TEST_F(ChoicePanels, AnIdleUserLetsTheSimulationChooseOnceTheCountdownRunsOut) {
    const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
    const float opened = Time::unscaledTime();
    // With 1 this is the first choice of the match, and the shot is disabled, as the test presses
    // nothing.
    ui->OnManualOperateStart(1, 1, AttackRecord(1, false), nullptr);
    EXPECT_EQ(Time::timeScale(), 0) << "the match stands while the choice is open";
    EXPECT_EQ(input->GetManualOperateType(), ManualOperateType::Invalid);
    EXPECT_TRUE(panel->sceneObject()->activeSelf());
    EXPECT_FALSE(panel->countdownObject->activeSelf());

    const float started = RealTimeWhen([&] { return panel->isStartCountdown; }, 5);
    // Frames last 1/30 s and the condition is looked at between them, so the delay can measure up
    // to one frame long. The 1e-4 covers float rounding.
    EXPECT_NEAR(started - opened, 2.5f, 1.0f / 30 + 1e-4f);
    EXPECT_TRUE(panel->countdownObject->activeSelf());
    EXPECT_FLOAT_EQ(panel->countdownEndTime, started + 15);

    // lastBefore brackets the time-out between two neighbouring frames: the earlier one may be at
    // the end time at most, and the one that chose must be past it. The 20 s limit ends the loop
    // if no choice comes.
    float lastBefore = Time::unscaledTime();
    while (input->GetManualOperateType() == ManualOperateType::Invalid && Time::unscaledTime() < started + 20) {
        lastBefore = Time::unscaledTime();
        RunFrames();
    }
    ASSERT_EQ(input->GetManualOperateType(), ManualOperateType::Auto);
    EXPECT_LE(lastBefore, panel->countdownEndTime) << "a frame at the end time itself does not run out";
    EXPECT_GT(Time::unscaledTime(), panel->countdownEndTime);
    EXPECT_FALSE(panel->sceneObject()->activeSelf());
    EXPECT_EQ(ManualOperationProcessor::GetInstance()->LastManualOperateType, ManualOperateType::Invalid)
        << "a time-out is no choice of the user's";
    EXPECT_EQ(Time::timeScale(), 0) << "the match stays stopped until the simulation is ahead again";

    ui->OnManualOperateEnd();
    // Three frames are 0.1 s, half of the 0.2 s ramp, so the scale lies between 0 and 2. Five more
    // make about 0.27 s, past the end of the ramp, where the scale must be exactly 2 and not just
    // close to it.
    RunFrames(3);
    EXPECT_GT(Time::timeScale(), 0);
    EXPECT_LT(Time::timeScale(), 2);
    RunFrames(5);
    EXPECT_EQ(Time::timeScale(), 2);
    EXPECT_FALSE(menu->manualOperateContainerObject->activeSelf());
}

// Later choices wait 0.5 s; the shoot button hands over Shoot once, and the countdown stops.
TEST_F(ChoicePanels, TheShootButtonHandsOverItsChoiceOnce) {
    const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
    // With 2 this is a later choice, which opens after the short delay. The shot is enabled and no
    // other view is wired, so exactly one button is expected.
    ui->OnManualOperateStart(1, 1, AttackRecord(2, true), nullptr);
    ASSERT_EQ(panel->ManualOperateButtonObjectList.Count(), 1);
    const Ref<ManualOperateObjInfo> info = panel->ManualOperateButtonObjectList[0];
    EXPECT_TRUE(info->isShoot);
    EXPECT_EQ(info->buttonId, 1);
    EXPECT_EQ(panel->CurrentButtonId, 2) << "the shoot view advances the ids";
    EXPECT_FALSE(info->obj->activeSelf()) << "buttons wait for the opening delay";
    const float opened = Time::unscaledTime();
    const float shown = RealTimeWhen([&] { return info->obj->activeSelf(); }, 3);
    EXPECT_NEAR(shown - opened, 0.5f, 1.0f / 30 + 1e-4f);

    const Ref<ManualOperateButton> button = info->obj->GetComponent<ManualOperateButton>();
    const auto tap = New<Engine::UI::PointerEventData>();
    // Down comes before click, as with a real finger. The down alone already sets the flag that
    // disables the hint's timer; the choice itself is made by the click.
    button->OnPointerDown(tap);
    EXPECT_TRUE(panel->DisableInstructionTimeCounter);
    button->OnPointerClick(tap);
    EXPECT_EQ(input->GetManualOperateType(), ManualOperateType::Shoot);
    EXPECT_EQ(ManualOperationProcessor::GetInstance()->LastManualOperateType, ManualOperateType::Shoot);
    EXPECT_FALSE(panel->isStartCountdown);
    EXPECT_EQ(panel->SelectedButtonId, 1);
    EXPECT_TRUE(info->obj->activeSelf()) << "the pressed button stays";

    // Emptying the stored choice makes a second hand-over visible: if the next click counted,
    // Shoot would be back.
    input->ClearManualOperateType();
    button->OnPointerClick(tap);
    EXPECT_EQ(input->GetManualOperateType(), ManualOperateType::Invalid) << "a second press is ignored";
    // 20 s is longer than the 15 s countdown, so a countdown that was still running would have
    // handed over Auto by now.
    RunSeconds(20);
    EXPECT_EQ(input->GetManualOperateType(), ManualOperateType::Invalid) << "and no time-out follows";
    ui->OnManualOperateEnd();
    // Ten frames are about 0.33 s, enough for the 0.2 s ramp to finish.
    RunFrames(10);
    EXPECT_EQ(Time::timeScale(), 2);
    EXPECT_EQ(panel->ManualOperateButtonObjectList.Count(), 0) << "the buttons went back to their pool";
}

// The options come 1.5 s after opening; without a press the simulation chooses 15 s later and 0.63 s after that.
TEST_F(ChoicePanels, TheDefenceChoiceTimesOutAfterItsDelays) {
    const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
    const float opened = Time::unscaledTime();
    ui->OnManualDefenseOperateStart(3, 3, DefenceRecord(0), nullptr, 14);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(input->GetManualDefenseOperateType(), ManualDefenseOperateType::Invalid);
    const float started = RealTimeWhen([&] { return defence->isStartCountdown; }, 3);
    EXPECT_NEAR(started - opened, 1.5f, 1.0f / 30 + 1e-4f);
    // The limit counts from the start of the countdown, when 15.63 s still lie ahead, so 20 s
    // leaves room.
    const float chosen =
        RealTimeWhen([&] { return input->GetManualDefenseOperateType() != ManualDefenseOperateType::Invalid; }, 20);
    EXPECT_EQ(input->GetManualDefenseOperateType(), ManualDefenseOperateType::Auto);
    // The waits add up to 17.13 s. Each of the three ends on a frame and can run over by up to
    // one, hence three frames of tolerance.
    EXPECT_NEAR(chosen - opened, 1.5f + 15 + 0.63f, 3.0f / 30);
    ui->OnManualDefenseOperateEnd();
    RunFrames(10);
    EXPECT_EQ(Time::timeScale(), 2);
    EXPECT_FALSE(defence->sceneObject()->activeSelf());
}

// A press disables every option at once and hands the choice over 0.63 s of real time later.
TEST_F(ChoicePanels, ADefencePressIsHandedOverOnceAfterItsEffect) {
    const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
    const auto steal = New<SceneObject>("Steal");
    steal->transform()->SetParent(defence->transform());
    // The buttons are attached after the fixture has run its first frame, but before the choice
    // opens. The panel is still inactive here and has to connect its clicks when it is opened.
    defence->ButtonSteal = steal->AddComponent<Engine::UI::Button>();
    const auto foul = New<SceneObject>("Foul");
    foul->transform()->SetParent(defence->transform());
    defence->ButtonFoul = foul->AddComponent<Engine::UI::Button>();
    ui->OnManualDefenseOperateStart(3, 3, DefenceRecord(0.5f), nullptr, 14);
    // RealTimeWhen gives -1 if the options did not come, and a press before that point would test
    // nothing, so the test stops here.
    ASSERT_GT(RealTimeWhen([&] { return defence->isStartCountdown; }, 3), 0);
    const float pressed = Time::unscaledTime();
    defence->ButtonSteal->onClick->Invoke();
    EXPECT_FALSE(defence->ButtonFoul->interactable()) << "no second option";
    EXPECT_FALSE(defence->isStartCountdown);
    EXPECT_EQ(input->GetManualDefenseOperateType(), ManualDefenseOperateType::Invalid) << "the press plays first";
    const float chosen =
        RealTimeWhen([&] { return input->GetManualDefenseOperateType() != ManualDefenseOperateType::Invalid; }, 2);
    EXPECT_EQ(input->GetManualDefenseOperateType(), ManualDefenseOperateType::Steal);
    EXPECT_NEAR(chosen - pressed, 0.63f, 2.0f / 30);
    // The Steal is removed so that a later Auto, or a second Steal, would show up during the 20 s.
    input->ClearManualDefenseOperateType();
    RunSeconds(20);
    EXPECT_EQ(input->GetManualDefenseOperateType(), ManualDefenseOperateType::Invalid) << "and no time-out follows";
}

// The tapping finger goes to the first button that the choice has: a skill pass, a dribble skill, then the shot.
TEST_F(ChoicePanels, TheHintTapsTheSkillPassThenTheDribbleThenTheShootButton) {
    const auto fingerTemplate = New<SceneObject>("FingerClick");
    fingerTemplate->AddComponent<FingerClick>();
    fingerTemplate->SetActive(false);
    PrefabCache::FingerClick = fingerTemplate;
    // The buttons differ in x, so the finger's position alone tells which one was picked.
    const auto buttonAt = [&](const char* name, float x) {
        const auto object = New<SceneObject>(name);
        object->transform()->SetParent(menu->manualOperateContainerObject->transform());
        object->transform()->position({x, 0, 0});
        return object->AddComponent<ManualOperateButton>();
    };
    const auto pass = panel->sceneObject()->AddComponent<ManualOperatePassView>();
    const auto dribble = panel->sceneObject()->AddComponent<ManualOperateDribbleView>();
    panel->passView = pass;
    panel->dribbleView = dribble;
    pass->buttonScript = buttonAt("SkillPass", 1);
    dribble->buttonScript = buttonAt("SkillDribble", 2);
    panel->shootView->buttonScript = buttonAt("Shoot", 3);
    struct Case {
        bool pass, dribble;
        float tapped;
    };
    // The shoot button is on offer in all three rounds, so the order decides: with pass and
    // dribble the finger goes to x 1, with the dribble alone to 2, and with neither to 3.
    for (const Case c : {Case{true, true, 1}, Case{false, true, 2}, Case{false, false, 3}}) {
        pass->hasPassButton = c.pass;
        dribble->hasDribbleButton = c.dribble;
        panel->shootView->hasShootButton = true;
        panel->ShowManualOperationInstruction();
        EXPECT_TRUE(panel->IsInInstruction);
        ASSERT_TRUE(panel->fingerClick);
        EXPECT_TRUE(panel->fingerClick->activeSelf()) << c.tapped;
        EXPECT_EQ(panel->fingerClick->transform()->position().x, c.tapped);
        // Ending the hint hides the finger but keeps the object, so the next round has to show it
        // again.
        panel->EndManualOperationInstruction();
        EXPECT_FALSE(panel->fingerClick->activeSelf());
    }
    // A chosen button that is hidden ends the hint at once.
    panel->shootView->buttonScript->sceneObject()->SetActive(false);
    panel->ShowManualOperationInstruction();
    EXPECT_FALSE(panel->IsInInstruction);
    EXPECT_FALSE(panel->fingerClick->activeSelf());
    // The cache is static, so without this later tests would still see the template.
    PrefabCache::FingerClick = nullptr;
}

// Showing the skill areas puts the pass view's own area away and clears the pass-target marks; hiding them gives
// the area back as it was. Lifting a finger off a button shows the hand's line again.
TEST_F(ChoicePanels, SkillZonesPutThePassAreaAwayAndGiveItBack) {
    const auto areaTemplate = New<SceneObject>("AdvicedSkillArea");
    areaTemplate->AddComponent<AdvicedSkillArea>();
    areaTemplate->SetActive(false);
    PrefabCache::AdvicedSkillAreaPool = New<PrefabPool>(areaTemplate);
    const auto pass = panel->sceneObject()->AddComponent<ManualOperatePassView>();
    panel->passView = pass;
    // A new object is active, so the first round has to remember true and show the area again. The
    // second round starts with the area switched off and has to remember false.
    pass->skillTargetArea = New<SceneObject>("SkillTargetArea");
    panel->OnSkillZoneButtonClicked(List<Engine::Rect>{Engine::Rect(0, 0, 4, 2), Engine::Rect(10, 0, 2, 2)});
    EXPECT_EQ(panel->skillZones.Count(), 2);
    EXPECT_TRUE(panel->isShowingSkillZones);
    EXPECT_FALSE(pass->skillTargetArea->activeSelf());
    EXPECT_TRUE(panel->shouldActiveSkillTargetArea);
    panel->HideSkillZones(nullptr);
    EXPECT_EQ(panel->skillZones.Count(), 0);
    EXPECT_FALSE(panel->isShowingSkillZones);
    EXPECT_TRUE(pass->skillTargetArea->activeSelf());

    pass->skillTargetArea->SetActive(false);
    panel->OnSkillZoneButtonClicked(List<Engine::Rect>{Engine::Rect(0, 0, 4, 2)});
    EXPECT_FALSE(panel->shouldActiveSkillTargetArea);
    panel->HideSkillZones(nullptr);
    EXPECT_FALSE(pass->skillTargetArea->activeSelf()) << "an area that was put away stays away";
    PrefabCache::AdvicedSkillAreaPool = nullptr;

    const auto hand = New<SceneObject>("InstructionHand")->AddComponent<InstructionHand>();
    hand->line = New<SceneObject>("Line")->AddComponent<ShootLineManager>();
    hand->line->shootLineRenderer = hand->line->sceneObject()->AddComponent<Engine::LineRenderer>();
    // The line starts out opaque. After the finger lifts, the alpha alone has changed, from 1 to
    // 0, so the fade-in keeps the red.
    hand->line->shootLineRenderer->startColor = Engine::Color(1, 0, 0, 1);
    menu->instructionHand = hand;
    const auto button = New<SceneObject>("Button")->AddComponent<ManualOperateButton>();
    // Ties the loose button to the panel, which is what lets the two pointer calls below reach the
    // panel and the hand.
    panel->SetManualOperateButtonEvent(button, ManualOperateType::Shoot, 1, 0);
    const auto finger = New<Engine::UI::PointerEventData>();
    button->OnPointerDown(finger);
    button->OnPointerUp(finger);
    EXPECT_FALSE(panel->IsInOperating);
    EXPECT_EQ(hand->line->shootLineRenderer->startColor, Engine::Color(1, 0, 0, 0)) << "the line fades in again";
}

// In a skill-zone training stage the areas' arrival opens the commentary page one real second later, at any speed,
// with its line, its sound and no typewriter; closing it marks the step done and puts the areas away.
TEST(SkillZoneTraining, TheAreasArrivalOpensTheCommentaryPageARealSecondLater) {
    // This test does not use the ChoicePanels fixture, so it sets and clears its own global state.
    // Twice the speed tells the clocks apart: a wait of one scaled second would be over after half
    // a real one.
    Time::timeScale(2);
    Testing::UseContent({{"bundled/Game/UI/Scene/PlayerGuide/CommentaryPage.prefab",
                          R"({"name": "CommentaryPage", "components": [{"type": "Engine.RectTransform"},
                              {"type": "LuaBehaviour", "InitLuaPath": "test.CommentaryPage"}]})"}});
    // The load must come after the content is in place. The ASSERT_TRUE further down stops the
    // test if no page was found.
    PrefabCache::CommentaryPage = PrefabCache::LoadRes(
        "Assets/QuarrixRes/Game/UI/Scene/PlayerGuide/CommentaryPage.prefab", TypeOf<SceneObject>());
    Testing::RunMatch(R"(
        description.baseInfo.isSkillZoneButtonTraining = 1
        package.loaded["emulator.Initializer"] = description
        build()
    )");
    // The script joins the arguments it was opened with into one string and keeps the close
    // callback. The test gets at both through require, which returns the same module table on each
    // call.
    Testing::PlaceScript("test.CommentaryPage", R"(
        local M = {}
        function M.InitView(self, showGuide, text, audio, close, noTypewriter)
            M.seen = tostring(showGuide) .. "|" .. text .. "|" .. audio .. "|" .. tostring(noTypewriter)
            M.close = close
        end
        return M)");
    // An existing behaviour table is kept. Otherwise this one looks keys up in the module itself,
    // so the page's functions can be found.
    Testing::RunUi("behaviour = behaviour or {getmt = function(m) return function(_, k) return m[k] end end}");
    ASSERT_TRUE(PrefabCache::CommentaryPage);
    const auto areaTemplate = New<SceneObject>("AdvicedSkillArea");
    areaTemplate->AddComponent<AdvicedSkillArea>();
    areaTemplate->SetActive(false);
    PrefabCache::AdvicedSkillAreaPool = New<PrefabPool>(areaTemplate);
    const auto hud = New<SceneObject>("FightMenuManager");
    // The panel needs the menu as a reference only, and on an inactive object the menu does not
    // start up.
    hud->SetActive(false);
    const Ref<ManualOperatePanel> panel = New<SceneObject>("ManualOperatePanel")->AddComponent<ManualOperatePanel>();
    panel->fightMenuManager = hud->AddComponent<FightMenuManager>();
    panel->IsShowingNearbySkillZone = true;
    panel->nearbySkillZoneDirection = Engine::Vector2(1, 0);
    const auto seen = [] {
        // tostring turns a field that is not set into the text "nil", so the result is a string in
        // either case and "nil" means that the page has not opened yet.
        return Testing::RunUi("return tostring(require('test.CommentaryPage').seen)").As<std::string>();
    };

    const float start = Time::unscaledTime();
    panel->OnSkillZoneButtonClicked(List<Engine::Rect>{Engine::Rect(0, 0, 4, 2)});
    EXPECT_EQ(panel->skillZones.Count(), 1);
    // Stops after 2 s of real time at the latest, so a page that does not open fails the check
    // below instead of hanging the test.
    while (seen() == "nil" && Time::unscaledTime() - start < 2)
        RunFrames();
    ASSERT_NE(seen(), "nil") << "the page opens";
    EXPECT_NEAR(Time::unscaledTime() - start, 1, 0.1f) << "one real second, at twice the speed";
    EXPECT_EQ(seen(), "false|" + LanguageConverter::GetLangValue("match_skillButtonZone_guide1") + "|core_2|true");
    EXPECT_EQ(panel->skillZones.Count(), 1) << "the areas stay while the page reads";

    // Calls the callback that the page was given, as its close button would. The areas were still
    // there just before, so it is this call that removes them and marks the step done.
    Testing::RunUi("require('test.CommentaryPage').close()");
    EXPECT_TRUE(CoreGame::UI::Models::MatchInfoModel::GetInstance()->IsSkillZoneButtonTrainingDone());
    EXPECT_EQ(panel->skillZones.Count(), 0);
    EXPECT_FALSE(panel->isShowingSkillZones);
    // No fixture cleans up here, so the caches, the objects and the speed are put back by hand.
    PrefabCache::AdvicedSkillAreaPool = nullptr;
    PrefabCache::CommentaryPage = nullptr;
    Engine::EngineObject::Destroy(panel->sceneObject());
    Engine::EngineObject::Destroy(hud);
    Time::timeScale(1);
}

// A pending record that carries a defence result shows the result over its athlete, in every frame until it plays;
// a fallback shows none.
TEST_F(ChoicePanels, APendingDefenceResultIsShownOverItsAthlete) {
    const auto cameraCtrl = New<SceneObject>("Camera")->AddComponent<CameraCtrl>();
    cameraCtrl->camera = cameraCtrl->sceneObject()->AddComponent<Engine::Camera>();
    const auto comment = New<SceneObject>("Comment")->AddComponent<SelectionComment>();
    comment->commentText = New<SceneObject>("Text")->AddComponent<Engine::UI::Text>();
    defence->SelectionCommentScript = comment;
    for (const auto result : {Entity::ManualDefenseResult::Fallback, Entity::ManualDefenseResult::Success}) {
        // The comment is shared by both rounds, so it is blanked to keep one result from passing
        // for the next.
        comment->commentText->text("");
        ConcurrentQueue<Entity::Action> queue;
        // The record starts at frame 100 and is therefore still waiting when the executor updates,
        // which is when its result is shown.
        queue.Enqueue(Testing::MakeAction({.start = 100, .defenseResult = result}));
        const auto executor = New<ManualActionExecutor>(3, nullptr, nullptr, New<ActionBuffer>(queue));
        executor->UpdateFunction();
        const std::string shown =
            result == Entity::ManualDefenseResult::Fallback ? "" : ManualDefenseOperateConfig::GetCommentText(result);
        EXPECT_EQ(comment->commentText->text(), shown) << static_cast<int>(result);
        // Blanked again so that the second update has to write the text anew; otherwise the text
        // left by the first would hide a result shown just once.
        comment->commentText->text("");
        executor->UpdateFunction();
        EXPECT_EQ(comment->commentText->text(), shown) << "again while the record waits";
    }
}

TEST_F(ChoicePanels, LeavingTheMatchWithAChoiceOpenGivesTheTimeScaleBack) {
    ui->OnManualOperateStart(1, 1, AttackRecord(2, false), nullptr);
    RunFrames(3);
    EXPECT_EQ(Time::timeScale(), 0);
    // The interface goes without OnManualOperateEnd being called. The scale still has to return to
    // 2, the speed before the choice; left at 0, everything that follows on scaled time would
    // stand still.
    Engine::EngineObject::Destroy(ui->sceneObject());
    RunFrames();
    EXPECT_EQ(Time::timeScale(), 2);
}

TEST(ChoiceTables, DefenceChancesAndPresses) {
    const auto shown = [](float base) {
        std::array<int, 4> percents{};
        const std::array<float, 4> chances = ManualDefenseOperatePanel::OptionChances(base);
        for (size_t i = 0; i < 4; ++i)
            percents[i] = ManualDefenseOperatePanel::ShownPercent(chances[i]);
        return percents;
    };
    EXPECT_EQ(shown(0), (std::array<int, 4>{10, 20, 47, 99}));
    // Against base 0, the first option gains 50 points and the third 41, while the second rises to
    // 99, where the fourth already was. None is shown as 100.
    EXPECT_EQ(shown(0.5f), (std::array<int, 4>{60, 99, 88, 99}));
    // 0.125 is exact in binary, so 12.5 is a true half and goes down to 12, where rounding halves
    // up would give 13. For 13.5 the even neighbour is 14.
    EXPECT_EQ(ManualDefenseOperatePanel::ShownPercent(0.125f), 12) << "an exact half goes to the even neighbour";
    EXPECT_EQ(ManualDefenseOperatePanel::ShownPercent(0.135f), 14);
    const Ref<SceneObject> object = New<SceneObject>("ManualDefenseOperatePanel");
    const Ref<ManualDefenseOperatePanel> panel = object->AddComponent<ManualDefenseOperatePanel>();
    EXPECT_EQ(panel->GetAnimName(Entity::ThreatLevel::A), "ButtonEffectGreen");
    EXPECT_EQ(panel->GetAnimName(Entity::ThreatLevel::Invalid), "ButtonEffectWhite");

    // The values sit on both sides of each limit. A shot is good at 8 and ok from 1 to 7, a save
    // is good at 16 and ok from 1 to 15, and 0 is bad for both.
    for (const auto& [difference, key] : std::vector<std::pair<int, std::string>>{
             {8, "comment_good_shoot"}, {7, "comment_ok_shoot"}, {1, "comment_ok_shoot"}, {0, "comment_bad_shoot"}})
        EXPECT_EQ(PlayerShootPanelView::CommentFor(difference).first, key) << difference;
    for (const auto& [difference, key] : std::vector<std::pair<int, std::string>>{
             {16, "comment_good_save"}, {15, "comment_ok_save"}, {1, "comment_ok_save"}, {0, "comment_bad_save"}})
        EXPECT_EQ(SaveOperationPanelView::CommentFor(difference).first, key) << difference;
}

TEST(ChoiceTables, ScreenGeometryAndSkillAreas) {
    // The angle grows the opposite way to the usual mathematical one: a target along positive x
    // gives 0, along positive y -90 and along negative y 90.
    EXPECT_NEAR(ManualOperatePanel::GetArrowAngle({0, 0, 0}, {5, 0}), 0, 1e-4f);
    EXPECT_NEAR(ManualOperatePanel::GetArrowAngle({0, 0, 0}, {0, 5}), -90, 1e-4f);
    EXPECT_NEAR(ManualOperatePanel::GetArrowAngle({0, 0, 0}, {0, -5}), 90, 1e-4f);
    // A quarter turn takes the x axis onto the z axis, so x 1 and z 0 become x 0 and z 1. The
    // height y takes no part and stays 2.
    const Engine::Vector3 turned = ManualOperatePanel::RotateXZ({1, 2, 0}, 90);
    EXPECT_NEAR(turned.x, 0, 1e-6f);
    EXPECT_NEAR(turned.z, 1, 1e-6f);
    EXPECT_EQ(turned.y, 2);

    // Rows before columns; two halves of one rectangle merge, a repeat goes, the north side mirrors.
    const List<Engine::Rect> south = ManualOperateButton::RegionRects({0, 10, 5, 20, 5, 10, 10, 20, 0, 10, 5, 20}, 1);
    // Four numbers make an area: row and column of one corner, then of the other. Rows 0 to 5 and
    // 5 to 10 share columns 10 to 20 and join into one rectangle; columns become x and rows y,
    // which gives x 10, y 0, width 10 and height 10.
    ASSERT_EQ(south.Count(), 1);
    EXPECT_EQ(south[0], Engine::Rect(10, 0, 10, 10));
    // Side -1 mirrors both axes: columns 10 to 20 become x -20 to -10 and rows 0 to 5 become y -5
    // to 0. The corner is therefore (-20, -5), and the size stays positive.
    const List<Engine::Rect> north = ManualOperateButton::RegionRects({0, 10, 5, 20}, -1);
    ASSERT_EQ(north.Count(), 1);
    EXPECT_EQ(north[0], Engine::Rect(-20, -5, 10, 5));
}

// A skill without usable areas has none, and says why on the console as a warning, as the engine's warnings do, also
// where the client's own log does not reach the console.
TEST(ChoiceTables, ASkillWithoutUsableAreasWarnsOnTheConsole) {
    // The setting holds for the whole process, so the old value is kept and put back at the end.
    const bool logToConsole = GLog::IsLogToConsoleEnabled();
    GLog::SetLogToConsoleEnabled(false);
    // Each entry breaks one condition: no region, three numbers where an area takes four, a base
    // skill that is not in the table, and a base skill without a region. The case "missing" has no
    // entry at all.
    const Ref<Vesper::LuaTable> skills = Testing::UiTable(R"({
        plain = {},
        short = {region = {1, 2, 3}},
        orphan = {region = {0, 10, 5, 20}, skillBaseID = "gone"},
        bare = {region = {0, 10, 5, 20}, skillBaseID = "plain"},
    })");
    const std::pair<const char*, const char*> cases[] = {
        {"missing", "Skill missing not found in Skills"},
        {"plain", "Skill plain has no field 'region' in Skills"},
        {"short", "Skill short has region length of 3"},
        {"orphan", "Base Skill gone not found in Skills"},
        {"bare", "Base Skill plain has no field 'region' in Skills"},
    };
    for (const auto& [skill, warning] : cases) {
        // A new capture per round keeps the messages of earlier skills out of this count.
        const Testing::ConsoleCapture console;
        const List<Engine::Rect> regions = ManualOperateButton::GetSkillRegions(skills, skill);
        // "orphan" and "bare" have four usable numbers of their own and still get their areas;
        // their warning is about the base skill.
        EXPECT_EQ(bool(regions), std::string_view(skill) == "orphan" || std::string_view(skill) == "bare") << skill;
        const std::vector<std::string> messages = console.Messages();
        EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                                [&](const std::string& line) { return line.find(warning) != std::string::npos; }),
                  1)
            << skill << ": " << testing::PrintToString(messages);
    }
    GLog::SetLogToConsoleEnabled(logToConsole);
}

TEST(GhostRunner, APassRunShowsBeyondTwoMetresAndRunsOnRealTime) {
    const auto runner = New<SceneObject>("Ghost")->AddComponent<TransparentPlayer>();
    // The runner starts hidden, so a Show that turns down a short pass leaves it that way.
    runner->sceneObject()->SetActive(false);
    runner->Show({0, 0, 0}, {1.9f, 0, 0}, true, nullptr);
    EXPECT_FALSE(runner->sceneObject()->activeSelf());
    int laps = 0;
    runner->Show({0, 0, 0}, {2.1f, 0, 0}, true, TransparentPlayer::ReachEndCallback([&] { ++laps; }));
    EXPECT_TRUE(runner->sceneObject()->activeSelf());
    // With the scale at 0, any movement from here on must come from real time.
    Time::timeScale(0);
    RunFrames(3);
    EXPECT_NEAR(runner->transform()->position().x, 3 * 7.0f / 30, 1e-4f) << "7 m a second of real time";
    // 13 frames at 7/30 m each make about 3.03 m. The 2.1 m path ends after about 9 frames and a
    // second lap would take about 18, so the callback has run exactly once.
    RunFrames(10);
    EXPECT_EQ(laps, 1) << "a complete run wraps back to the start";
    Time::timeScale(1);

    // Start and end are the same, so the run has no length and no direction. The comparison below
    // would also fail if the position had become NaN.
    runner->Show({0, 0, 0}, {0, 0, 0}, false, nullptr);
    RunFrames(3);
    EXPECT_EQ(runner->transform()->position(), Engine::Vector3(0, 0, 0)) << "a dribble to its own start stays";
    Engine::EngineObject::Destroy(runner->sceneObject());
    RunFrames();
}

}
}
