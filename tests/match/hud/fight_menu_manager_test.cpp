/*
 * Drives the match HUD's root manager, its message box and its challenge-failed popup frame by
 * frame, and reads back labels and active flags. HudRoot builds a small panel tree under one
 * object; a test then sets a stage, forces the time line to a clock second, runs frames and reads
 * the clock label. One clock second is half a match minute, which gives the expected readings.
 * Time line, time scale and script globals outlive a single panel, so tests set what they depend
 * on before they measure.
 */
#include "match/host/bridge/core_game_controller.h"
#include "match/host/clock/time_line.h"
#include "match/host/records/wire.h"
#include "match/hud/challenge_fail_pop_view.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_panel_fixture.h"
#include "match/hud/match_message_panel.h"
#include "match/hud/menu/formation_panel_view.h"
#include "match/hud/menu/note_panel_view.h"
#include "match/hud/pass_target_views.h"
#include "match/hud/prefab_cache.h"
#include "match/hud/score/score_bar_goal.h"
#include "match/hud/score/team_score_view.h"
#include "match/models/match_info_model.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/system/preferences.h"
#include "support/frames.h"
#include "support/match_worker.h"
#include "support/uiworld_scripts.h"
#include "ui/toolkit/images/quarrix_image.h"
#include "ui/toolkit/text/quarrix_text.h"
#include "ui/toolkit/widgets/quarrix_button.h"

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using CoreGame::UI::Models::MatchInfoModel;
using CoreGame::UI::Views::ChallengeFailPopView;
using CoreGame::UI::Views::FightMenuManager;
using CoreGame::UI::Views::FormationPanelView;
using CoreGame::UI::Views::MatchMessagePanel;
using CoreGame::UI::Views::NotePanelView;
using CoreGame::UI::Views::PlayerName;
using CoreGame::UI::Views::ScoreBarGoal;
using CoreGame::UI::Views::TeamScoreView;
using Panel = MatchConstants::CurrentUIPanel;

// The RectTransform goes on before the transform is parented, so the child hangs in the tree by
// its canvas transform; FailPopup relies on this when it casts the transform of its glow. The flag
// set last is the child's own and says nothing about an inactive parent.
Ref<SceneObject> Child(const Ref<SceneObject>& parent, const std::string& name, bool active = true) {
    const Ref<SceneObject> child = New<SceneObject>(name);
    child->AddComponent<RectTransform>();
    child->transform()->SetParent(parent->transform(), false);
    child->SetActive(active);
    return child;
}

template <class T>
Ref<T> ChildWith(const Ref<SceneObject>& parent, const std::string& name, bool active = true) {
    return Child(parent, name, active)->AddComponent<T>();
}

/// The interface's root with a score panel and bare panel objects, over the sample's described match.
struct HudRoot : Testing::HudPanels {
    // The object stays off until every field is filled, so a component that starts with it finds
    // its references in place. The frames at the end take the manager through its first updates
    // before a test begins.
    HudRoot() {
        object = New<SceneObject>("FightMenu");
        object->AddComponent<RectTransform>();
        object->SetActive(false);
        root = object->AddComponent<FightMenuManager>();
        root->teamScoreObject = Child(object, "TeamScore");
        score = root->teamScoreObject->AddComponent<TeamScoreView>();
        score->time = ChildWith<UI::Text>(root->teamScoreObject, "Time");
        score->addTimeBar = Child(root->teamScoreObject, "AddTimeBar", false);
        score->addTime = ChildWith<UI::Text>(score->addTimeBar, "AddTime");
        root->ballOwnerInfo = ChildWith<PlayerName>(object, "BallOwner");
        root->note = ChildWith<NotePanelView>(object, "Note");
        root->note->tacticsBox = Child(root->note->sceneObject(), "TacticsBox", false);
        root->formationPanel = ChildWith<FormationPanelView>(object, "Formation", false);
        // Bare inactive objects are enough, as the tests look only at their active flags. The
        // pairs hold pointers to members, so one loop both creates each object and stores it in
        // the manager's field.
        for (auto [field, name] : {std::pair{&FightMenuManager::skipButtonObject, "Skip"},
                                   std::pair{&FightMenuManager::settlementSystemObject, "Settlement"},
                                   std::pair{&FightMenuManager::questConditions, "Quests"},
                                   std::pair{&FightMenuManager::shootFloatPanelObj, "Float"}})
            (*root).*field = Child(object, name, false);
        object->SetActive(true);
        RunFrames();
    }
    // Frames after Destroy let the engine finish removing the tree before another test builds its
    // own root.
    ~HudRoot() override {
        EngineObject::Destroy(object);
        RunFrames();
    }

