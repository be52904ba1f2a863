#include "match/hud/animation_event_listener.h"

#include "platform/engine/animator/animator.h"
#include "platform/engine/scene/scene_object.h"

namespace qx {

using namespace Engine;

void AnimationEventListener::Start() {
    PATCHABLE();
    eventListener = animationEventSender ? TryCast<IAnimationEventListener>(animationEventSender) : nullptr;
}

void AnimationEventListener::OnAnimEnd(int animType) {
    PATCHABLE(animType);
    // A sender set after this started, as the goal effect may do, is resolved now.
    if (!eventListener && animationEventSender)
        eventListener = TryCast<IAnimationEventListener>(animationEventSender);
    if (eventListener)
        eventListener->OnAnimationEnd(animType);
}

void GoalEffect::Start() {
    PATCHABLE();
    if (!animator)
        return;
    const Ref<AnimationEventListener> listener =
        TryCast<AnimationEventListener>(animator->GetComponent(TypeOf<AnimationEventListener>()));
    if (listener && !listener->animationEventSender)
        listener->animationEventSender = this;
}

void GoalEffect::OnAnimationEnd(int animType) {
    PATCHABLE(animType);
    DestroyEffect();
}

void GoalEffect::DestroyEffect() {
    PATCHABLE();
    SceneObject::Destroy(sceneObject());
}

}
