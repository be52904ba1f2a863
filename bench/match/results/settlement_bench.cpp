/*
 * Times the opening of a match's settlement screen against the bare instantiation of its rows,
 * then counts what the open screen allocates while it stands. Small helpers build the nodes in
 * code and fill the views' fields with them. The benchmark sets up the match model by a script,
 * puts a row template into the prefab cache and hangs the timeline, title and statistics under one
 * root. Both measured closures clear their own rows first, so they can be repeated in any number.
 * The model and the template must stand before the first opening.
 */
#include "match/hud/prefab_cache.h"
#include "match/results/highlights/match_highlight_bar_view.h"
#include "match/results/highlights/match_highlight_item_view.h"
#include "match/results/highlights/match_settle_goal_view.h"
#include "match/results/settlement/settlement_match_title_view.h"
#include "match/results/statistics/settlement_data_group_view.h"
#include "match/results/statistics/settlement_data_item_view.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/scene/scene_object.h"
#include "support/allocations.h"
#include "support/frames.h"
#include "support/match_models.h"
#include "support/timing.h"

namespace qx {
namespace {

using namespace CoreGame::UI::Views;
using Engine::EngineObject;
using Engine::RectTransform;
using Engine::SceneObject;

// Must equal the goals of both sides in the benchmark's script, 12 + 8 = 20. It is both the row
// count expected of the timeline and the number of copies the baseline makes.
constexpr int Goals = 20;

Ref<SceneObject> Node(const Ref<SceneObject>& parent, const std::string& name) {
    const Ref<SceneObject> object = New<SceneObject>(name);
    object->AddComponent<RectTransform>();
    // A null parent leaves the node a root, as for "Settlement".
    if (parent)
        object->transform()->SetParent(parent->transform(), false);
    return object;
}

template <class T>
Ref<T> Part(const Ref<SceneObject>& parent, const std::string& name) {
    // Node has already added the RectTransform, so the component joins an object that is laid out
    // as interface.
    return Node(parent, name)->AddComponent<T>();
}

// Serves both as one side of a row and, under the timeline's content, as its end mark.
Ref<MatchHighlightBarView> Bar(const Ref<SceneObject>& parent, const std::string& name) {
    const Ref<MatchHighlightBarView> bar = Part<MatchHighlightBarView>(parent, name);
    bar->record = Part<Engine::UI::Button>(bar->sceneObject(), "record");
    bar->athleteName = Part<Engine::UI::Text>(bar->sceneObject(), "name");
    bar->goalTime = Part<Engine::UI::Text>(bar->sceneObject(), "time");
    bar->recordIcon = Part<Engine::UI::Image>(bar->sceneObject(), "icon");
    return bar;
}

/// The row template, as the sample has it: two sides of a name, a minute and a button, and a background.
Ref<SceneObject> RowTemplate() {
    const Ref<SceneObject> row = New<SceneObject>("HighlightItem", SceneObject::AsTemplate());
    row->AddComponent<RectTransform>();
    const Ref<MatchHighlightItemView> item = row->AddComponent<MatchHighlightItemView>();
    item->left = Bar(row, "left");
    item->right = Bar(row, "right");
    item->bgImg = Node(row, "bg");
    return row;
}

Ref<SettlementMatchTitleView> Title(const Ref<SceneObject>& parent) {
    const Ref<SettlementMatchTitleView> title = Part<SettlementMatchTitleView>(parent, "title");
    title->playerLogo = Part<Engine::UI::Image>(title->sceneObject(), "playerLogo");
    title->opponentLogo = Part<Engine::UI::Image>(title->sceneObject(), "opponentLogo");
    // The five labels share one type, so pointers to members let a single loop give each field its
    // own text.
    for (auto field : {&SettlementMatchTitleView::playerTeamName, &SettlementMatchTitleView::opponentTeamName,
                       &SettlementMatchTitleView::leftScore, &SettlementMatchTitleView::rightScore,
                       &SettlementMatchTitleView::matchTime})
        (*title).*field = Part<Engine::UI::Text>(title->sceneObject(), "text");
    return title;
}

Ref<SettlementDataGroupView> Statistics(const Ref<SceneObject>& parent) {
    const Ref<SettlementDataGroupView> group = Part<SettlementDataGroupView>(parent, "datas");
    for (auto field : {&SettlementDataGroupView::shootDataView, &SettlementDataGroupView::controlDataView,
                       &SettlementDataGroupView::stealDataView, &SettlementDataGroupView::interceptDataView,
                       &SettlementDataGroupView::foulDataView, &SettlementDataGroupView::cornerDataView,
                       &SettlementDataGroupView::passDataView}) {
        // Each statistic gets a row of its own, with the texts and bars as children of that row
        // and not of the group.
        const Ref<SettlementDataItemView> row = Part<SettlementDataItemView>(group->sceneObject(), "row");
        row->playerInfo = Part<Engine::UI::Text>(row->sceneObject(), "player");
        row->opponentInfo = Part<Engine::UI::Text>(row->sceneObject(), "opponent");
        row->playerPercent = Part<Engine::UI::Image>(row->sceneObject(), "playerBar");
        row->opponentPercent = Part<Engine::UI::Image>(row->sceneObject(), "opponentBar");
        (*group).*field = row;
    }
    return group;
}

// Immediately, so that each round starts from an empty content.
void ClearRows(const Ref<RectTransform>& content) {
    // Backwards, because an immediate destruction moves the later children down. Going up,
    // destroying child 1 would bring child 2 to index 1 while the loop went on to 2, and that row
    // would be left over.
    for (int i = content->childCount() - 1; i >= 0; --i) {
        const Ref<SceneObject> child = content->GetChild(i)->sceneObject();
        // Only rows carry this component, so "StartGame" and "end", which lie in the same content,
        // outlast every round.
        if (child->GetComponent<MatchHighlightItemView>())
            EngineObject::DestroyImmediate(child);
    }
}

void OpeningTheSettlementOfATwentyGoalMatch(benchmark::State& state) {
    // A stage that starts at minute 60 with 12 - 8 on the board: the timeline lists twenty goals. The model starts
    // afresh: one that an earlier benchmark left unbuilt would build itself from the simulation's own module.
    Testing::RunMatch(R"(
        description.baseInfo.specialStart = {startTime = 60}
        Models.MatchInfoModel.ClearInstance()
        build():SetMatchResultData{statistics = {player = Sample.statistics(12), opponent = Sample.statistics(8)}})");
    const Ref<SceneObject> row = RowTemplate();
    PrefabCache::HighlightItem = row;
    const Ref<SceneObject> root = Node(nullptr, "Settlement");
    const Ref<MatchSettleGoalView> timeline = Part<MatchSettleGoalView>(root, "goals");
    // The cast holds because Node gives each object a RectTransform.
    timeline->scrollRectTrans = Cast<RectTransform>(Node(timeline->sceneObject(), "content")->transform());
    Node(timeline->scrollRectTrans->sceneObject(), "StartGame");
    timeline->endGo = Bar(timeline->scrollRectTrans->sceneObject(), "end")->sceneObject();
    const Ref<SettlementMatchTitleView> title = Title(root);
    const Ref<SettlementDataGroupView> statistics = Statistics(root);
    Testing::RunFrames();

    // A content of its own, so that neither side clears or counts the other's rows; under the same
    // root, it goes with the rest at the end.
    const Ref<RectTransform> baselineContent = Cast<RectTransform>(Node(root, "plain")->transform());
    // Clearing belongs to the step: a repeated opening pays for removing the previous 20 rows,
    // just as a repeated baseline does.
    const auto opening = [&] {
        ClearRows(timeline->scrollRectTrans);
        timeline->InitAllHighlightsView(nullptr);
        statistics->InitView();
        title->InitView("90 : 00", true);
    };
    const auto instantiating = [&] {
        ClearRows(baselineContent);
        for (int i = 0; i < Goals; ++i)
            EngineObject::Instantiate(row, baselineContent, true);
    };
    // One opening ahead of the measurement gives the check below a filled list and keeps
    // first-time work out of the ratio.
    opening();
    if (timeline->highlightViewList.Count() != Goals)
        state.SkipWithError("the timeline does not list twenty goals");
    // Both closures do their work once for each call, hence the 1 after the limits. Filling the
    // rows, the statistics and the title may together add about half the cost of the 20 copies
    // before the limit of 1.5 is passed.
    Bench::ReportRatio(state,
                       {.what = "opening the settlement of a 20-goal match (timeline, statistics, title)",
                        .against = "instantiating its 20 row templates alone",
                        .limit = 1.5},
                       1, opening, instantiating);

    // Once open and its bars grown, the settlement's frames make nothing new.
    opening();
    // These frames let the bars finish growing before the first reading; counted earlier, the
    // growth would be charged to the settled screen.
    Testing::RunFrames(45);
    const size_t before = Bench::AllocationCount();
    Testing::RunFrames(30);
    // Counted before the report's own name is made, which allocates.
    const size_t allocations = Bench::AllocationCount() - before;
    // The total is reported and not an average, so even one allocation in a single frame of the 30
    // shows.
    Bench::ReportCount(state, "allocations in 30 frames of an open settlement", double(allocations), 0);
    // Takes the timeline, title, statistics and the baseline's copies along, as all of them hang
    // under this root.
    EngineObject::DestroyImmediate(root);
    // The cache is global, so a template left here would still be found by whatever runs next.
    PrefabCache::HighlightItem = nullptr;
}
QX_BENCHMARK(OpeningTheSettlementOfATwentyGoalMatch);

}
}