    std::string ClockText() const { return score->time->text(); }

    Ref<SceneObject> object;
    Ref<FightMenuManager> root;
    Ref<TeamScoreView> score;
};

// A clock second is 30 match seconds. 1.95 gives 58.5, rounded up to 59; 1.98 gives 59.4, rounded
// up to 60 and carried into 01 : 00; 2.01 gives 60.3, so 61 match seconds. Rounding has to come
// before the split into minutes and seconds, or 1.98 would read 00 : 60.
TEST(HudRootClockText, MatchMinutesAndSecondsFromClockSeconds) {
    const auto root = New<SceneObject>("FightMenu")->AddComponent<FightMenuManager>();
    // Seconds round up, and a remainder above 59 fills its minute: the seconds never read 60.
    const std::pair<float, const char*> clock[] = {
        {0, "00 : 00"},       {0.5f, "00 : 15"},    {180, "90 : 00"},     {240, "120 : 00"},
        {14, "07 : 00"},      {0.01f, "00 : 01"},   {1.95f, "00 : 59"},   {1.98f, "01 : 00"},
        {179.98f, "90 : 00"}, {121.99f, "61 : 00"}, {131.97f, "66 : 00"}, {2.01f, "01 : 01"},
    };
    for (const auto& [time, text] : clock)
        EXPECT_EQ(root->FormatTime(time), text) << time;
    // The panel form drops the seconds instead of rounding up: 94.1 is 47.05 minutes and reads
    // 47'. Minutes are padded to two digits but may grow to three, as 240 gives 120'.
    const std::pair<float, const char*> panel[] = {{14, "07'"}, {90, "45'"}, {94.1f, "47'"}, {0, "00'"}, {240, "120'"}};
    for (const auto& [time, text] : panel)
        EXPECT_EQ(root->FormatTimeForPanel(time), text) << time;
    EngineObject::Destroy(root->sceneObject());
    RunFrames();
}

TEST_F(HudRoot, TheClockStandsAtZeroUntilAStageThenHoldsAtItsEndWhileAddedTimeIsPlayed) {
    TimeLine::GetInstance()->SetTimeByForce(30);
    RunFrames();
    EXPECT_EQ(ClockText(), "00 : 00") << "no stage yet";

    // The stage sets the clock's upper end: 90 clock seconds, or 45 : 00, for the first half. The
    // stoppage time is in clock seconds too, so 4 becomes the 02 : 00 expected in the added-time
    // label.
    root->matchStage = Entity::MatchStage::FirstHalf;
    root->stoppageTime = 4;
    TimeLine::GetInstance()->SetTimeByForce(89.5f);
    RunFrames();
    EXPECT_EQ(ClockText(), "44 : 45");
    EXPECT_FALSE(score->addTimeBar->activeSelf());

    TimeLine::GetInstance()->SetTimeByForce(90);
    RunFrames();
    EXPECT_EQ(ClockText(), "45 : 00");
    EXPECT_TRUE(score->addTimeBar->activeSelf()) << "the added time shows as the stage's end is reached";
    EXPECT_NE(score->addTime->text().find("02 : 00"), std::string::npos) << score->addTime->text();
    EXPECT_NE(score->addTime->text().find('+'), std::string::npos) << score->addTime->text();

    // Set once: a text cleared by hand stays clear while added time goes on.
    score->addTime->text("");
    // 94.1 is past the end of the four added seconds and the clock still holds, as the stage and
    // not the stoppage time limits it.
    for (const float time : {91.0f, 93.0f, 94.1f}) {
        TimeLine::GetInstance()->SetTimeByForce(time);
        RunFrames();
        EXPECT_EQ(ClockText(), "45 : 00") << time;
    }
    EXPECT_EQ(score->addTime->text(), "");
    // 94.1 / 2 is 47.05, so this reading ignores the hold that the label and DisplayTime obey.
    // DisplayTime is in match minutes, not clock seconds: 45, not 90.
    EXPECT_EQ(root->CurrentMatchTime(), "47'") << "the panels show the true minute";
    EXPECT_FLOAT_EQ(root->DisplayTime(), 45);

    root->matchStage = Entity::MatchStage::SecondHalf;
    root->isGameOver = true;
    // 150 alone would read 75 : 00. Once the game is over the reading comes from the stage instead
    // of the time line, so a match that ends early still shows its full length.
    TimeLine::GetInstance()->SetTimeByForce(150);
    RunFrames();
    EXPECT_EQ(ClockText(), "90 : 00") << "game over after normal time";
    root->matchStage = Entity::MatchStage::SecondOvertime;
    RunFrames();
    EXPECT_EQ(ClockText(), "120 : 00") << "game over after extra time";
}

