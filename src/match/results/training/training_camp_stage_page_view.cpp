#include "match/results/training/training_camp_stage_page_view.h"
namespace qx::CoreGame::UI::Views {

void TrainingCampStagePageView::InitView(const Ref<Vesper::LuaTable>& nowStageData,
                                         const Ref<Vesper::LuaTable>& translationTable) {
    PATCHABLE(nowStageData, translationTable);
}

void TrainingCampStagePageView::BuildView() {
    PATCHABLE();
}

void TrainingCampStagePageView::SetActive(bool isActived) {
    PATCHABLE(isActived);
}

void TrainingCampStagePageView::PlayMoveOutAnim() {
    PATCHABLE();
}

void TrainingCampStagePageView::OnAnimationEnd(int animType) {
    PATCHABLE(animType);
}

void TrainingCampStagePageView::Start() {
    PATCHABLE();
}

}
