/*
 * Hides the notice by a routine that waits and then deactivates its object; the weak handle covers
 * a panel already gone, and destruction stops pending routines.
 */
#include "match/hud/menu/deployed_panel_view.h"

#include "platform/engine/scene/waits.h"

namespace qx::CoreGame::UI::Views {

void DeployedPanelView::Display() {
    PATCHABLE();
    StartRoutine(HideAfter(Weak<DeployedPanelView>(this), 3));
}

void DeployedPanelView::OnDestroy() {
    PATCHABLE();
    StopAllRoutines();
}

Engine::Routine DeployedPanelView::HideAfter(Weak<DeployedPanelView> panel, float seconds) {
    co_yield New<Engine::WaitForSeconds>(seconds);
    if (const Ref<DeployedPanelView> self = panel.Lock())
        self->sceneObject()->SetActive(false);
}

}
