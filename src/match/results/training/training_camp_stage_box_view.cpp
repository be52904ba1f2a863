/*
 * Shows one training stage in one of three looks derived from two flags, opened and completed.
 * InitView, SetComplete and SetOpen change the stored state and then redraw through BuildView, so
 * the visible parts follow the flags. The animation methods play on top of that and leave the
 * flags alone.
 */
#include "match/results/training/training_camp_stage_box_view.h"

#include "app/binding/lua_table.h"
#include "match/results/settlement/results_helpers.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/rect_transform.h"

namespace qx::CoreGame::UI::Views {

using namespace Results;

namespace {

const Engine::Color CurrentTitleColor{0.82f, 0.97f, 0.52f, 1};
const Engine::Color TitleColor{1, 1, 1, 1};

}

void TrainingCampStageBoxView::InitView(const std::string& stageID, const Ref<Vesper::LuaTable>& trainingBaseTable,
                                        const Ref<Vesper::LuaTable>& translationTable, bool isCompleted,
                                        bool isOpened) {
    PATCHABLE(stageID, trainingBaseTable, translationTable, isCompleted, isOpened);
    nowStageID = stageID;
    this->trainingBaseTable = trainingBaseTable;
    this->translationTable = translationTable;
    this->isCompleted = isCompleted;
    this->isOpened = isOpened;
    // The stage number as text is the key of its record. Without a training table the record is
    // null, and the title keeps the text it had.
    nowStageData = trainingBaseTable ? trainingBaseTable->Get<Vesper::LuaTable>(stageID) : nullptr;
    BuildView();
}

void TrainingCampStageBoxView::BuildView() {
    PATCHABLE();
    // The record holds a translation key under "t_name", not the title itself, so the name takes
    // two lookups.
    if (nowStageData && translationTable)
        SetText(title, translationTable->Get<std::string>(nowStageData->Get<std::string>("t_name")));
    // Opened and not completed is the current stage. Not opened counts as unreached whatever the
    // completed flag says, so exactly one of the three state objects is asked to show.
    const bool current = isOpened && !isCompleted;
    if (title)
        title->color(current ? CurrentTitleColor : TitleColor);
    Show(completeState, isOpened && isCompleted);
    Show(unreachState, !isOpened);
    Show(selectState, current);
}

void TrainingCampStageBoxView::SetComplete(bool isCompleted) {
    PATCHABLE(isCompleted);
    this->isCompleted = isCompleted;
    BuildView();
}

void TrainingCampStageBoxView::SetOpen(bool isOpened) {
    PATCHABLE(isOpened);
    this->isOpened = isOpened;
    // Without this a box closed after completion would come back as completed when opened again,
    // not as the current stage.
    if (!isOpened)
        isCompleted = false;
    BuildView();
}

// Plays the animation only; the caller sets the state with SetComplete as a separate step.
void TrainingCampStageBoxView::PlayCompleteAnim() {
    PATCHABLE();
    if (animator)
        animator->Play("Complete");
}

void TrainingCampStageBoxView::PlayOpenAnim() {
    PATCHABLE();
    if (animator)
        animator->Play("Open");
}

void TrainingCampStageBoxView::SetPosition(Engine::Vector2 position) {
    PATCHABLE(position);
    if (rectTransform)
        rectTransform->anchoredPosition(position);
}

}
