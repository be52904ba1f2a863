#include "match/manual/choice/manual_operate_panel.h"

#include "match/models/team/athlete.h"

namespace qx {

using CoreGame::UI::Models::Athlete;

void ManualOperatePanel::Init() {}

void ManualOperatePanel::ShowManualOperateView(Entity::ManualOperateAction, Ref<Engine::SceneObject>, Ref<Athlete>) {}

void ManualOperatePanel::OnClearTouchManual() {}

float ManualOperatePanel::ShowOverEffect() {
    return -1;
}

void ManualOperatePanel::ClearManualOperateView() {}

void ManualDefenseOperatePanel::Init() {}

void ManualDefenseOperatePanel::ShowManualDefenseOperateView(Entity::ManualDefenseOperateAction,
                                                             Ref<Engine::SceneObject>, Ref<Athlete>, int, int) {}

void ManualDefenseOperatePanel::ClearManualOperateView() {}

}
