/*
 * Drives the half-time panel, the break overlay, the best athlete's card and the normal settlement
 * panel, then reads back their texts, active flags and toggles. Except for the overlay, the match
 * model is built first, then the view's references are filled under a root object, and only then
 * is the view started by activating the root or calling its init method. Time scale, the replay
 * switch and patched method slots outlive a test, so they are put back at the end. Tests step
 * frames themselves, through RunFrames and RunSeconds, to let countdowns advance.
 */
#include "match/hud/replay_manager.h"
#include "match/models/team/athlete.h"
#include "match/results/highlights/match_settle_goal_view.h"
#include "match/results/settlement/match_break.h"
#include "match/results/settlement/match_half_data_panel.h"
#include "match/results/settlement/match_settle_panel.h"
#include "match/results/settlement/settlement_match_title_view.h"
#include "match/results/statistics/match_settle_data_view.h"
#include "match/results/statistics/settlement_athlete_view.h"
#include "platform/runtime/reflection/registry.h"
#include "results_rig.h"

namespace qx {
namespace {

using namespace CoreGame::UI::Views;
using namespace Testing::Results;
using Engine::Time;
using Engine::UI::Button;
using Engine::UI::Text;
using Testing::RunFrames;
using Testing::RunSeconds;

// Wires the panel while its root is inactive and activates it as the last step of the constructor,
// so a test body starts with a live panel that has its references but no break time until
// InitHalfDataView is called.
struct HalfTime : testing::Test {
    HalfTime() {
        // The title is expected to show the sum of each side's two arguments: 2 + 4 gives the 6
        // and 2 + 3 the 5 checked below. Changing these numbers means changing those checks.
        BuildModel("description.baseInfo.matchType = 'cup'",
                   "{statistics = {player = Sample.statistics(2, 4), opponent = Sample.statistics(2, 3)}}");
        root = Node(nullptr, "MatchHalfDataPanel");
        root->SetActive(false);
        panel = root->AddComponent<MatchHalfDataPanel>();
        panel->cutDownInfo = Part<Text>(root, "cutDownInfo");
        // The seconds go in place of {0}. Counting overwrites this same text, yet a second
        // InitHalfDataView must start from "Continue (5)" again, so the format has to outlive the
        // first overwrite.
        panel->cutDownInfo->text("Continue ({0})");
        panel->btnHalfMatchContinue = Part<Button>(root, "continue");
        const Ref<SceneObject> strip = Node(root, "title");
        title = panel->title = strip->AddComponent<SettlementMatchTitleView>();
        // Walks pointers to members so that one statement fills five fields. The children share a
        // name, which is enough because the tests reach them through the fields.
        for (auto field : {&SettlementMatchTitleView::playerTeamName, &SettlementMatchTitleView::opponentTeamName,
                           &SettlementMatchTitleView::leftScore, &SettlementMatchTitleView::rightScore,
                           &SettlementMatchTitleView::matchTime})
            (*title).*field = Part<Text>(strip, "text");
        // Counts both ways of continuing, the countdown running out and a click, so that a doubled
        // event shows as clearly as a missing one.
        panel->HalfMatchContinueEvent += Action<>([this] { ++continued; });
        root->SetActive(true);
    }
    ~HalfTime() override {
        // The frame after Destroy lets the removal finish before the next test builds its own
        // tree. The time scale is global and goes back to 1 because a test may have changed it.
        Engine::EngineObject::Destroy(root);
        RunFrames();
        Time::timeScale(1);
    }

    std::string Countdown() const { return panel->cutDownInfo->text(); }

    Ref<SceneObject> root;
    Ref<MatchHalfDataPanel> panel;
    Ref<SettlementMatchTitleView> title;
    int continued = 0;
};

TEST_F(HalfTime, CountsDownFromFiveInGameSecondsAndContinuesOnceBySelf) {
    // At scale 2 a game second passes in half a real one, so a countdown on real time would not
    // get through its numbers at the expected pace.
    Time::timeScale(2);
    panel->InitHalfDataView("45 : 00");
    EXPECT_EQ(title->playerTeamName->text(), "Corvane United");
    EXPECT_EQ(title->opponentTeamName->text(), "Brenox Town");
    EXPECT_EQ(title->leftScore->text(), "6");
    EXPECT_EQ(title->rightScore->text(), "5");
    EXPECT_EQ(title->matchTime->text(), "45 : 00");
    std::vector<std::string> shown{Countdown()};
    // Polls after every frame for 92 frames and stores a text only when it differs from the last
    // one. The list is therefore the exact sequence shown, and a skipped or repeated number would
    // break the comparison.
    for (int i = 0; i < 6 * 15 + 2; ++i) {
        RunFrames();
        if (shown.back() != Countdown())
            shown.push_back(Countdown());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Continue (5)", "Continue (4)", "Continue (3)", "Continue (2)",
                                               "Continue (1)", "Continue (0)"}));
    EXPECT_EQ(continued, 1);
    // Once the countdown has continued by itself the button is locked, so a late click cannot
    // continue a second time.
    EXPECT_FALSE(panel->btnHalfMatchContinue->interactable());
    RunSeconds(3);
    EXPECT_EQ(continued, 1);
}

