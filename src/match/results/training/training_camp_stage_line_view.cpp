#include "match/results/training/training_camp_stage_line_view.h"
namespace qx::CoreGame::UI::Views {

void TrainingCampStageLineView::InitView(bool isCompleted) {
    PATCHABLE(isCompleted);
}

void TrainingCampStageLineView::BuildView() {
    PATCHABLE();
}

void TrainingCampStageLineView::PlayOpenAnim() {
    PATCHABLE();
}

void TrainingCampStageLineView::OnAnimEnd() {
    PATCHABLE();
}

void TrainingCampStageLineView::SetPosition(Engine::Vector2 position) {
    PATCHABLE(position);
}

}