// A match with an end condition is over as its last record comes, and the facade hides the score panel in the same
// call: the clock's final reading must still reach the text that the settlement takes.
TEST_F(HudRoot, TheGameOverPutsTheFinalTimeOnTheClockAsThePanelGoesInTheSameFrame) {
    facade->fightMenuManager = root;
    root->matchStage = Entity::MatchStage::SecondHalf;
    TimeLine::GetInstance()->SetTimeByForce(179.5f);
    RunFrames();
    ASSERT_EQ(ClockText(), "89 : 45");
    flatbuffers::FlatBufferBuilder builder;
    // The record's 179.9 would format as 89 : 57, so the 90 : 00 below shows that the game over,
    // not the record's time, decides the reading.
    const auto gameOver = Entity::FinishRecord<Entity::MatchKeyFrame>(
        builder, Entity::Wire::CreateMatchKeyFrame(builder, 179.9f, Entity::Wire::MatchEventType::GameOver,
                                                   Entity::Wire::CreateMatchInfo(builder)));
    facade->OnMatchEvent(gameOver, Entity::MatchEventType::NormalPlayOn);
    facade->OnGameOver();
    // Checked with no frame in between: updates leave the clock alone once the panel is off, so
    // the final text has to be written during the two calls above.
    EXPECT_FALSE(root->teamScoreObject->activeSelf());
    EXPECT_EQ(ClockText(), "90 : 00");
    RunFrames();
    EXPECT_EQ(ClockText(), "90 : 00");
}

TEST_F(HudRoot, TheClockRunsOnlyWhileTheScorePanelShows) {
    root->matchStage = Entity::MatchStage::FirstHalf;
    TimeLine::GetInstance()->SetTimeByForce(20);
    RunFrames();
    ASSERT_EQ(ClockText(), "10 : 00");
    root->SetPanelActive(Panel::TEAM_SCORE_PANEL, false);
    TimeLine::GetInstance()->SetTimeByForce(40);
    RunFrames();
    EXPECT_EQ(ClockText(), "10 : 00");
    // The clock catches up with the time line instead of going on from where it stopped: the label
    // jumps from 10 : 00 to 20 : 00.
    root->SetPanelActive(Panel::TEAM_SCORE_PANEL, true);
    RunFrames();
    EXPECT_EQ(ClockText(), "20 : 00");
}

