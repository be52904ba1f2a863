#include "match/manual/choice/manual_operate_panel.h"

#include "match/models/team/athlete.h"

namespace qx {

using CoreGame::UI::Models::Athlete;

void ManualOperatePanel::Init() {}

void ManualOperatePanel::ShowManualOperateView(const Entity::ManualOperateAction&, const Ref<Engine::SceneObject>&,
                                               const Ref<Athlete>&) {}

void ManualOperatePanel::OnClearTouchManual() {}

float ManualOperatePanel::ShowOverEffect() {
    return -1;
}

void ManualOperatePanel::ClearManualOperateView() {}

void ManualDefenseOperatePanel::Init() {}

void ManualDefenseOperatePanel::ShowManualDefenseOperateView(const Entity::ManualDefenseOperateAction&,
                                                             const Ref<Engine::SceneObject>&, const Ref<Athlete>&, int,
                                                             int) {}

void ManualDefenseOperatePanel::ClearManualOperateView() {}

}
