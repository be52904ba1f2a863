#include "match/results/training_in_normal_match.h"
namespace qx::CoreGame::UI::Views {

void TrainingInNormalMatch::InitView() {
    PATCHABLE();
}

void TrainingInNormalMatch::HideOperationTips() {
    PATCHABLE();
}

void TrainingInNormalMatch::OnCloseCommentaryPage() {
    PATCHABLE();
    clockReleased = true;
}

void TrainingInNormalMatch::ShowCommentaryPage() {
    PATCHABLE();
}

}