TEST_F(HudRoot, PanelsOutsideTheTableAndGuardedShowsChangeNothing) {
    // Takes the active flags of the direct children in order. Deeper objects, such as the tactics
    // box under the note panel, are not covered.
    const auto states = [&] {
        std::vector<bool> active;
        for (const Ref<Transform>& child : object->transform()->Children())
            active.push_back(child->sceneObject()->activeSelf());
        return active;
    };
    const std::vector<bool> before = states();
    for (const int value : {0, 3, 9, 10, 12, 21, -1})
        for (const bool show : {true, false})
            root->SetPanelActive(static_cast<Panel>(value), show);
    EXPECT_EQ(states(), before);

    const Ref<SceneObject> owner = root->ballOwnerInfo->sceneObject();
    const Ref<SceneObject> menu = root->note->sceneObject();
    // Hidden first, so that a refused show can be seen; an object that was already active would
    // look the same either way. The menu below is treated alike.
    root->SetPanelActive(Panel::PLAYER_NAME_PANEL, false);
    root->note->tacticsBox->SetActive(true);
    root->SetPanelActive(Panel::PLAYER_NAME_PANEL, true);
    EXPECT_FALSE(owner->activeSelf()) << "not over the open tactics box";
    root->note->tacticsBox->SetActive(false);
    root->SetPanelActive(Panel::PLAYER_NAME_PANEL, true);
    EXPECT_TRUE(owner->activeSelf());

    root->SetPanelActive(Panel::NOTE_MENU_PANEL, false);
    root->formationPanel->sceneObject()->SetActive(true);
    root->SetPanelActive(Panel::NOTE_MENU_PANEL, true);
    EXPECT_FALSE(menu->activeSelf()) << "not while the formation panel is open";
    // Closed before the shoot-out begins, so that each refusal of the menu has a single cause.
    root->formationPanel->sceneObject()->SetActive(false);
    root->IsInPenaltyShootOut(true);
    root->SetPanelActive(Panel::NOTE_MENU_PANEL, true);
    EXPECT_FALSE(menu->activeSelf()) << "not during the shoot-out";
    root->IsInPenaltyShootOut(false);
    root->SetPanelActive(Panel::NOTE_MENU_PANEL, true);
    EXPECT_TRUE(menu->activeSelf());
    root->IsInPenaltyShootOut(true);
    root->SetPanelActive(Panel::NOTE_MENU_PANEL, false);
    EXPECT_FALSE(menu->activeSelf()) << "hiding is never held back";
}

TEST_F(HudRoot, TheReplaySwitchIsStoredInverted) {
    // The test works under a key of its own, so the value stored under the usual key is neither
    // read nor changed.
    const Restored<std::string> kept(root->KeyIsReplayKitEnable);
    root->KeyIsReplayKitEnable = "HudRootTestReplaySwitch";
    Preferences::DeleteKey(root->KeyIsReplayKitEnable);
    EXPECT_TRUE(root->IsReplayEnable()) << "on for a fresh installation";
    root->IsReplayEnable(false);
    // Off is stored as 1 and on as 0, and a missing entry counts as on. The default of -1 tells a
    // missing entry from a stored 0.
    EXPECT_EQ(Preferences::GetInt(root->KeyIsReplayKitEnable, -1), 1);
    EXPECT_FALSE(root->IsReplayEnable());
    root->IsReplayEnable(true);
    EXPECT_EQ(Preferences::GetInt(root->KeyIsReplayKitEnable, -1), 0);
    Preferences::DeleteKey(root->KeyIsReplayKitEnable);
    EXPECT_FALSE(root->IsReplayKitAvailable());
}

TEST_F(HudRoot, ARetryStartsTheShootOutViewsAfreshAndClearsTheGameOver) {
    root->penaltyList = Child(object, "PenaltyShootOutList");
    root->penaltyShootOutBar = Child(object, "PenaltyShootOutBar");
    root->isGameOver = true;
    root->SetPanelActive(Panel::SETTLEMENT_SYSTEM, true);
    // The retry clears the manager's fields, so separate references are kept to check that the
    // objects themselves are destroyed and not merely let go. A reference to a destroyed object
    // tests as false.
    const Ref<SceneObject> list = root->penaltyList;
    const Ref<SceneObject> bar = root->penaltyShootOutBar;

    root->InitOnMatchRetry();
    RunFrames();
    EXPECT_FALSE(root->isGameOver);
    EXPECT_FALSE(root->settlementSystemObject->activeSelf());
    EXPECT_FALSE(root->penaltyList) << "the next shoot-out makes its notice again";
    EXPECT_FALSE(root->penaltyShootOutBar);
    EXPECT_FALSE(root->penaltyShootOutBarSpt);
    EXPECT_FALSE(list) << "destroyed";
    EXPECT_FALSE(bar);
}

