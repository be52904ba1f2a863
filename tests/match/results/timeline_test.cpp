/*
 * Checks the goal timeline that MatchSettleGoalView builds after a match, on a scene whose nodes
 * the fixture makes by hand. Each test turns a stage string into a match model with Build and then
 * calls one of the view's Init methods. The model is not passed to the view, so Build has to run
 * first; the view finds what the last Build left. Rows and EndText read the result back from the
 * scene as text.
 */
#include "match/hud/prefab_cache.h"
#include "match/results/highlights/match_highlight_bar_view.h"
#include "match/results/highlights/match_highlight_info.h"
#include "match/results/highlights/match_highlight_item_view.h"
#include "match/results/highlights/match_settle_goal_view.h"
#include "platform/runtime/strings.h"
#include "results_rig.h"

#include <fmt/format.h>

namespace qx {
namespace {

using namespace CoreGame::UI::Views;
using namespace Testing::Results;
using CoreGame::UI::Models::MatchHighlightInfo;
using Engine::Time;
using Engine::UI::Button;
using Engine::UI::Image;
using Engine::UI::Text;
using Testing::RunFrames;
using Testing::RunSeconds;

// A stage that starts at minute 60 with the score given, and ends with that score.
std::string StageFrom60(int mine, int theirs, int matchTime = 2) {
    // Doubled braces are fmt's escape for a single one. StageFrom60(2, 1) gives a description
    // ending in "matchTime = 2", then "|", then "{statistics = {player = Sample.statistics(2),
    // opponent = Sample.statistics(1)}}".
    return fmt::format("description.baseInfo.specialStart = {{startTime = 60}} description.baseInfo.randSeed = 7 "
                       "description.baseInfo.matchTime = {}",
                       matchTime) +
           "|" +
           fmt::format("{{statistics = {{player = Sample.statistics({}), opponent = Sample.statistics({})}}}}", mine,
                       theirs);
}

Ref<CoreGame::UI::Models::MatchInfoModel> Build(const std::string& stage) {
    // Neither half may contain a "|" of its own, and the separator must be there, since parts[1]
    // is read without a check.
    const auto parts = Strings::Split(stage, "|");
    return BuildModel(parts[0], parts[1]);
}

Ref<MatchHighlightBarView> MakeBar(const Ref<SceneObject>& parent, const std::string& name) {
    const Ref<SceneObject> object = Node(parent, name);
    const Ref<MatchHighlightBarView> bar = object->AddComponent<MatchHighlightBarView>();
    bar->record = Part<Button>(object, "record");
    bar->athleteName = Part<Text>(object, "athleteName");
    bar->goalTime = Part<Text>(object, "goalTime");
    bar->recordIcon = Part<Image>(object, "recordIcon");
    return bar;
}

struct Timeline : testing::Test {
    Timeline() {
        // The template is wired once and handed over through the static PrefabCache, where the
        // view looks for its rows. It has both sides, and Rows later tells them apart by which one
        // is active.
        const Ref<MatchHighlightItemView> row = TemplateWith<MatchHighlightItemView>("HighlightItem");
        row->left = MakeBar(row->sceneObject(), "left");
        row->right = MakeBar(row->sceneObject(), "right");
        row->bgImg = Node(row->sceneObject(), "bg");
        PrefabCache::HighlightItem = row->sceneObject();

        root = Node(nullptr, "MatchSettleGoalView");
        // The root stays inactive until its fields are set, so whatever the view does on becoming
        // active finds them filled.
        root->SetActive(false);
        view = root->AddComponent<MatchSettleGoalView>();
        view->scrollRectTrans = Part<RectTransform>(root, "content");
        // A plain node without a MatchHighlightItemView, so Rows passes over it. The view must
        // leave it in first place when it lists goals again.
        Node(view->scrollRectTrans->sceneObject(), "StartGame");
        view->endGo = MakeBar(view->scrollRectTrans->sceneObject(), "end")->sceneObject();
        view->tip = Part<Text>(root, "tip");
        view->buttons = Node(root, "buttons");
        root->SetActive(true);
        RunFrames();
    }
    ~Timeline() override {
        // The cache and the time scale are shared by the whole process, so both are put back here.
        // The frame lets the destruction finish before the next test builds its scene.
        Engine::EngineObject::Destroy(root);
        PrefabCache::HighlightItem = nullptr;
        RunFrames();
        Time::timeScale(1);
    }

