#include "match/manual/gesture/shoot_panels.h"

namespace qx {

void PlayerShootPanelView::Init() {}

void PlayerShootPanelView::InitPlayerShootPanel(float) {}

void PlayerShootPanelView::ShowPlayerShootPanel(int, const Entity::ShootAction&, bool) {}

void PlayerShootPanelView::UpdatePlayerShootPanel(float) {}

void PlayerShootPanelView::OnTouchShootDeactivated() {}

void PlayerShootPanelView::OnGoalProbabilityUpdateEnds() {}

void SaveOperationPanelView::Init() {}

void SaveOperationPanelView::InitSaveOperationPanel(const Entity::ShootAction&) {}

void SaveOperationPanelView::ShowSaveOperationPanel(bool) {}

void SaveOperationPanelView::UpdateSaveOperationPanel(float) {}

void SaveOperationPanelView::OnSaveOperationDeactivated() {}

void SaveOperationPanelView::OnGoalProbabilityUpdateEnds() {}

void SaveOperationPanelView::DisableShootTargetIndicator() {}

}
