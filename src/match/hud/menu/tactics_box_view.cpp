#include "match/hud/menu/tactics_box_view.h"

#pragma clang diagnostic ignored "-Wunused-parameter"

namespace qx::CoreGame::UI::Views {

void TacticsBoxView::BindAll() {
    PATCHABLE();
}

void TacticsBoxView::OpenTacticsPanel() {
    PATCHABLE();
}

void TacticsBoxView::BuildMenu() {
    PATCHABLE();
}

void TacticsBoxView::SwitchTactics(int id, const Ref<Vesper::LuaTable>& tacticsData) {
    PATCHABLE(id, tacticsData);
}

void TacticsBoxView::ResetView() {
    PATCHABLE();
}

void TacticsBoxView::ChangeAttackMentality(float value) {
    PATCHABLE(value);
}

void TacticsBoxView::RegisterButtonClickEvent(const Ref<Engine::UI::Button>& targetBtn, const Action<>& clickHandler) {
    PATCHABLE(targetBtn, clickHandler);
}

void TacticsBoxView::RegisterSliderEvent(const Ref<Engine::UI::Slider>& slider, const Action<float>& handler) {
    PATCHABLE(slider, handler);
}

void TacticsBoxView::Start() {
    PATCHABLE();
}

void TacticsBoxView::OnEnable() {
    PATCHABLE();
}

}