    /// The rows in the content, in order: "<side> <minute>' <score>".
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int i = 0; i < view->scrollRectTrans->childCount(); ++i) {
            const Ref<SceneObject> child = view->scrollRectTrans->GetChild(i)->sceneObject();
            const Ref<MatchHighlightItemView> item = child->GetComponent<MatchHighlightItemView>();
            if (!item)
                continue;
            // Only the left bar's state is asked: if it is inactive, the right one is taken as the
            // side shown. A goal without a score leaves an empty string after the last space.
            const Ref<MatchHighlightBarView> bar = item->left->sceneObject()->activeSelf() ? item->left : item->right;
            rows.push_back(std::string(bar == item->left ? "left " : "right ") + bar->goalTime->text() + " " +
                           bar->selfInfo->matchScore.value_or(""));
        }
        return rows;
    }

    std::string EndText() const { return view->endGo->GetComponent<MatchHighlightBarView>()->goalTime->text(); }

    Ref<SceneObject> root;
    Ref<MatchSettleGoalView> view;
};

int Minute(const std::string& row) {
    // For "left 12' 1 - 0" the second word is "12'", and stoi stops at the apostrophe, giving 12.
    return std::stoi(Strings::Split(row, " ")[1]);
}

TEST_F(Timeline, AStageFromMinute60InventsTheEarlierGoalsInSlotsByTheSeedTheSameEachTime) {
    Build(StageFrom60(2, 1));
    int ended = 0;
    view->InitAllHighlightsView(Action<>([&] { ++ended; }));
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].starts_with("left ") && rows[0].ends_with(" 1 - 0")) << rows[0];
    EXPECT_TRUE(rows[1].starts_with("left ") && rows[1].ends_with(" 2 - 0")) << rows[1];
    EXPECT_TRUE(rows[2].starts_with("right ") && rows[2].ends_with(" 2 - 1")) << rows[2];
    // Three goals share the 60 minutes already played, so each gets a slot of 20: 1 to 20, 21 to
    // 40 and 41 to 60. The exact minute inside a slot is left to the seed.
    EXPECT_TRUE(Minute(rows[0]) >= 1 && Minute(rows[0]) <= 20) << rows[0];
    EXPECT_TRUE(Minute(rows[1]) >= 21 && Minute(rows[1]) <= 40) << rows[1];
    EXPECT_TRUE(Minute(rows[2]) >= 41 && Minute(rows[2]) <= 60) << rows[2];
    EXPECT_EQ(view->simulatedGoalCount, 3);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(EndText(), "90'");
    // The height grows with the rows: 86 + 76 * 3 = 314.
    EXPECT_FLOAT_EQ(view->scrollRectTrans->sizeDelta().y, 86 + 76 * 3);
    EXPECT_TRUE(view->buttons->activeSelf());
    // The end bar closes the content, and the bars' buttons take clicks once the timeline is complete.
    EXPECT_EQ(view->scrollRectTrans->GetChild(view->scrollRectTrans->childCount() - 1)->sceneObject(), view->endGo);
    for (const Ref<MatchHighlightBarView>& bar : view->highlightViewList)
        EXPECT_TRUE(bar->record->enabled());

    // The same seed names the same scorers in the same minutes at every build.
    std::vector<std::string> names;
    for (const Ref<MatchHighlightInfo>& entry : view->highlightsList)
        names.push_back(entry->playerDisplayName.value_or("?"));
    // No callback is given this time, which the view has to accept. The frame after it gives the
    // rows of the first build time to leave the content before they are counted.
    view->InitAllHighlightsView(nullptr);
    RunFrames();
    EXPECT_EQ(Rows(), rows);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view->highlightsList[i]->playerDisplayName.value_or("?"), names[i]);
}

