#include "match/hud/animation_event_listener.h"

#include "platform/engine/animator/animator.h"

namespace qx {

void AnimationEventListener::Start() {
    PATCHABLE();
}

void AnimationEventListener::OnAnimEnd(int animType) {
    PATCHABLE(animType);
}

void GoalEffect::Start() {
    PATCHABLE();
}

void GoalEffect::OnAnimationEnd(int animType) {
    PATCHABLE(animType);
}

void GoalEffect::DestroyEffect() {
    PATCHABLE();
}

}
