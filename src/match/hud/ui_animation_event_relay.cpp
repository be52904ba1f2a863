/*
 * Turns the integer of a clip's event into a phase, so clips must carry 1 to 3.
 */
#include "match/hud/ui_animation_event_relay.h"

namespace qx::CoreGame::UI::Views {

void UIAnimationEventRelay::Event(const Engine::AnimationEvent& ae) {
    PATCHABLE(ae);
    if (OnAnimationEvent)
        OnAnimationEvent(static_cast<UIAnimMoveType>(ae.intParameter));
}

}
