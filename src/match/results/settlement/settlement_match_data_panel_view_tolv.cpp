/*
 * Swaps a challenge's normal settlement for its quest result in two stages with a yield between
 * them. The first empties the goal timeline, the second switches the panels, fills the quest
 * result and then corrects its buttons.
 */
#include "match/results/settlement/settlement_match_data_panel_view.h"

#include "match/results/highlights/match_settle_goal_view.h"
#include "match/results/quests/tolv_quest_result_view.h"
#include "match/results/settlement/match_half_data_panel.h"
#include "match/results/settlement/match_settle_panel.h"
#include "match/results/settlement/results_helpers.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/scene/waits.h"

namespace qx::CoreGame::UI::Views {

using namespace Results;

namespace {

constexpr const char* StartBarName = "StartGame";

// Every shown child of the timeline's content but its start bar, last first.
void ClearTimeline(const Ref<MatchSettleGoalView>& timeline) {
    // The markers are hidden rather than destroyed, since the timeline's fields still refer to
    // them. Being inactive, they are also passed over by the loop below.
    Show(timeline->endGo, false);
    Show(timeline->addTimeGo, false);
    Show(timeline->penaltyGo, false);
    const Ref<Engine::RectTransform> content = timeline->scrollRectTrans;
    if (!content)
        return;
    // Counting down keeps the indices still to be visited valid if a child leaves the list on
    // removal.
    for (int i = content->childCount() - 1; i >= 0; --i) {
        const Ref<Engine::SceneObject> child = content->GetChild(i)->sceneObject();
        if (child->activeSelf() && child->name() != StartBarName)
            GameUtil::Destroy(child);
    }
}

}

Engine::Routine SettlementMatchDataPanelView::ResetTolvMatchResultSteps(Ref<SettlementMatchDataPanelView> self) {
    const Ref<MatchSettleGoalView> timeline = self->normalSettle ? self->normalSettle->highlights : nullptr;
    if (timeline)
        ClearTimeline(timeline);
    co_yield nullptr;
    Show(self->halfDataPanel, false);
    Show(self->normalSettle, false);
    Show(self->QuestResultPanel, true);
    self->InitQuestConditionsGameOverView("90:00");
    if (self->tolvResultView)
        self->tolvResultView->ResetView();
    // Must follow InitQuestConditionsGameOverView, whose star rule sets the same two buttons.
    self->SetTolvButtonGroupState();
}

}