TEST_F(HalfTime, AClickContinuesAtOnceAndTheSecondBreakCountsAgainWithOneBinding) {
    panel->InitHalfDataView("45 : 00");
    // Two whole seconds have passed after 2.5, so the text stands at 5 - 2 = 3. It must still read
    // 3 after six more seconds, which shows that the click stopped the countdown and did not just
    // hide its end.
    RunSeconds(2.5);
    panel->btnHalfMatchContinue->onClick->Invoke();
    EXPECT_EQ(continued, 1);
    RunSeconds(6);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(Countdown(), "Continue (3)");

    // The break before extra time: the same format, from 5 again, and one click continues once.
    panel->InitHalfDataView("90 : 00");
    EXPECT_EQ(Countdown(), "Continue (5)");
    EXPECT_TRUE(panel->btnHalfMatchContinue->interactable());
    panel->btnHalfMatchContinue->onClick->Invoke();
    // The count goes from 1 to 2. If the second InitHalfDataView had bound the button again
    // without dropping the first binding, this one click would have made it 3.
    EXPECT_EQ(continued, 2);
}

}
}

namespace qx {
namespace {

TEST(MatchBreakOverlay, GoesFiveGameSecondsAfterItStartsAndStaysWhileTimeStandsStill) {
    using CoreGame::UI::Views::MatchBreak;
    using Engine::Time;
    // Scale 1 checks that the overlay goes, scale 0 that it waits on game time.
    for (const float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        Time::timeScale(scale);
        const Ref<Testing::Results::SceneObject> overlay = Testing::Results::Node(nullptr, "MatchBreak");
        overlay->AddComponent<MatchBreak>();
        // 4.8 and then 0.4 more seconds put the two checks at 4.8 and 5.2, on either side of the
        // five-second limit with room for frame rounding.
        Testing::RunSeconds(4.8);
        EXPECT_TRUE(overlay);
        Testing::RunSeconds(0.4);
        // The reference itself tests false once the engine has destroyed its object, so no
        // separate flag is needed.
        EXPECT_EQ(bool(overlay), scale == 0);
        Engine::EngineObject::Destroy(overlay);
        Testing::RunFrames();
    }
    Time::timeScale(1);
}

// The card shows the athlete whom the simulation judged best, with his rating and figures; without a judgement, the
// showcase athlete and no figures. Without its model template it goes on without the model.
TEST(BestPlayerCard, ShowsTheBestAthleteWithHisFiguresAndGoesOnWithoutItsModelTemplate) {
    using namespace CoreGame::UI::Views;
    using namespace Testing::Results;
    // An id of 0 marks the case without a judged athlete: the id check is skipped, and the texts
    // are expected empty and the bars hidden.
    struct Case {
        const char* result;
        int id;
        const char* rating;
        std::array<const char*, 3> counts;
    };
    // The second result needs a function called on the spot, because `best` is assigned by a
    // statement and BuildModel accepts only an expression. Its zero assists must appear as "0",
    // unlike the empty text of the first case.
    const Case cases[] = {
        {"", 0, "", {"", "", ""}},
        {"{statistics = {player = (function() local side = Sample.statistics(1) side.best = {id = 3, rating = 7.3, "
         "stealTimes = 2, interceptTimes = 1, assistTimes = 0} return side end)(), opponent = Sample.statistics(0)}}",
         3,
         "7.3",
         {"2", "1", "0"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.result);
        const auto model = BuildModel("", test.result);
        const Ref<SceneObject> card = Node(nullptr, "SettlementAthleteView");
        const Ref<SettlementAthleteView> view = card->AddComponent<SettlementAthleteView>();
        view->number = Part<Engine::UI::Text>(card, "number");
        view->athleteName = Part<Engine::UI::Text>(card, "name");
        view->athleteScore = Part<Engine::UI::Text>(card, "score");
        view->stealInfo = Part<Engine::UI::Text>(card, "steals");
        view->interceptInfo = Part<Engine::UI::Text>(card, "interceptions");
        view->assistInfo = Part<Engine::UI::Text>(card, "assists");
        view->athleteStealBar = Node(card, "stealBar");
        view->athleteInterceptBar = Node(card, "interceptBar");
        view->athleteAssistBar = Node(card, "assistBar");
        view->athleteTransform = Node(card, "model")->transform();
        view->InitView();
        const auto top = model->GetTopAthlete();
        // Stops the test here on null, since the lines below read the athlete's id and name.
        ASSERT_TRUE(top);
        if (test.id)
            EXPECT_EQ(top->Id(), test.id);
        EXPECT_EQ(view->number->text(), std::to_string(top->Id()));
        EXPECT_EQ(view->athleteName->text(), top->DisplayName().value_or(""));
        EXPECT_EQ(view->athleteScore->text(), test.rating);
        EXPECT_EQ(view->stealInfo->text(), test.counts[0]);
        EXPECT_EQ(view->interceptInfo->text(), test.counts[1]);
        EXPECT_EQ(view->assistInfo->text(), test.counts[2]);
        // The bars follow whether there are figures at all and not their size: in the second case
        // the assist bar shows although the count is 0.
        EXPECT_EQ(view->athleteStealBar->activeSelf(), test.id != 0);
        EXPECT_EQ(view->athleteAssistBar->activeSelf(), test.id != 0);
        EXPECT_EQ(view->athleteTransform->childCount(), 0) << "no model view without its template";
        Engine::EngineObject::Destroy(card);
        Testing::RunFrames();
    }
}

/// Answers every call of the method it stands in for with true.
struct AnswersTrue final : Object, IPatch {
    // The arguments are ignored, so it suits only a method whose result is a bool.
    Value RunPatch(const Method&, std::span<Value>) override { return Value(true); }
};

/// The normal settlement with its two toggles in one group, the recording switch and the highlights button's images.
struct NormalSettlement : testing::Test {
    NormalSettlement() {
        // The switch is process-wide, and earlier tests may have left it on.
        ReplayManager::DisableReplay();
        BuildModel("");
        root = Node(nullptr, "NormalSettle");
        root->SetActive(false);
        panel = root->AddComponent<MatchSettlePanel>();
        panel->datas = Part<MatchSettleDataView>(root, "datas");
        panel->highlights = Part<MatchSettleGoalView>(root, "highlights");
        // Sharing one group makes the two toggles exclusive: switching one on switches the other
        // off, which the toggle test relies on.
        const Ref<Engine::UI::ToggleGroup> group = Part<Engine::UI::ToggleGroup>(root, "toggles");
        panel->datasToggle = Part<Engine::UI::Toggle>(group->sceneObject(), "datasToggle");
        panel->highlightsToggle = Part<Engine::UI::Toggle>(group->sceneObject(), "highlightsToggle");
        panel->datasToggle->group(group);
        panel->highlightsToggle->group(group);
        panel->highlightsToggle->isOn(true);
        panel->replayKitSetting = Node(root, "replayKitSetting");
        panel->replyKitToggle = Part<Engine::UI::Toggle>(panel->replayKitSetting, "replyKitToggle");
        panel->replayKitWarning = Node(root, "replayKitWarning");
        // The four images start hidden, so one found active later was switched on by the panel.
        for (auto field : {&MatchSettlePanel::BtnReplayKitImgH, &MatchSettlePanel::BtnViewImgH,
                           &MatchSettlePanel::BtnReplayKitImgN, &MatchSettlePanel::BtnViewImgN}) {
            (*panel).*field = Node(root, "image");
            ((*panel).*field)->SetActive(false);
        }
        panel->highlights->OnReplayKitSettingChanged =
            ValueChangeHandler<bool>([this](bool value) { reported.push_back(value); });
    }
    ~NormalSettlement() override {
        // The patch sits in the method's own slot and would go on answering true in later tests,
        // so it is cleared here when a test has set it.
        if (available)
            available->Slot()->Set(nullptr);
        ReplayManager::DisableReplay();
        Engine::EngineObject::Destroy(root);
        RunFrames();
    }

    /// Lets the platform report that screen recording is available.
    void MakeRecordingAvailable() {
        // Finds the method by name in the reflection registry, because the patch slot belongs to
        // the Method record. The pointer is kept for the destructor to clear.
        for (const Method* method : TypeOf<ReplayManager>()->Members().methods)
            if (method->Name() == "IsReplayAvailable")
                available = method;
        ASSERT_TRUE(available);
        available->Slot()->Set(New<AnswersTrue>());
        // Confirms that an ordinary call now goes through the patch before the test builds on it.
        ASSERT_TRUE(ReplayManager::IsReplayAvailable());
    }

    Ref<SceneObject> root;
    Ref<MatchSettlePanel> panel;
    const Method* available = nullptr;
    std::vector<bool> reported;
};

TEST_F(NormalSettlement, TheTogglesShowTheTimelineOrTheStatisticsAndASkippedTimelineLocksThem) {
    root->SetActive(true);
    RunFrames();
    EXPECT_FALSE(panel->datas->sceneObject()->activeSelf()) << "the timeline comes first";
    panel->datasToggle->isOn(true);
    EXPECT_FALSE(panel->highlightsToggle->isOn());
    EXPECT_TRUE(panel->datas->sceneObject()->activeSelf());
    EXPECT_FALSE(panel->highlights->sceneObject()->activeSelf());
    panel->highlightsToggle->isOn(true);
    EXPECT_FALSE(panel->datas->sceneObject()->activeSelf());
    EXPECT_TRUE(panel->highlights->sceneObject()->activeSelf());

    // The skipped match's timeline is left out here: the panel's own rule is what is under test.
    panel->highlights = nullptr;
    // A skipped match locks both toggles until OnHighlightsDisplayEnd reports that the timeline
    // has finished.
    panel->InitSkipView("");
    EXPECT_FALSE(panel->datasToggle->interactable());
    EXPECT_FALSE(panel->highlightsToggle->interactable());
    panel->OnHighlightsDisplayEnd();
    EXPECT_TRUE(panel->datasToggle->interactable());
    EXPECT_TRUE(panel->highlightsToggle->interactable());
}

TEST_F(NormalSettlement, WithoutScreenRecordingItsWarningStandsInForTheSwitch) {
    root->SetActive(true);
    RunFrames();
    EXPECT_FALSE(panel->replayKitSetting->activeSelf());
    EXPECT_TRUE(panel->replayKitWarning->activeSelf());
    // No goal was recorded: the no-goal pair shows the plain view image.
    EXPECT_TRUE(panel->BtnViewImgN->activeSelf());
    EXPECT_FALSE(panel->BtnReplayKitImgN->activeSelf());
    // Calls the handler directly, as the switch is hidden here. The image follows the value passed
    // in, while recording stays off because it is not available.
    panel->OnReplayKitSettingStateChanged(true);
    EXPECT_FALSE(ReplayManager::IsReplayEnabled()) << "nothing to switch on";
    EXPECT_TRUE(panel->BtnReplayKitImgN->activeSelf());
}

TEST_F(NormalSettlement, TheRecordingSwitchStartsQuietlyAndThenSwitchesRecordingAndTheButtonsImage) {
    // Has to come before activation: by the end of the first frame the panel has already chosen
    // between switch and warning.
    MakeRecordingAvailable();
    root->SetActive(true);
    RunFrames();
    EXPECT_TRUE(panel->replayKitSetting->activeSelf());
    EXPECT_FALSE(panel->replayKitWarning->activeSelf());
    EXPECT_FALSE(panel->replyKitToggle->isOn());
    EXPECT_TRUE(reported.empty()) << "setting the switch at start reports no change";
    EXPECT_TRUE(panel->BtnViewImgN->activeSelf());

    panel->replyKitToggle->isOn(true);
    // One change gives one report, and the list keeps order and duplicates, so {true} and later
    // {true, false} also rule out repeated reports.
    EXPECT_EQ(reported, std::vector<bool>{true});
    EXPECT_TRUE(ReplayManager::IsReplayEnabled());
    EXPECT_TRUE(panel->BtnReplayKitImgN->activeSelf());
    EXPECT_FALSE(panel->BtnViewImgN->activeSelf());
    EXPECT_FALSE(panel->BtnReplayKitImgH->activeSelf()) << "the recorded pair is not touched";

    panel->replyKitToggle->isOn(false);
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ReplayManager::IsReplayEnabled());
    EXPECT_TRUE(panel->BtnViewImgN->activeSelf());
}

}
}
