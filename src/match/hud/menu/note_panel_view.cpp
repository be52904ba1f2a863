#include "match/hud/menu/note_panel_view.h"

#pragma clang diagnostic ignored "-Wunused-parameter"

namespace qx::CoreGame::UI::Views {

void NotePanelView::BindAll() {
    PATCHABLE();
}

void NotePanelView::RegisterButtonClickEvent(const Ref<Engine::UI::Button>& targetBtn, const Action<>& clickHandler) {
    PATCHABLE(targetBtn, clickHandler);
}

void NotePanelView::SetTargetButtonState(const Ref<Engine::UI::Button>& targetBtn, bool isEnable) {
    PATCHABLE(targetBtn, isEnable);
}

void NotePanelView::SetNotePanelState() {
    PATCHABLE();
}

void NotePanelView::ResetNotePanelState() {
    PATCHABLE();
}

void NotePanelView::SetSpecialNotePanelState() {
    PATCHABLE();
}

void NotePanelView::EnableButtons() {
    PATCHABLE();
}

void NotePanelView::DisableButtons() {
    PATCHABLE();
}

void NotePanelView::DisableChangeButton() {
    PATCHABLE();
}

void NotePanelView::EnableSkipButton() {
    PATCHABLE();
}

void NotePanelView::EnableAccelerateBtn() {
    PATCHABLE();
}

void NotePanelView::DisableAccelerateBtn() {
    PATCHABLE();
}

void NotePanelView::EnableAutoBtn() {
    PATCHABLE();
}

void NotePanelView::DisableAutoBtn() {
    PATCHABLE();
}

void NotePanelView::SwitchToAutoState() {
    PATCHABLE();
}

void NotePanelView::SwitchToOperateState() {
    PATCHABLE();
}

void NotePanelView::SwitchToAccelerateState() {
    PATCHABLE();
}

void NotePanelView::SwitchToNormalState() {
    PATCHABLE();
}

void NotePanelView::InitAutoOpenState() {
    PATCHABLE();
}

void NotePanelView::InitAutoLockState() {
    PATCHABLE();
}

void NotePanelView::InitAccelerateOpenState() {
    PATCHABLE();
}

void NotePanelView::InitAccelerateLockState() {
    PATCHABLE();
}

void NotePanelView::SkipEvent() {
    PATCHABLE();
}

void NotePanelView::SkipMatch() {
    PATCHABLE();
}

void NotePanelView::GiveUpMatch() {
    PATCHABLE();
}

void NotePanelView::ShowFormationPanel() {
    PATCHABLE();
}

void NotePanelView::ShowTacticsPanel() {
    PATCHABLE();
}

void NotePanelView::ToggleStatePanel() {
    PATCHABLE();
}

void NotePanelView::TipToSkip() {
    PATCHABLE();
}

void NotePanelView::TipToAccelerate() {
    PATCHABLE();
}

void NotePanelView::TipToChange() {
    PATCHABLE();
}

void NotePanelView::SetSkipVisible() {
    PATCHABLE();
}

void NotePanelView::EnterPenaltyShootOut() {
    PATCHABLE();
}

void NotePanelView::Start() {
    PATCHABLE();
}

void NotePanelView::OnEnable() {
    PATCHABLE();
}

void NotePanelView::OnDisable() {
    PATCHABLE();
}

void NotePanelView::BindLockDialog(const Ref<Engine::UI::Button>& lockBtn, const std::string& dialog) {
    PATCHABLE(lockBtn, dialog);
}

}
