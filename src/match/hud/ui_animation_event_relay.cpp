#include "match/hud/ui_animation_event_relay.h"

namespace qx::CoreGame::UI::Views {

void UIAnimationEventRelay::Event(const Engine::AnimationEvent& ae) {
    PATCHABLE(ae);
}

}
