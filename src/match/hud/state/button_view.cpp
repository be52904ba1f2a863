/*
 * Swaps two scene objects on press and release, in the same order, so that the button shows either
 * its pressed or its normal look.
 */
#include "match/hud/state/button_view.h"

#include "match/hud/hud_view_helpers.h"

namespace qx::CoreGame::UI::Views {

using namespace HudView;

void ButtonView::OnPointerDown(const Ref<Engine::UI::PointerEventData>& eventData) {
    PATCHABLE(eventData);
    Show(btnPressHighlight, true);
    Show(btnNormal, false);
}

void ButtonView::OnPointerUp(const Ref<Engine::UI::PointerEventData>& eventData) {
    PATCHABLE(eventData);
    Show(btnPressHighlight, false);
    Show(btnNormal, true);
}

}