// A retry in play, or while the teams' bar of an opening or of the second half stands and its delayed display of the
// panels of play still waits, leaves the panels as a match opens with them: the teams' bar gone, the score panel up,
// the quest conditions, the menu and the ball owner's name hidden, and nothing brings them back before the new
// kick-off.
TEST_F(HudRoot, ARetryLeavesThePanelsOfPlayAsAMatchOpensWithThem) {
    // Without its slides the bar would stand for ever: only the retry takes it away.
    root->preMatchBar = ChildWith<ScoreBarGoal>(object, "PreMatchBar", false);
    // The order is teams' bar, score panel, quest conditions, menu, ball owner's name. The
    // expected list below must keep it, with only the score panel true.
    const auto shown = [&] {
        return std::vector<bool>{root->preMatchBar->sceneObject()->activeSelf(), root->teamScoreObject->activeSelf(),
                                 root->questConditions->activeSelf(), root->note->sceneObject()->activeSelf(),
                                 root->ballOwnerInfo->sceneObject()->activeSelf()};
    };
    const std::vector<bool> opening{false, true, false, false, false};
    // A negative value means that no bar is raised. The other two fall early and late in the bar's
    // wait, and all passes share one manager, so the later ones also follow an earlier retry.
    for (const float intoTheBar : {-1.0f, 0.5f, 1.9f}) {
        SCOPED_TRACE(intoTheBar < 0 ? std::string("in play") : std::to_string(intoTheBar) + " s into the bar");
        // The moments are in game time: the match clock's scale, and the menu that shows, would change its pace.
        Time::timeScale(1);
        for (const Panel panel :
             {Panel::TEAM_SCORE_PANEL, Panel::QUEST_CONDITIONS, Panel::NOTE_MENU_PANEL, Panel::PLAYER_NAME_PANEL})
            root->SetPanelActive(panel, true);
        if (intoTheBar >= 0) {
            root->ShowTeamsInformationOnStart();
            RunSeconds(intoTheBar);
        }
        root->InitOnMatchRetry();
        EXPECT_EQ(shown(), opening);
        // Long enough for the bar's delayed display to fall due if the retry had left it waiting;
        // the check above alone would miss a panel that returns late.
        RunSeconds(3);
        EXPECT_EQ(shown(), opening) << "3 s later";
    }
}

// A retry in added time of the second half: the new match's clock reads as a new one's until its first play on.
TEST_F(HudRoot, ARetriedMatchShowsANewMatchsClockWithoutTheAddedTime) {
    root->matchStage = Entity::MatchStage::SecondHalf;
    // The offset is in clock seconds and comes off the time before it is halved: at 186 the minute
    // is (186 - 2) / 2 = 92.
    root->displayTimeOffset = 2;
    root->stoppageTime = 4;
    TimeLine::GetInstance()->SetTimeByForce(181);
    RunFrames();
    TimeLine::GetInstance()->SetTimeByForce(186);
    RunFrames();
    ASSERT_EQ(ClockText(), "90 : 00");
    ASSERT_TRUE(score->addTimeBar->activeSelf());
    ASSERT_EQ(root->CurrentMatchTime(), "92'");

    root->InitOnMatchRetry();
    TimeLine::GetInstance()->Reset();
    // No stage is set, so the clock stays at zero throughout. At 6 the minute is 6 / 2 = 3; an
    // offset of 2 left from the old match would give 02'.
    for (const float time : {0.0f, 1.0f, 6.0f}) {
        TimeLine::GetInstance()->SetTimeByForce(time);
        RunFrames();
        EXPECT_EQ(ClockText(), "00 : 00") << time;
        EXPECT_FALSE(score->addTimeBar->activeSelf()) << time;
    }
    EXPECT_EQ(root->CurrentMatchTime(), "03'") << "the minute of the new match, with no offset of the old one";
    EXPECT_FLOAT_EQ(root->DisplayTime(), 0);

    // Its first half then runs as a new match's does.
    root->matchStage = Entity::MatchStage::FirstHalf;
    TimeLine::GetInstance()->SetTimeByForce(14);
    RunFrames();
    EXPECT_EQ(ClockText(), "07 : 00");
    EXPECT_FALSE(score->addTimeBar->activeSelf());
}

