#include "match/hud/state/state_panel_view.h"

#pragma clang diagnostic ignored "-Wunused-parameter"

namespace qx::CoreGame::UI::Views {

void StatePanelView::Init() {
    PATCHABLE();
}

void StatePanelView::InitPlayersPanel() {
    PATCHABLE();
}

void StatePanelView::BuildWeatherInfo() {
    PATCHABLE();
}

void StatePanelView::BuildGrassInfo() {
    PATCHABLE();
}

void StatePanelView::UpdatePlayerState() {
    PATCHABLE();
}

void StatePanelView::UpdatePlayersPanelItem(const Ref<Models::Athlete>& athleteData) {
    PATCHABLE(athleteData);
}

void StatePanelView::OnAthleteBuff(const Entity::AthleteBuff& buff) {
    PATCHABLE(buff);
}

void StatePanelView::AddBuff(const Entity::AthleteBuff& buff) {
    PATCHABLE(buff);
}

void StatePanelView::RemoveBuff(const Entity::AthleteBuff& buff) {
    PATCHABLE(buff);
}

void StatePanelView::ToggleStatePanel() {
    PATCHABLE();
}

Ref<StateItemView> StatePanelView::RowOfAthlete(int athleteId) const {
    PATCHABLE(athleteId);
    return {};
}

}
