#include "match/results/training/training_camp_settlement_page_view.h"
namespace qx::CoreGame::UI::Views {

void TrainingCampSettlementPageView::InitView(const Ref<Vesper::LuaTable>& trainingBaseTable,
                                              const Ref<Vesper::LuaTable>& translationTable) {
    PATCHABLE(trainingBaseTable, translationTable);
}

void TrainingCampSettlementPageView::BuildView() {
    PATCHABLE();
}

void TrainingCampSettlementPageView::BuildStageLines() {
    PATCHABLE();
}

void TrainingCampSettlementPageView::BuildStageBoxs() {
    PATCHABLE();
}

void TrainingCampSettlementPageView::PlayMoveOutAnim() {
    PATCHABLE();
}

void TrainingCampSettlementPageView::OnAnimationEnd(int animType) {
    PATCHABLE(animType);
}

void TrainingCampSettlementPageView::Start() {
    PATCHABLE();
}

}
