/*
 * Shows the outcome of the stage's quest conditions by switching between success and fail blocks,
 * then plays the matching clip. Missing conditions count as failed.
 */
#include "match/results/quests/quest_panel_view.h"

#include "match/models/quests/quest_conditions.h"
#include "match/results/quests/quest_result_view.h"
#include "match/results/settlement/results_helpers.h"
#include "platform/engine/animator/animator.h"

namespace qx::CoreGame::UI::Views {

using namespace Results;

void QuestPanelView::Start() {
    PATCHABLE();
    Show(tolvResultGo, IsTolvMatch());
}

void QuestPanelView::ShowQuestResult() {
    PATCHABLE();
    const Ref<Models::QuestConditions> conditions = StageConditions();
    const bool passed = conditions && conditions->IsPassed();
    Show(success, passed);
    Show(fail, !passed);
    // Called after success has been shown, because it starts the star routine on that view.
    if (passed && success)
        success->ShowSuccessResult();
    Show(successBg, passed);
    Show(failBg, !passed);
    if (!animator)
        return;
    if (!passed)
        animator->Play("QuestResultPanel_QuestResult_Fail");
    else
        animator->Play(IsTolvMatch() ? "QuestResultPanel_QuestTolv" : "QuestResultPanel_QuestResult");
}

}
