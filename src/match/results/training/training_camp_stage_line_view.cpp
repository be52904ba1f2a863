/*
 * Shows the line as completed or not and turns its opening animation into two events. onAnimStart
 * is raised as soon as the animation is requested, and onAnimEnd when OnAnimEnd is called, so a
 * listener can hold back a stage box until the line has reached it.
 */
#include "match/results/training/training_camp_stage_line_view.h"

#include "match/results/settlement/results_helpers.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/rect_transform.h"

namespace qx::CoreGame::UI::Views {

using namespace Results;

void TrainingCampStageLineView::InitView(bool isCompleted) {
    PATCHABLE(isCompleted);
    this->isCompleted(isCompleted);
    BuildView();
}

void TrainingCampStageLineView::BuildView() {
    PATCHABLE();
    Show(completedLine, isCompleted());
    Show(uncompletedLine, !isCompleted());
}

void TrainingCampStageLineView::PlayOpenAnim() {
    PATCHABLE();
    if (animator)
        animator->Play("Open");
    // Raised even when there is no animator.
    onAnimStart.Raise();
}

void TrainingCampStageLineView::OnAnimEnd() {
    PATCHABLE();
    onAnimEnd.Raise();
}

void TrainingCampStageLineView::SetPosition(Engine::Vector2 position) {
    PATCHABLE(position);
    if (rectTransform)
        rectTransform->anchoredPosition(position);
}

}
