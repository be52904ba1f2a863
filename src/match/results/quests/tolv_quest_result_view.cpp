/*
 * Builds the verdict of a Tolv match and one row per stage condition. Start goes through
 * ResetView, which empties the container before InitView fills it again, so repeated resets do not
 * pile up rows. The verdict combines two questions: whether the stage was passed and whether all
 * conditions were satisfied. In any other match the view switches its own object off.
 */
#include "match/results/quests/tolv_quest_result_view.h"

#include "match/hud/fight_menu_manager.h"
#include "match/hud/prefab_cache.h"
#include "match/models/quests/quest_conditions.h"
#include "match/results/quests/settlement_quest_condition_view.h"
#include "match/results/settlement/results_helpers.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/scene/waits.h"

namespace qx::CoreGame::UI::Views {

using namespace Results;

namespace {

// The y position given to conditionContainer for a perfect verdict.
constexpr float PerfectRowsY = -185;

// True for a stage without conditions.
bool AllSatisfied(const Ref<Models::QuestConditions>& conditions) {
    // A condition whose state is missing counts as not satisfied.
    if (conditions)
        for (const Ref<Models::QuestCondition>& condition : conditions->Conditions())
            if (!condition->State() || !condition->State()->Result())
                return false;
    return true;
}

}

void TolvQuestResultView::Start() {
    PATCHABLE();
    ResetView();
}

void TolvQuestResultView::ResetView() {
    PATCHABLE();
    ClearOldConditions();
    InitView();
}

void TolvQuestResultView::ClearOldConditions() {
    PATCHABLE();
    if (containerRect)
        GameUtil::ClearChildren(containerRect);
}

// Adds rows without removing old ones; ResetView is the entry that clears first.
void TolvQuestResultView::InitView() {
    PATCHABLE();
    if (const Ref<FightMenuManager> root = FightMenuManager::GetInstance())
        root->SetPanelActive(MatchConstants::CurrentUIPanel::NOTE_MENU_PANEL, false);
    if (!IsTolvMatch()) {
        sceneObject()->SetActive(false);
        return;
    }
    // These blocks are hidden in favour of the verdict objects chosen below.
    Show(questSuccess, false);
    Show(questFail, false);
    Show(conditionsRect, false);
    const Ref<Models::QuestConditions> conditions = StageConditions();
    const Ref<Engine::EngineObject> original = PrefabCache::settlementQuestCondition;
    if (conditions && original && containerRect) {
        for (const Ref<Models::QuestCondition>& condition : conditions->Conditions()) {
            const Ref<Engine::SceneObject> row =
                TryCast<Engine::SceneObject>(Engine::EngineObject::Instantiate(original, containerRect, true));
            if (!row)
                continue;
            // Scale and position are set by hand, so the row's layout does not depend on what the
            // copy brought from its template.
            row->transform()->localScale({1, 1, 1});
            // As the layout has always had it: (1, 1, 1), not the origin.
            if (const Ref<Engine::RectTransform> rect = Cast<Engine::RectTransform>(row->transform()))
                rect->anchoredPosition3D({1, 1, 1});
            if (const Ref<SettlementQuestConditionView> view = row->GetComponent<SettlementQuestConditionView>())
                view->Init(condition);
        }
    } else if (conditions && !original) {
        Log::Error("TolvQuestResultView: no settlement quest condition template");
    }
    const bool passed = conditions && conditions->IsPassed();
    // Null conditions make this true, but passed is false then, so the fail verdict still wins. If
    // the stage is passed with one condition unsatisfied, only successGo is shown.
    const bool perfect = AllSatisfied(conditions);
    Show(failGo, !passed);
    Show(prefectGo, passed && perfect);
    Show(effectStarGo, passed && perfect);
    Show(successGo, passed && !perfect);
    if (passed && perfect) {
        if (questResultAnimator)
            questResultAnimator->Play("QuestResultPanel_QuestResultTolv");
        // Only y changes; x is read back and kept.
        if (conditionContainer)
            conditionContainer->anchoredPosition({conditionContainer->anchoredPosition().x, PerfectRowsY});
    }
}

namespace {

Engine::Routine PlayerResultAnimatorSteps(Ref<TolvQuestResultView> self) {
    // A second of scaled game time, so it stretches when time is slowed. The conditions are read
    // after the wait and reflect their state at that point.
    co_yield New<Engine::WaitForSeconds>(1.0f);
    if (AllSatisfied(StageConditions()) && self->questResultAnimator)
        self->questResultAnimator->Play("QuestResultPanel_QuestTolv");
}

}

Engine::Routine TolvQuestResultView::PlayerResultAnimator() {
    PATCHABLE();
    return PlayerResultAnimatorSteps(this);
}

}
