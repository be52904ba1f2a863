#include "match/results/training_camp_match_view.h"
namespace qx::CoreGame::UI::Views {

void TrainingCampMatchView::InitView() {
    PATCHABLE();
}

void TrainingCampMatchView::OnMatchEvent(const Entity::MatchKeyFrame& frame) {
    PATCHABLE(frame);
}

void TrainingCampMatchView::ShowOperationTips() {
    PATCHABLE();
}

void TrainingCampMatchView::HideOperationTips() {
    PATCHABLE();
}

void TrainingCampMatchView::OnCloseCommentaryPage() {
    PATCHABLE();
    clockReleased = true;
}

void TrainingCampMatchView::ShowTipsOnFailToObeyHandInstruction() {
    PATCHABLE();
}

std::string TrainingCampMatchView::GetCurrentStepTipsOnFailToObeyHandInstruction() {
    PATCHABLE();
    return {};
}

void TrainingCampMatchView::ShowTrainingSuccessPop() {
    PATCHABLE();
}

void TrainingCampMatchView::ShowTrainingFailPop() {
    PATCHABLE();
}

void TrainingCampMatchView::ShowSettlementPop() {
    PATCHABLE();
}

void TrainingCampMatchView::OnAnimationEvent(const std::string& animState) {
    PATCHABLE(animState);
}

void TrainingCampMatchView::SetStageInfo(int stageIndex) {
    PATCHABLE(stageIndex);
}

void TrainingCampMatchView::BuildView() {
    PATCHABLE();
}

void TrainingCampMatchView::BuildStageProgress() {
    PATCHABLE();
}

void TrainingCampMatchView::BuildStageLines() {
    PATCHABLE();
}

void TrainingCampMatchView::BuildStageBoxs() {
    PATCHABLE();
}

void TrainingCampMatchView::BuildRewardBox() {
    PATCHABLE();
}

void TrainingCampMatchView::ShowStagePage() {
    PATCHABLE();
}

void TrainingCampMatchView::OnCompleteStage() {
    PATCHABLE();
}

void TrainingCampMatchView::OnStageLineAnimStart() {
    PATCHABLE();
}

void TrainingCampMatchView::OnStageLineAnimEnd() {
    PATCHABLE();
}

void TrainingCampMatchView::ShowCommentaryPage() {
    PATCHABLE();
}

}
