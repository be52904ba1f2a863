/*
 * Builds the training camp's closing page and leads from its continue button out of the match.
 * InitView takes the tables and the stage count, then BuildView creates lines and boxes from the
 * same templates as the in-match progress row, all of them marked completed. A click on continue
 * plays the closing animation, and OnAnimationEnd then leaves the scene.
 */
#include "match/results/training/training_camp_settlement_page_view.h"

#include "match/hud/fight_menu_manager.h"
#include "match/hud/match_ui.h"
#include "match/results/settlement/results_helpers.h"
#include "match/results/training/training_camp_stage_box_view.h"
#include "match/results/training/training_camp_stage_line_view.h"
#include "match/results/training_camp_match_view.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/layout/grid_layout_group.h"
#include "platform/engine/canvas/widgets/button.h"
#include "resources/res_manager.h"

namespace qx::CoreGame::UI::Views {

using namespace Results;
using Quarrix::VantelFramework::ResManager;

namespace {

// Instantiates a template under the grid and returns the wanted component. The result is null when
// the template, the grid or the component is missing, and callers then leave that element out of
// their list.
template <class View>
Ref<View> Create(const Ref<Engine::EngineObject>& original, const Ref<Engine::UI::GridLayoutGroup>& parent) {
    if (!original || !parent)
        return nullptr;
    const Ref<Engine::SceneObject> made =
        TryCast<Engine::SceneObject>(Engine::EngineObject::Instantiate(original, parent->transform(), false));
    return made ? made->GetComponent<View>() : nullptr;
}

}

void TrainingCampSettlementPageView::Start() {
    PATCHABLE();
    if (continueBtn)
        continueBtn->onClick->AddListener(Action<>(this, &TrainingCampSettlementPageView::PlayMoveOutAnim));
}

void TrainingCampSettlementPageView::InitView(const Ref<Vesper::LuaTable>& trainingBaseTable,
                                              const Ref<Vesper::LuaTable>& translationTable) {
    PATCHABLE(trainingBaseTable, translationTable);
    this->trainingBaseTable = trainingBaseTable;
    this->translationTable = translationTable;
    // The builders do nothing while their lists hold entries, so both lists are emptied before
    // BuildView.
    stageBoxViewList = List<Ref<TrainingCampStageBoxView>>();
    stageLineViewList = List<Ref<TrainingCampStageLineView>>();
    const Ref<Models::MatchBaseInfo> info = BaseInfo();
    // Without match info the count is 0, and neither builder loop runs.
    stageCount = info ? info->TrainingCampScenesCount() : 0;
    BuildView();
}

void TrainingCampSettlementPageView::BuildView() {
    PATCHABLE();
    const Ref<Models::MatchInfoModel> model = Model();
    // Wider or narrower spacing applies only to a newly passed training match; otherwise the grids
    // keep the spacing they were set up with.
    if (model && model->IsNewPassTrainingMatch())
        for (const Ref<Engine::UI::GridLayoutGroup>& grid : {stageBoxParent, stageLineParent})
            if (grid)
                grid->spacing({80, 0});
    BuildStageLines();
    BuildStageBoxs();
}

void TrainingCampSettlementPageView::BuildStageLines() {
    PATCHABLE();
    // Makes a repeated BuildView harmless: lines that already exist are not created again.
    if (stageLineViewList.Count() > 0)
        return;
    const Ref<Engine::EngineObject> original = ResManager::LoadRes(TrainingCampMatchView::StageLinePath);
    if (!original)
        Log::Error("TrainingCampSettlementPageView: no stage line template");
    // Lines join neighbouring boxes, so 4 stages need 3 lines and a single stage needs none. The
    // test of the template sits in the loop condition, so a failed load is logged and creates
    // nothing.
    for (int i = 0; original && i < stageCount - 1; ++i)
        if (const Ref<TrainingCampStageLineView> line = Create<TrainingCampStageLineView>(original, stageLineParent)) {
            line->InitView(true);
            stageLineViewList.Add(line);
        }
}

void TrainingCampSettlementPageView::BuildStageBoxs() {
    PATCHABLE();
    if (stageBoxViewList.Count() > 0)
        return;
    const Ref<Engine::EngineObject> original = ResManager::LoadRes(TrainingCampMatchView::StageBoxPath);
    if (!original)
        Log::Error("TrainingCampSettlementPageView: no stage box template");
    // Counts from 1 because k becomes the stage's key in the training table: "1", "2" and so on.
    for (int k = 1; original && k <= stageCount; ++k)
        if (const Ref<TrainingCampStageBoxView> box = Create<TrainingCampStageBoxView>(original, stageBoxParent)) {
            // The two flags are completed and opened. Both must be true, since a box that is not
            // open shows as unreached even when completed.
            box->InitView(std::to_string(k), trainingBaseTable, translationTable, true, true);
            stageBoxViewList.Add(box);
        }
}

void TrainingCampSettlementPageView::PlayMoveOutAnim() {
    PATCHABLE();
    if (animator)
        animator->Play("MoveOut");
    // Blocks a second click, which would restart the animation and delay the exit.
    if (continueBtn)
        continueBtn->interactable(false);
}

// Leaves the match through the fight menu manager. The animation type is not looked at, so
// whichever animation event calls this ends the scene.
void TrainingCampSettlementPageView::OnAnimationEnd(int animType) {
    PATCHABLE(animType);
    const Ref<MatchUI> ui = MatchUI::GetInstance();
    if (ui && ui->fightMenuManager)
        ui->fightMenuManager->ExitScene();
}

}