// The retried match's score panel reads its own score from the first frame, not the last attempt's.
TEST_F(HudRoot, ARetriedMatchShowsItsOwnScore) {
    score->leftScore = ChildWith<UI::Text>(root->teamScoreObject, "LeftScore");
    score->rightScore = ChildWith<UI::Text>(root->teamScoreObject, "RightScore");
    score->leftScore->text("2");
    score->rightScore->text("1");
    // The old result stands only in the labels, and no frame runs before they are read, so the
    // retry itself has to write the models' score over it.
    root->InitOnMatchRetry();
    const Ref<MatchInfoModel> models = MatchInfoModel::GetInstance();
    EXPECT_EQ(score->leftScore->text(), std::to_string(models->PlayerScore()));
    EXPECT_EQ(score->rightScore->text(), std::to_string(models->OpponentScore()));
    EXPECT_EQ(score->leftScore->text(), "0") << "the described match has not started";
}

// The defence choice's screen effect, on the interface and under the main camera, goes when the choice is made.
TEST_F(HudRoot, AMadeDefenceChoiceSwitchesTheMomentsScreenEffectOff) {
    root->manualOperateScreenEffect = Child(object, "ScreenEffect", false);
    // The camera stands outside the HUD's tree, so it needs its own Destroy. Its effect is never
    // handed to the manager, which has to reach it through the camera; the tag and the child's
    // name are therefore part of the setup.
    const Ref<SceneObject> eye = New<SceneObject>("Eye");
    eye->tag("MainCamera");
    eye->AddComponent<Camera>();
    const Ref<SceneObject> cameraEffect = Child(eye, "ManualOperateScreenEffect", false);
    facade->fightMenuManager = root;

    root->OnManualDefenseOperateActivated();
    EXPECT_TRUE(root->manualOperateScreenEffect->activeSelf());
    EXPECT_TRUE(cameraEffect->activeSelf());
    facade->OnManualDefenseOperateDeactivated();
    EXPECT_FALSE(root->manualOperateScreenEffect->activeSelf());
    EXPECT_FALSE(cameraEffect->activeSelf());
    EngineObject::Destroy(eye);
}

/// A failed stage's notice, with the delay the simulation asks for.
Entity::MatchNotice ResetNotice(float delay) {
    flatbuffers::FlatBufferBuilder builder;
    return Entity::FinishRecord<Entity::MatchNotice>(builder,
                                                     Entity::Wire::CreateMatchNotice(builder, 10, true, delay));
}

// The scripts see the root's hold on "___matchUI" under that name, and decide whether a failed stage may be retried:
// only a yes shows the popup, the notice's delay and three more seconds later, with the clock held.
TEST_F(HudRoot, AResetNoticeAsksTheScriptsAndShowsThePopupAfterItsDelay) {
    // The table notes every stage it is asked about and returns its answer field, which each pass
    // below sets anew.
    RunUi("___matchUI = {asked = {}, IsStageCanRetry = function(self, stage)"
          "    table.insert(self.asked, stage) return self.answer end}");
    root->InitLuaParams();
    EXPECT_TRUE(
        RunUi("return CS.CoreGame.UI.Views.FightMenuManager.GetInstance().___matchUI == ___matchUI").As<bool>());
    root->timeLine = TimeLine::GetInstance();
    // The delay is in game time; the clock's own scale would shorten it.
    Time::timeScale(1);
    root->currentMatchStageId = "stage_7";
    const Ref<SceneObject> popupObject = Child(object, "ChallengeFailPop", false);
    root->challengeFailPopView = popupObject->AddComponent<ChallengeFailPopView>();

    // The refusal comes first: after a yes the popup is up and the clock held, which would spoil
    // the check that nothing shows.
    for (const bool answer : {false, true}) {
        RunUi("___matchUI.answer = ...", {answer});
        root->ResetMatch(ResetNotice(2));
        // The notice's 2 s plus 3 make 5: at 4.9 nothing may show for either answer, and at 5.1
        // the popup shows only for a yes.
        RunSeconds(4.9);
        EXPECT_FALSE(popupObject->activeSelf()) << answer;
        RunSeconds(0.2);
        EXPECT_EQ(popupObject->activeSelf(), answer);
        EXPECT_EQ(Time::timeScale() == TimeLine::HELD_TIME_SCALE, answer) << "the clock is held under the popup";
    }
    EXPECT_EQ(RunUi("return table.concat(___matchUI.asked, ',')").As<std::string>(), "stage_7,stage_7");
    // The clock's hold and the script global live outside the HUD's tree, so destroying the tree
    // would not undo them.
    root->challengeFailPopView->Hide();
    TimeLine::GetInstance()->ResumeTimeProceed();
    RunUi("___matchUI = nil");
}

