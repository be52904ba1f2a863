/*
 * Checks the seven statistics rows of the settlement: their texts, the growth of their bars, and
 * the glows and masks that go with it. The fixture feeds fixed figures into the match model, wires
 * one row per statistic under an inactive root and leaves activation and InitView to the tests,
 * which call them in either order. Rows are then addressed by index, so the order of wiring, the
 * expected table and the indices in the checks belong together.
 */
#include "match/results/settlement/match_half_data_panel.h"
#include "match/results/settlement/settlement_match_title_view.h"
#include "match/results/statistics/settlement_data_group_view.h"
#include "match/results/statistics/settlement_data_item_view.h"
#include "platform/engine/canvas/graphics/masks.h"
#include "platform/runtime/strings.h"
#include "results_rig.h"

namespace qx {
namespace {

using namespace CoreGame::UI::Views;
using namespace Testing::Results;
using Engine::Time;
using Engine::UI::Image;
using Engine::UI::Text;
using Testing::RunFrames;
using Testing::RunSeconds;

// Both sides' figures, as the scripts report them after the match.
constexpr std::string_view figures = R"((function()
    local p, o = Sample.statistics(2), Sample.statistics(1)
    p.shootTimes, p.shootOnGoalTimes, p.possession, p.passing, p.stealTimes = 7, 3, 55, 80, 3
    p.interceptTimes, p.cornerTimes, p.foulTimes, p.offsideTimes = 4, 0, 2, 1
    o.shootTimes, o.shootOnGoalTimes, o.possession, o.passing, o.stealTimes = 5, 1, 45, 75, 0
    o.interceptTimes, o.cornerTimes, o.foulTimes, o.offsideTimes = 4, 0, 3, 0
    return {statistics = {player = p, opponent = o}}
end)())";

// Keeps handles to the parts a test inspects, including the masks, which are not assigned to any
// field of the view here.
struct Row {
    Ref<SettlementDataItemView> view;
    Ref<Image> mine, theirs;
    Ref<SceneObject> myEffect, theirEffect;
    Ref<Engine::UI::RectMask2D> myMask, theirMask;
};

// A row as the template has it: each bar under a clip mask of its own, and a glow beside it.
Row MakeRow(const Ref<SceneObject>& parent, const std::string& name) {
    Row row;
    const Ref<SceneObject> object = Node(parent, name);
    row.view = object->AddComponent<SettlementDataItemView>();
    row.view->playerInfo = Part<Text>(object, "playerInfo");
    row.view->opponentInfo = Part<Text>(object, "opponentInfo");
    row.myMask = Part<Engine::UI::RectMask2D>(object, "playerMask");
    row.theirMask = Part<Engine::UI::RectMask2D>(object, "opponentMask");
    row.mine = row.view->playerPercent = Part<Image>(row.myMask->sceneObject(), "bar");
    row.theirs = row.view->opponentPercent = Part<Image>(row.theirMask->sceneObject(), "bar");
    // 40 is the starting width, and it is also what a side with a zero figure is expected to keep,
    // as in the steals and corners rows.
    row.mine->rectTransform()->sizeDelta({40, 10});
    row.theirs->rectTransform()->sizeDelta({40, 10});
    row.myEffect = row.view->playerEffect = Node(object, "playerEffect");
    row.theirEffect = row.view->opponentEffect = Node(object, "opponentEffect");
    return row;
}

struct Statistics : testing::Test {
    Statistics() {
        BuildModel("", figures);
        root = Node(nullptr, "Settlement");
        root->SetActive(false);
        group = root->AddComponent<SettlementDataGroupView>();
        for (auto [field, name] :
             std::initializer_list<std::pair<Ref<SettlementDataItemView> SettlementDataGroupView::*, const char*>>{
                 {&SettlementDataGroupView::shootDataView, "shots"},
                 {&SettlementDataGroupView::controlDataView, "possession"},
                 {&SettlementDataGroupView::stealDataView, "steals"},
                 {&SettlementDataGroupView::interceptDataView, "interceptions"},
                 {&SettlementDataGroupView::foulDataView, "fouls"},
                 {&SettlementDataGroupView::cornerDataView, "corners"},
                 {&SettlementDataGroupView::passDataView, "passing"}}) {
            // The order of this list fixes the indices used below: 0 is shots, 2 steals, 5 corners
            // and 6 passing.
            rows.push_back(MakeRow(root, name));
            (*group).*field = rows.back().view;
        }
    }
    ~Statistics() override {
        Engine::EngineObject::Destroy(root);
        RunFrames();
        // The time scale is global, and one test nearly stops it.
        Time::timeScale(1);
    }

