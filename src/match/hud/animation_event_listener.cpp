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

void AnimationEventListener::OfferSender(const Ref<Animator>& animator, const Ref<Behaviour>& sender) {
    if (!animator)
        return;
    const auto listener = animator->sceneObject()->GetComponent<AnimationEventListener>();
    if (!listener || listener->animationEventSender)
        return;
    listener->animationEventSender = sender;
    listener->eventListener = TryCast<IAnimationEventListener>(sender);
}

void GoalEffect::OnEnable() {
    PATCHABLE();
    // The effect comes up in the middle of a frame and starts only in the next one, while its animator plays in this
    // one: after a frame longer than the animation, its end comes in that first step, and a listener without its
    // sender would lose it, and the effect would stay until the kick-off took it away.
    AnimationEventListener::OfferSender(animator, this);
}

void GoalEffect::Start() {
    PATCHABLE();
    AnimationEventListener::OfferSender(animator, this);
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