TEST(HudMessageBox, KeepsTheLastCallbackAndCallsItOnce) {
    const Ref<SceneObject> box = New<SceneObject>("MessageBox");
    box->AddComponent<RectTransform>();
    const auto panel = box->AddComponent<MatchMessagePanel>();
    panel->contentText = ChildWith<UI::Text>(box, "Content");
    int first = 0;
    int second = 0;
    // Both messages are shown before any hide, so the second replaces the first together with its
    // callback, and first stays 0 to the end.
    panel->ShowMessage("one", Delegate<void()>([&] { ++first; }));
    panel->ShowMessage("two", Delegate<void()>([&] { ++second; }));
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(panel->contentText->text(), "two");
    // The first hide runs the callback and lets go of it, which is why the second finds nothing to
    // call.
    panel->Hide();
    panel->Hide();
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    panel->Hide();
    EXPECT_EQ(second, 1) << "a box without a callback only hides";
    EngineObject::Destroy(box);
    RunFrames();
}

/// The challenge-failed popup with its ring, number, glow and two buttons.
struct FailPopup : testing::Test {
    FailPopup() {
        object = New<SceneObject>("ChallengeFailPop");
        object->AddComponent<RectTransform>();
        object->SetActive(false);
        popup = object->AddComponent<ChallengeFailPopView>();
        popup->countdownFill = ChildWith<UI::QuarrixImage>(object, "Ring");
        popup->countdownNum = ChildWith<UI::QuarrixText>(object, "Number");
        popup->tips = ChildWith<UI::QuarrixText>(object, "Tips");
        popup->effectGlow = Cast<RectTransform>(Child(object, "Glow")->transform());
        popup->retryBtn = ChildWith<UI::QuarrixButton>(object, "Retry");
        popup->exitBtn = ChildWith<UI::QuarrixButton>(object, "Exit");
        // Counts each end of the popup, by countdown or by Retry, so a test can see that one
        // showing ends once.
        popup->onAnimationEnd += Delegate<void()>([this] { ++ends; });
    }
    ~FailPopup() override {
        EngineObject::Destroy(object);
        RunFrames();
        // The time scale is global and a test may leave it held, so it goes back to normal for
        // whatever runs next.
        Time::timeScale(1);
    }

    Ref<SceneObject> object;
    Ref<ChallengeFailPopView> popup;
    int ends = 0;
};

TEST_F(FailPopup, CountsDownInRealSecondsWhileTheClockIsHeld) {
    // RunSeconds would not do here, as it waits in game time and the clock is held; the test steps
    // frames instead.
    Time::timeScale(TimeLine::HELD_TIME_SCALE);
    popup->Show();
    RunFrames();
    EXPECT_TRUE(object->activeSelf());
    EXPECT_FALSE(popup->exitBtn->sceneObject()->activeSelf()) << "giving up is locked without a match";
    std::vector<std::string> shown{popup->countdownNum->text()};
    // The popup hides itself at the end, which normally stops the loop; the frame limit only keeps
    // a stuck countdown from running for ever.
    for (int frame = 0; frame < 30 * 6 && object->activeSelf(); ++frame) {
        RunFrames();
        if (popup->countdownNum->text() != shown.back())
            shown.push_back(popup->countdownNum->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(popup->countdownFill->fillAmount(), 0, 1e-4);
}

TEST_F(FailPopup, RetryClosesAtOnceAndStopsTheCountdown) {
    popup->Show();
    RunSeconds(1.5);
    EXPECT_EQ(popup->countdownNum->text(), "4");
    popup->Retry();
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(ends, 1);
    // Longer than what was left of the countdown: one still running would have finished in this
    // time and raised ends to 2.
    RunSeconds(5);
    EXPECT_EQ(ends, 1) << "the stopped countdown ends nothing more";
}

}
}
