#include "match/hud/shoot_float_panel_view.h"

#include "match/hud/fight_menu_manager.h"
#include "match/models/team/athlete.h"

namespace qx::CoreGame::UI::Views {

using namespace Engine;

void ShootFloatPanelView::Init() {
    PATCHABLE();
}

void ShootFloatPanelView::OnDestroy() {
    PATCHABLE();
}

void ShootFloatPanelView::InitShootFloatPanel(const Ref<Models::Athlete>& athlete, int goalProbability, int shooterId,
                                              bool isSaveOperation) {
    PATCHABLE(athlete, goalProbability, shooterId, isSaveOperation);
}

void ShootFloatPanelView::SetGoalProbability(int goalProbability) {
    PATCHABLE(goalProbability);
}

void ShootFloatPanelView::ShowPanel(int shooterId) {
    PATCHABLE(shooterId);
}

void ShootFloatPanelView::UpdateShootFloatPanel(int goalProbability, const Delegate<void()>& updateFinishCallback) {
    PATCHABLE(goalProbability, updateFinishCallback);
}

void ShootFloatPanelView::HideShootFloatPanel() {
    PATCHABLE();
}

void ShootFloatPanelView::OnAnimationEvent(UIAnimMoveType animMoveType) {
    PATCHABLE(animMoveType);
}

void ShootFloatPanelView::OnShootGoalProbabilityUpdateEnds() {
    PATCHABLE();
}

void ShootFloatPanelView::OnSaveGoalProbabilityUpdateEnds() {
    PATCHABLE();
}

void ShootFloatPanelView::TweenGoalProbabilityChange() {
    PATCHABLE();
}

void ShootFloatPanelView::TweenSaveGoalProbabilityChange() {
    PATCHABLE();
}

Routine ShootFloatPanelView::DelayHidePanel(Weak<ShootFloatPanelView> self, float delay) {
    (void)self;
    (void)delay;
    co_return;
}

void ShootBallEffectView::Init() {
    PATCHABLE();
}

void ShootBallEffectView::InitView() {
    PATCHABLE();
}

Routine ShootBallEffectView::InitBallEffect(Weak<ShootBallEffectView> self) {
    (void)self;
    co_return;
}

}
