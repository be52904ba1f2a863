/*
 * Drives the quest views around a match: the settlement with its stars, condition rows and
 * challenge verdict, the page shown beforehand and the rows of the in-match panel. The tests have
 * a model built from a Lua description before the views read it, and wire the nodes and parts by
 * hand. Both fixtures assemble their root while it is inactive, so that activation finds the
 * fields already set. Frames or seconds are then run for timers, star reveals and deferred
 * destruction to take effect.
 */
#include "match/hud/prefab_cache.h"
#include "match/models/quests/quest_conditions.h"
#include "match/models/team/athlete.h"
#include "match/models/team/team.h"
#include "match/results/highlights/match_settle_goal_view.h"
#include "match/results/quests/quest_condition_item_view.h"
#include "match/results/quests/quest_condition_show_view.h"
#include "match/results/quests/quest_condition_view.h"
#include "match/results/quests/quest_panel_view.h"
#include "match/results/quests/quest_result_big_star_view.h"
#include "match/results/quests/quest_result_view.h"
#include "match/results/quests/settlement_quest_condition_view.h"
#include "match/results/quests/tolv_quest_result_view.h"
#include "match/results/settlement/match_settle_panel.h"
#include "match/results/settlement/settlement_match_data_panel_view.h"
#include "platform/engine/animator/animator.h"
#include "results_rig.h"

#include <fmt/format.h>

namespace qx {
namespace {

using namespace CoreGame::UI::Views;
using namespace Testing::Results;
using Engine::Time;
using Engine::UI::Button;
using Engine::UI::Text;
using Testing::RunFrames;
using Testing::RunSeconds;

// A stage of three conditions, the first clearing it, with these results at the end, of a match of that type.
Ref<CoreGame::UI::Models::MatchInfoModel> Stage(std::array<bool, 3> results, const char* type = "quest") {
    const auto flag = [](bool value) { return value ? "true" : "false"; };
    // Doubled braces come out of fmt::format as single ones, the braces of the Lua tables. The
    // final counts are fixed at 1, 3 and 1 against a target of 2, whatever the results say, so a
    // condition can be met with a count of 1.
    return BuildModel(fmt::format(R"(
            local function condition(text, clears)
                return {{type = 1, targetCount = 2, isStageClearCondition = clears, result = false, count = 0,
                         text = text}}
            end
            description.baseInfo.matchType = "{}"
            description.baseInfo.questConditions = {{condition("Win", true), condition("Score", false),
                                                    condition("Assist", false)}})",
                                  type),
                      fmt::format("{{statistics = {{player = Sample.statistics(2), opponent = Sample.statistics(1), "
                                  "conditionsState = {{{{result = {}, count = 1}}, {{result = {}, count = 3}}, "
                                  "{{result = {}, count = 1}}}}}}}}",
                                  flag(results[0]), flag(results[1]), flag(results[2])));
}

// A star starts hidden and with its animator off, so a test that finds either of them on knows
// that the reveal did it.
Ref<QuestResultBigStarView> MakeStar(const Ref<SceneObject>& parent) {
    const Ref<QuestResultBigStarView> star = Part<QuestResultBigStarView>(parent, "star");
    star->GoldenStar = Node(star->sceneObject(), "golden");
    star->StarGooove = Node(star->sceneObject(), "groove");
    star->StarShowAnimator = star->sceneObject()->AddComponent<Engine::Animator>();
    star->StarShowAnimator->enabled(false);
    star->sceneObject()->SetActive(false);
    return star;
}

// The settlement with its quest result: title strips, stars, condition rows and the quest buttons, over a timeline.
struct QuestResult : testing::Test {
    QuestResult() {
        const Ref<SettlementQuestConditionView> row = TemplateWith<SettlementQuestConditionView>("Condition");
        row->goldenStar = Node(row->sceneObject(), "golden")->transform();
        row->silverStar = Node(row->sceneObject(), "silver")->transform();
        row->conditionText = Part<Text>(row->sceneObject(), "text")->transform();
        row->conditionTitle = Part<Text>(row->sceneObject(), "title");
        // The cache is a static shared by the whole process, so the template set here has to be
        // taken out again by the destructor.
        PrefabCache::settlementQuestCondition = row->sceneObject();

        root = Node(nullptr, "SettlementMatchDataPanelView");
        // A component wakes as soon as it is added to an active object, which would be before the
        // fields below are set.
        root->SetActive(false);
        panel = root->AddComponent<SettlementMatchDataPanelView>();
        panel->QuestResultPanel = Node(root, "QuestResultPanel");
        panel->QuestConditions = Node(panel->QuestResultPanel, "QuestConditions");
        panel->btnQuestGameOverContinue = Part<Button>(root, "continue");
        panel->btnQuestGameRetry = Part<Button>(root, "retry");
        panel->btnQuestExit = Part<Button>(root, "exit");
        panel->btnGameOverContinue = Part<Button>(root, "gameOverContinue");
        const Ref<QuestPanelView> block = Part<QuestPanelView>(panel->QuestResultPanel, "questResultView");
        panel->questResultView = block;
        block->success = Part<QuestResultView>(block->sceneObject(), "success");
        block->fail = Part<QuestResultView>(block->sceneObject(), "fail");
        block->successBg = Node(block->sceneObject(), "successBg");
        block->failBg = Node(block->sceneObject(), "failBg");
        // One star for each of the three conditions that Stage sets up.
        block->success->QuestResultBigStarViews = {MakeStar(block->success->sceneObject()),
                                                   MakeStar(block->success->sceneObject()),
                                                   MakeStar(block->success->sceneObject())};

        const Ref<TolvQuestResultView> tolv = Part<TolvQuestResultView>(panel->QuestResultPanel, "tolv");
        panel->tolvResultView = tolv;
        tolv->containerRect = Part<RectTransform>(tolv->sceneObject(), "container");
        tolv->conditionContainer = Part<RectTransform>(tolv->sceneObject(), "conditionContainer");
        tolv->prefectGo = Node(tolv->sceneObject(), "perfect");
        tolv->successGo = Node(tolv->sceneObject(), "success");
        tolv->failGo = Node(tolv->sceneObject(), "fail");
        tolv->effectStarGo = Node(tolv->sceneObject(), "effectStar");

        panel->normalSettle = Part<MatchSettlePanel>(root, "normalSettle");
        const Ref<MatchSettleGoalView> timeline =
            Part<MatchSettleGoalView>(panel->normalSettle->sceneObject(), "goals");
        panel->normalSettle->highlights = timeline;
        timeline->scrollRectTrans = Part<RectTransform>(timeline->sceneObject(), "content");
        // The challenge test looks for this bar by its name; the end bar and the three rows after
        // it are there to be hidden.
        Node(timeline->scrollRectTrans->sceneObject(), "StartGame");
        timeline->endGo = Node(timeline->scrollRectTrans->sceneObject(), "end");
        for (int i = 0; i < 3; ++i)
            Node(timeline->scrollRectTrans->sceneObject(), "row");
    }
    ~QuestResult() override {
        // Destroy takes effect with the frame run below, so that no view lives on into the next
        // test.
        Engine::EngineObject::Destroy(root);
        PrefabCache::settlementQuestCondition = nullptr;
        RunFrames();
        // The time scale is global, and one test sets it almost to zero, which would all but stop
        // scaled time for whatever runs next.
        Time::timeScale(1);
    }

