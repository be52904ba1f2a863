#include "match/models/team/athlete.h"
#include "match/results/settlement/match_break.h"
#include "match/results/settlement/match_half_data_panel.h"
#include "match/results/settlement/settlement_match_title_view.h"
#include "match/results/statistics/settlement_athlete_view.h"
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

struct HalfTime : testing::Test {
    HalfTime() {
        BuildModel("description.baseInfo.matchType = 'cup'",
                   "{statistics = {player = Sample.statistics(2, 4), opponent = Sample.statistics(2, 3)}}");
        root = Node(nullptr, "MatchHalfDataPanel");
        root->SetActive(false);
        panel = root->AddComponent<MatchHalfDataPanel>();
        panel->cutDownInfo = Part<Text>(root, "cutDownInfo");
        panel->cutDownInfo->text("Continue ({0})");
        panel->btnHalfMatchContinue = Part<Button>(root, "continue");
        const Ref<SceneObject> strip = Node(root, "title");
        title = panel->title = strip->AddComponent<SettlementMatchTitleView>();
        for (auto field : {&SettlementMatchTitleView::playerTeamName, &SettlementMatchTitleView::opponentTeamName,
                           &SettlementMatchTitleView::leftScore, &SettlementMatchTitleView::rightScore,
                           &SettlementMatchTitleView::matchTime})
            (*title).*field = Part<Text>(strip, "text");
        panel->HalfMatchContinueEvent += Action<>([this] { ++continued; });
        root->SetActive(true);
    }
    ~HalfTime() override {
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
    Time::timeScale(2);
    panel->InitHalfDataView("45 : 00");
    EXPECT_EQ(title->playerTeamName->text(), "Corvane United");
    EXPECT_EQ(title->opponentTeamName->text(), "Brenox Town");
    EXPECT_EQ(title->leftScore->text(), "6");
    EXPECT_EQ(title->rightScore->text(), "5");
    EXPECT_EQ(title->matchTime->text(), "45 : 00");
    std::vector<std::string> shown{Countdown()};
    for (int i = 0; i < 6 * 15 + 2; ++i) {
        RunFrames();
        if (shown.back() != Countdown())
            shown.push_back(Countdown());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Continue (5)", "Continue (4)", "Continue (3)", "Continue (2)",
                                               "Continue (1)", "Continue (0)"}));
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(panel->btnHalfMatchContinue->interactable());
    RunSeconds(3);
    EXPECT_EQ(continued, 1);
}

TEST_F(HalfTime, AClickContinuesAtOnceAndTheSecondBreakCountsAgainWithOneBinding) {
    panel->InitHalfDataView("45 : 00");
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
    EXPECT_EQ(continued, 2);
}

}
}

namespace qx {
namespace {

TEST(MatchBreakOverlay, GoesFiveGameSecondsAfterItStartsAndStaysWhileTimeStandsStill) {
    using CoreGame::UI::Views::MatchBreak;
    using Engine::Time;
    for (const float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        Time::timeScale(scale);
        const Ref<Testing::Results::SceneObject> overlay = Testing::Results::Node(nullptr, "MatchBreak");
        overlay->AddComponent<MatchBreak>();
        Testing::RunSeconds(4.8);
        EXPECT_TRUE(overlay);
        Testing::RunSeconds(0.4);
        EXPECT_EQ(bool(overlay), scale == 0);
        Engine::EngineObject::Destroy(overlay);
        Testing::RunFrames();
    }
    Time::timeScale(1);
}

TEST(BestPlayerCard, ShowsTheTopAthleteAndGoesOnWithoutItsModelTemplate) {
    using namespace CoreGame::UI::Views;
    using namespace Testing::Results;
    const auto model = BuildModel("");
    const Ref<SceneObject> card = Node(nullptr, "SettlementAthleteView");
    const Ref<SettlementAthleteView> view = card->AddComponent<SettlementAthleteView>();
    view->number = Part<Engine::UI::Text>(card, "number");
    view->athleteName = Part<Engine::UI::Text>(card, "name");
    view->athleteScore = Part<Engine::UI::Text>(card, "score");
    view->athleteTransform = Node(card, "model")->transform();
    view->InitView();
    const auto top = model->GetTopAthlete();
    ASSERT_TRUE(top);
    EXPECT_EQ(view->number->text(), std::to_string(top->Id()));
    EXPECT_EQ(view->athleteName->text(), top->DisplayName().value_or(""));
    EXPECT_EQ(view->athleteScore->text(), "9.4");
    EXPECT_EQ(view->athleteTransform->childCount(), 0) << "no model view without its template";
    Engine::EngineObject::Destroy(card);
    Testing::RunFrames();
}

}
}
