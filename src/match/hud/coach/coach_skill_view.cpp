#include "match/hud/coach/coach_skill_view.h"

#pragma clang diagnostic ignored "-Wunused-parameter"

namespace qx::CoreGame::UI::Views {

CoachSkillView::SkillCountdownTimer::SkillCountdownTimer(float startTime, float duration) {
    PATCHABLE_CONSTRUCTOR(startTime, duration);
}

void CoachSkillView::SkillCountdownTimer::Update() {
    PATCHABLE();
}

void CoachSkillView::InitView(const Ref<Models::CoachModel>& coachModel, bool isPlayer) {
    PATCHABLE(coachModel, isPlayer);
}

void CoachSkillView::BuildView() {
    PATCHABLE();
}

void CoachSkillView::SetDetailView(const Ref<CoachSkillDetailView>& detailView) {
    PATCHABLE(detailView);
}

void CoachSkillView::SetActive(bool isActive) {
    PATCHABLE(isActive);
}

void CoachSkillView::SetSkillActive(bool isActive) {
    PATCHABLE(isActive);
}

void CoachSkillView::OnCoachSkillCast(const Entity::CoachSkillFrame& frame) {
    PATCHABLE(frame);
}

void CoachSkillView::UpdateSkill() {
    PATCHABLE();
}

void CoachSkillView::ShowCountdown() {
    PATCHABLE();
}

void CoachSkillView::ShowLayerNum() {
    PATCHABLE();
}

void CoachSkillView::ShowDetailView() {
    PATCHABLE();
}

void CoachSkillView::HideDetailView() {
    PATCHABLE();
}

void CoachSkillView::OnDetailHide() {
    PATCHABLE();
}

void CoachSkillView::SetSkillActiveOnDetail() {
    PATCHABLE();
}

void CoachSkillView::ShowLayerNumOnDetail() {
    PATCHABLE();
}

void CoachSkillView::ShowCountdownOnDetail() {
    PATCHABLE();
}

void CoachSkillView::Start() {
    PATCHABLE();
}

}