    // Rows are read from the container in child order, which is that of the conditions. A row that
    // has been replaced may still be counted until a frame has run.
    std::vector<Ref<SettlementQuestConditionView>> Rows() const {
        std::vector<Ref<SettlementQuestConditionView>> rows;
        for (int i = 0; i < panel->QuestConditions->transform()->childCount(); ++i)
            rows.push_back(
                panel->QuestConditions->transform()->GetChild(i)->GetComponent<SettlementQuestConditionView>());
        return rows;
    }

    // activeSelf looks at the button's own switch alone, so a hidden parent makes no difference.
    bool Shown(const Ref<Button>& button) const { return button->sceneObject()->activeSelf(); }

    Ref<SceneObject> root;
    Ref<SettlementMatchDataPanelView> panel;
};

TEST_F(QuestResult, APassedStageRevealsItsStarsInRealTimeAndListsEachCondition) {
    Stage({true, true, false});
    // At a millionth of the normal speed, a 0.2 s wait in scaled time would last 200,000 s. The
    // stars can only appear below if their reveal runs on unscaled time, as it must when the match
    // is slowed or paused.
    Time::timeScale(0.000001f);
    root->SetActive(true);
    panel->InitQuestConditionsGameOverView("90:00");
    const auto& stars = panel->questResultView->success->QuestResultBigStarViews;
    EXPECT_TRUE(panel->questResultView->success->sceneObject()->activeSelf());
    EXPECT_FALSE(panel->questResultView->fail->sceneObject()->activeSelf());
    // Two earned stars with their animation at 0 s and 0.2 s, then the groove of the third at 0.4 s.
    const auto shown = [&] {
        // One mark for each star: a dash if hidden, G if golden, o if only its groove is showing.
        std::string marks;
        for (const auto& star : stars)
            marks += !star->sceneObject()->activeSelf() ? '-' : star->GoldenStar->activeSelf() ? 'G' : 'o';
        return marks;
    };
    EXPECT_EQ(shown(), "G--");
    // The checks fall at 0.1, 0.3 and 0.5 s, each about 0.1 s clear of a step, so that a frame
    // more or less does not change the outcome.
    RunSeconds(0.1);
    EXPECT_EQ(shown(), "G--");
    RunSeconds(0.2);
    EXPECT_EQ(shown(), "GG-");
    RunSeconds(0.2);
    EXPECT_EQ(shown(), "GGo");
    // Only an earned star plays its animation; the third shows its groove without it.
    EXPECT_TRUE(stars[1]->StarShowAnimator->enabled());
    EXPECT_FALSE(stars[2]->StarShowAnimator->enabled());

    const auto rows = Rows();
    // Fatal, because the lines below index the rows.
    ASSERT_EQ(rows.size(), 3u);
    // The count is shown as it came, 3 against a target of 2, and not capped.
    EXPECT_EQ(rows[1]->conditionText->GetComponent<Text>()->text(), "Score (3/2)");
    EXPECT_TRUE(rows[0]->goldenStar->sceneObject()->activeSelf());
    EXPECT_FALSE(rows[2]->goldenStar->sceneObject()->activeSelf());
    // The stage-clear row's title is gold whatever its result; a missing language key shows the key.
    EXPECT_EQ(rows[0]->conditionTitle->color(), rows[0]->satisfiedColor);
    EXPECT_EQ(rows[0]->conditionTitle->text(), "stage_pass_contion");
    EXPECT_EQ(rows[2]->conditionTitle->text(), "stage_challenge_contion");
    // Fewer than three stars: retry stays, exit never shows.
    EXPECT_TRUE(Shown(panel->btnQuestGameRetry));
    EXPECT_FALSE(Shown(panel->btnQuestExit));
}

TEST_F(QuestResult, ThreeStarsHideRetryAndAPressedButtonLocksUntilThePanelShowsAgain) {
    Stage({true, true, true});
    root->SetActive(true);
    panel->InitQuestConditionsGameOverView("90:00");
    EXPECT_FALSE(Shown(panel->btnQuestGameRetry));

    // A second model for the same panel, now with one star, so retry has to come back after being
    // hidden.
    Stage({true, false, false});
    int retried = 0;
    panel->GameRetryEvent += Action<>([&] { ++retried; });
    panel->InitQuestConditionsGameOverView("90:00");
    RunFrames();
    // Three rows and not six: the second call replaces those of the first, and the frame before
    // this check lets the old ones go.
    EXPECT_EQ(Rows().size(), 3u);
    ASSERT_TRUE(Shown(panel->btnQuestGameRetry));
    panel->btnQuestGameRetry->onClick->Invoke();
    EXPECT_EQ(retried, 1);
    EXPECT_FALSE(panel->btnQuestGameRetry->interactable());
    // Activation is what lifts the lock, hence the round trip through inactive.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_TRUE(panel->btnQuestGameRetry->interactable());
}

TEST_F(QuestResult, AFailedStageShowsTheFailureBlockAndNoStars) {
    // Both other conditions are met, but the first is the one that clears the stage, and it alone
    // decides.
    Stage({false, true, true});
    root->SetActive(true);
    panel->InitQuestConditionsGameOverView("90:00");
    // One second is well past the 0.4 s at which a last star would appear, so a late reveal would
    // be caught too.
    RunSeconds(1);
    EXPECT_FALSE(panel->questResultView->success->sceneObject()->activeSelf());
    EXPECT_TRUE(panel->questResultView->fail->sceneObject()->activeSelf());
    EXPECT_TRUE(panel->questResultView->failBg->activeSelf());
    for (const auto& star : panel->questResultView->success->QuestResultBigStarViews)
        EXPECT_FALSE(star->sceneObject()->activeSelf());
}

TEST_F(QuestResult, TheChallengeShowsItsVerdictAndLeavesTheTimelineOnlyItsStartBar) {
    struct Case {
        std::array<bool, 3> results;
        const char* verdict;
        // One flag serves both buttons: a perfect result hides them and the other two show them,
        // unlike the plain quest above, where exit stays hidden.
        bool retryAndExit;
    };
    // The cases are all conditions met, the clearing one met with another missed, and the clearing
    // one missed with both others met.
    for (const Case& c : {Case{{true, true, true}, "perfect", false}, Case{{true, false, true}, "success", true},
                          Case{{false, true, true}, "fail", true}}) {
        SCOPED_TRACE(c.verdict);
        Stage(c.results, "Tolv");
        root->SetActive(true);
        panel->OnShowTolvMatchResult();
        RunFrames(2);
        const Ref<TolvQuestResultView> tolv = panel->tolvResultView;
        EXPECT_EQ(tolv->prefectGo->activeSelf(), std::string(c.verdict) == "perfect");
        EXPECT_EQ(tolv->successGo->activeSelf(), std::string(c.verdict) == "success");
        EXPECT_EQ(tolv->failGo->activeSelf(), std::string(c.verdict) == "fail");
        EXPECT_EQ(Shown(panel->btnQuestGameRetry), c.retryAndExit);
        EXPECT_EQ(Shown(panel->btnQuestExit), c.retryAndExit);
        EXPECT_TRUE(panel->QuestResultPanel->activeSelf());
        // Three entries in every pass although the panel is reused, so those of an earlier pass do
        // not pile up.
        EXPECT_EQ(tolv->containerRect->childCount(), 3);
        const Ref<RectTransform> content = panel->normalSettle->highlights->scrollRectTrans;
        std::vector<std::string> shownBars;
        for (int i = 0; i < content->childCount(); ++i)
            if (content->GetChild(i)->sceneObject()->activeSelf())
                shownBars.push_back(content->GetChild(i)->sceneObject()->name());
        EXPECT_EQ(shownBars, std::vector<std::string>{"StartGame"});
        // Switched off so that SetActive(true) in the next pass is a real activation again.
        root->SetActive(false);
    }
}

// The page before a quest match.
struct QuestPage : testing::Test {
    QuestPage() {
        // The model has to exist before the page is activated, since the page fills its texts at
        // that moment.
        Stage({false, false, false});
        root = Node(nullptr, "QuestConditionShowView");
        root->SetActive(false);
        page = root->AddComponent<QuestConditionShowView>();
        // Two slots for three conditions: the third, Assist, has no place and must be left out
        // without an error.
        page->conditions = {Part<Text>(root, "1"), Part<Text>(root, "2")};
        page->startGame = Part<Button>(root, "start");
        page->questContainer = Node(root, "quest");
        page->tolvContainer = Node(root, "tolv");
    }
    ~QuestPage() override {
        Engine::EngineObject::Destroy(root);
        RunFrames();
    }