TEST_F(Timeline, ASecondSettlementListsOnlyItsOwnGoalsAndKeepsTheStartBar) {
    Build(StageFrom60(2, 1));
    view->InitAllHighlightsView(nullptr);
    RunFrames();
    Build(StageFrom60(1, 0));
    view->InitAllHighlightsView(nullptr);
    RunFrames();
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_TRUE(Rows()[0].ends_with(" 1 - 0"));
    EXPECT_EQ(view->scrollRectTrans->GetChild(0)->sceneObject()->name(), "StartGame");
    // One entry, not four: the view's own list starts again as well, not only the nodes in the
    // scene.
    EXPECT_EQ(view->highlightViewList.Count(), 1);
}

TEST_F(Timeline, TheEndBarShowsTheLastMinuteOfTheMatchTimeRule) {
    // The score is 0 - 0 in each case, so the end minute comes from the rule alone and no goal row
    // may appear. One view goes through all four rules, so an end text left from the rule before
    // would show.
    for (const auto& [rule, text] :
         std::initializer_list<std::pair<int, const char*>>{{1, "150'"}, {2, "90'"}, {3, "120'"}, {4, "120'"}}) {
        SCOPED_TRACE(rule);
        Build(StageFrom60(0, 0, rule));
        view->InitAllHighlightsView(nullptr);
        EXPECT_EQ(EndText(), text);
        EXPECT_TRUE(Rows().empty());
    }
}

TEST_F(Timeline, ASkippedMatchCyclesItsTipInRealSecondsAndAddsTheLaterGoalsApart) {
    const auto model = Build(StageFrom60(1, 0));
    // With game time almost standing still, the tip and the rows can only move on if the view
    // counts unscaled time.
    Time::timeScale(0.000001f);
    // The view takes its wording from this text and shows it with none to three dots, so it has to
    // be set before InitSkipView.
    view->tip->text("Finishing...");
    int ended = 0;
    view->InitSkipView(Action<>([&] { ++ended; }));
    RunFrames(2);
    EXPECT_EQ(Rows().size(), 1u);
    EXPECT_FALSE(view->buttons->activeSelf());
    std::vector<std::string> tips{view->tip->text()};
    // Only changes are recorded. Seventy frames are enough for the four changes that bring the tip
    // back to its first form, and too few for a fifth.
    for (int i = 0; i < 70; ++i) {
        RunFrames();
        if (tips.back() != view->tip->text())
            tips.push_back(view->tip->text());
    }
    EXPECT_EQ(tips, (std::vector<std::string>{"Finishing", "Finishing.", "Finishing..", "Finishing...", "Finishing"}));

    // The result: the goals of the key events, here two after the skip.
    List<Ref<MatchHighlightInfo>> remain;
    remain.Add(New<MatchHighlightInfo>(model->PlayerTeam(), true, 70, 70, 1));
    remain.Add(New<MatchHighlightInfo>(model->OpponentTeam(), false, 80, 80, 2));
    view->InitRemainHighlightsView(remain);
    RunFrames(2);
    // The later goals come one at a time: the first within two frames, the second still absent
    // after 0.3 seconds and present after 0.2 more.
    EXPECT_EQ(Rows().size(), 2u);
    RunSeconds(0.3);
    EXPECT_EQ(Rows().size(), 2u);
    RunSeconds(0.2);
    EXPECT_EQ(Rows().size(), 3u);
    RunSeconds(0.5);
    EXPECT_EQ(view->tip->text(), "Finishing...");
    EXPECT_TRUE(view->buttons->activeSelf());
    // The callback was given to InitSkipView, yet it runs only once the remaining goals are
    // listed, together with the return of the buttons.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Minute(Rows()[1]), 70);
    EXPECT_EQ(Minute(Rows()[2]), 80);
}

}
}