    Ref<SceneObject> root;
    Ref<SettlementDataGroupView> group;
    std::vector<Row> rows;
};

TEST_F(Statistics, RowsShowBothFiguresAndGrowTheirBarsToTheShareOf132InRealTime) {
    // Called before activation here, so the figures must wait in the row until it starts. The
    // other test does it the other way round.
    group->InitView();
    // As after a skip: play stands nearly still while the settlement shows.
    Time::timeScale(0.000001f);
    root->SetActive(true);
    RunFrames();
    // One frame after activation the glow is still off, so growth does not begin at once.
    EXPECT_FALSE(rows[0].myEffect->activeSelf());
    RunSeconds(0.6);
    // Growing: the glows are on and the masks off, so that nothing is cut.
    EXPECT_TRUE(rows[0].myEffect->activeSelf());
    EXPECT_FALSE(rows[0].myMask->enabled());
    // About 1.3 real seconds have now passed and the bars must be at full width, though game time
    // has hardly moved.
    RunSeconds(0.7);

    struct Expected {
        const char *mine, *theirs;
        float myWidth, theirWidth;
    };
    // Counts share 132 between the sides: 7 shots against 5 give 132 * 7 / 12 = 77 and 55, and 2
    // fouls against 3 give 52.8 and 79.2. Percentages are taken of 132 directly, so passing at 80%
    // and 75% gives 105.6 and 99, which need not add up to 132. Brackets hold the second figure,
    // shots on goal or offsides.
    const Expected expected[] = {
        {"7[3]", "5[1]", 132 * 7 / 12.0f, 132 * 5 / 12.0f},
        {"55%", "45%", 72.6f, 59.4f},
        {"3", "0", 132, 40},
        {"4", "4", 66, 66},
        {"2[1]", "3[0]", 52.8f, 79.2f},
        {"0", "0", 40, 40},
        {"80%", "75%", 105.6f, 99},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].view->playerInfo->text(), expected[i].mine);
        EXPECT_EQ(rows[i].view->opponentInfo->text(), expected[i].theirs);
        EXPECT_NEAR(Width(rows[i].mine), expected[i].myWidth, 1e-3);
        EXPECT_NEAR(Width(rows[i].theirs), expected[i].theirWidth, 1e-3);
        // With growth over, the masks are back on.
        EXPECT_TRUE(rows[i].myMask->enabled());
    }
    // 3 against 0: the empty side keeps its bar and shows no glow; 0 against 0 shows none on either.
    EXPECT_TRUE(rows[2].myEffect->activeSelf());
    EXPECT_FALSE(rows[2].theirEffect->activeSelf());
    EXPECT_FALSE(rows[5].myEffect->activeSelf());
    EXPECT_FALSE(rows[5].theirEffect->activeSelf());
}

TEST_F(Statistics, ARowThatHasStartedShowsTheFiguresGivenLater) {
    root->SetActive(true);
    group->InitView();
    // Long enough for the first growth to end, so the new figures meet a row at rest.
    RunSeconds(1.5);
    ASSERT_EQ(rows[0].view->playerInfo->text(), "7[3]");
    // The break before extra time, or a retried match: new figures reach a row that is already shown.
    BuildModel("",
               Strings::Replace(figures, "p.shootTimes, p.shootOnGoalTimes, p.possession, p.passing, p.stealTimes = 7",
                                "p.shootTimes, p.shootOnGoalTimes, p.possession, p.passing, p.stealTimes = 11"));
    // Only the player's shots changed, from 7 to 11. The text must follow at once, without a frame
    // in between, while the bar needs time to grow again.
    group->InitView();
    EXPECT_EQ(rows[0].view->playerInfo->text(), "11[3]");
    RunSeconds(1.5);
    // The total is now 11 + 5 = 16, so the bar ends at 132 * 11 / 16 = 90.75 instead of the
    // earlier 77.
    EXPECT_NEAR(Width(rows[0].mine), 132 * 11 / 16.0f, 1e-3);
}

}
}
