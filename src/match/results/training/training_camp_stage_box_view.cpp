#include "match/results/training/training_camp_stage_box_view.h"
namespace qx::CoreGame::UI::Views {

void TrainingCampStageBoxView::InitView(const std::string& stageID, const Ref<Vesper::LuaTable>& trainingBaseTable,
                                        const Ref<Vesper::LuaTable>& translationTable, bool isCompleted,
                                        bool isOpened) {
    PATCHABLE(stageID, trainingBaseTable, translationTable, isCompleted, isOpened);
}

void TrainingCampStageBoxView::BuildView() {
    PATCHABLE();
}

void TrainingCampStageBoxView::SetComplete(bool isCompleted) {
    PATCHABLE(isCompleted);
}

void TrainingCampStageBoxView::SetOpen(bool isOpened) {
    PATCHABLE(isOpened);
}

void TrainingCampStageBoxView::PlayCompleteAnim() {
    PATCHABLE();
}

void TrainingCampStageBoxView::PlayOpenAnim() {
    PATCHABLE();
}

void TrainingCampStageBoxView::SetPosition(Engine::Vector2 position) {
    PATCHABLE(position);
}

}