    Ref<SceneObject> root;
    Ref<QuestConditionShowView> page;
};

TEST_F(QuestPage, ListsTheFirstConditionsItHasSlotsForAndStartsAfterItsWait) {
    root->SetActive(true);
    EXPECT_EQ(page->conditions[0]->text(), "Win");
    EXPECT_EQ(page->conditions[1]->text(), "Score");
    EXPECT_TRUE(page->questContainer->activeSelf());
    EXPECT_FALSE(page->tolvContainer->activeSelf());
    // The two waits bracket the delay: the page is still open at 2.8 s and closed by 3.2 s.
    RunSeconds(2.8);
    EXPECT_TRUE(root->activeSelf());
    RunSeconds(0.4);
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(QuestPage, TheStartButtonStartsAtOnceAndStopsTheTimer) {
    root->SetActive(true);
    RunSeconds(1);
    page->startGame->onClick->Invoke();
    EXPECT_FALSE(root->activeSelf());
    // With the timer dropped, the wait cannot run out later on a page that is already closed.
    EXPECT_FALSE(page->timerRoutine);
}

// One row of the in-match panel.
TEST(QuestRow, CountsTurnGoldOrSilverAndTheFoldFlipsItsArrow) {
    const auto model = Stage({false, false, false});
    const Ref<SceneObject> root = Node(nullptr, "QuestConditionView");
    const Ref<QuestConditionView> row = root->AddComponent<QuestConditionView>();
    root->AddComponent<Engine::Animator>();
    row->conditionText = Part<Text>(root, "text")->sceneObject();
    row->clearSign = Node(root, "clear");
    row->FoldButton = Part<Button>(root, "fold");
    row->DetailPanel = Node(root, "detail");
    row->FoldArrow = Node(root, "arrow");
    // Index 1 is the Score condition, of type 1, which targets no athletes.
    const Ref<CoreGame::UI::Models::QuestCondition> condition =
        model->MatchBaseInfo()->QuestConditions()->Conditions()[1];
    row->Init(condition);
    const Ref<Text> text = row->conditionText->GetComponent<Text>();
    // A missing language key shows the key; the condition is no athlete's, so the row has no list.
    EXPECT_EQ(text->text(), "questCondition_Text");
    EXPECT_EQ(text->color(), row->dissatisfiedColor);
    EXPECT_FALSE(row->clearSign->activeSelf());
    EXPECT_FALSE(row->FoldButton->sceneObject()->activeSelf());
    row->SetIsSatisfied(true);
    EXPECT_EQ(text->color(), row->satisfiedColor);
    row->SetIsSatisfied(false);
    EXPECT_EQ(text->color(), row->dissatisfiedColor);
    // Called directly, as the fold button is hidden for this row. The first call folds the detail
    // away; the second opens it and leaves the arrow mirrored in y.
    row->OnFoldToggle();
    EXPECT_TRUE(row->IsFolded);
    EXPECT_FALSE(row->DetailPanel->activeSelf());
    row->OnFoldToggle();
    EXPECT_EQ(row->FoldArrow->transform()->localScale(), (Engine::Vector3{1, -1, 1}));
    Engine::EngineObject::Destroy(root);
    RunFrames();
}

TEST(QuestRow, ListsTheTargetedAthletesOnThePitchAndRebuildsTheListAfterASubstitution) {
    // Role 40 puts the twelfth athlete on the bench, and the condition aims at him through baseId.
    // The list can therefore only be empty until his role changes.
    const auto model = BuildModel(R"(
        description.player.athletes[12].role = 40
        description.baseInfo.questConditions = {{type = 11, targetCount = 1, isStageClearCondition = false,
                                                 result = false, count = 0, text = "Score", baseId = "Kelmor"}})");
    const Ref<SceneObject> root = Node(nullptr, "QuestConditionView");
    const Ref<QuestConditionView> row = root->AddComponent<QuestConditionView>();
    row->conditionText = Part<Text>(root, "text")->sceneObject();
    row->FoldButton = Part<Button>(root, "fold");
    row->DetailPanel = Node(root, "detail");
    row->PlayersPanel = Node(row->DetailPanel, "players");
    row->NoPlayerPanel = Node(row->DetailPanel, "none");
    row->NoPlayerText = Part<Text>(row->NoPlayerPanel, "noneText");
    const Ref<CoreGame::UI::Views::QuestConditionItemView> entry =
        TemplateWith<CoreGame::UI::Views::QuestConditionItemView>("entry");
    entry->Name = Part<Text>(entry->sceneObject(), "name");
    row->PlayerTemplate = entry->sceneObject();
    const auto condition = model->MatchBaseInfo()->QuestConditions()->Conditions()[0];
    // Index 11 is athletes[12] of the chunk: Lua counts from 1 and this list from 0.
    const auto bench = model->PlayerTeam()->Athletes()[11];

    // On the bench: never listed, whatever the condition targets.
    row->Init(condition);
    EXPECT_TRUE(row->FoldButton->sceneObject()->activeSelf());
    EXPECT_FALSE(row->PlayersPanel->activeSelf());
    EXPECT_TRUE(row->NoPlayerPanel->activeSelf());
    EXPECT_EQ(row->NoPlayerText->text(), "questCondition_noSuchPlayer");

    // Substituted in, the next initialisation lists him; back on the bench, his entry is hidden, not destroyed.
    bench->SetRole(3);
    row->Init(condition);
    ASSERT_EQ(row->PlayersPanel->transform()->childCount(), 1);
    // Kept to show further down that the same entry is hidden and shown again, not replaced by
    // another.
    const Ref<SceneObject> listed = row->PlayersPanel->transform()->GetChild(0)->sceneObject();
    EXPECT_TRUE(row->PlayersPanel->activeSelf());
    EXPECT_TRUE(listed->activeSelf());
    EXPECT_EQ(listed->GetComponent<CoreGame::UI::Views::QuestConditionItemView>()->Name->text(),
              bench->DisplayName().value_or(""));
    // Any role outside 1 to 26 is the bench, 0 as the sample gives it among them.
    for (const int benched : {40, 0, -1, 27}) {
        // He is put on the pitch first in every pass, so that the hiding checked below is the work
        // of this role and not left over from the pass before.
        bench->SetRole(3);
        row->Init(condition);
        ASSERT_TRUE(listed->activeSelf());
        bench->SetRole(benched);
        row->Init(condition);
        EXPECT_EQ(row->PlayersPanel->transform()->childCount(), 1) << benched;
        EXPECT_FALSE(listed->activeSelf()) << benched;
        EXPECT_TRUE(row->NoPlayerPanel->activeSelf()) << benched;
    }
    Engine::EngineObject::Destroy(root);
    RunFrames();
}

}
}
