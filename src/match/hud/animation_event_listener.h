#pragma once

#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx {

namespace Engine {
class Animator;
}

/// A view that is told when one of its animations ends.
class REFLECT IAnimationEventListener {
public:
    virtual ~IAnimationEventListener() = default;
    /// The integer that the clip's end event carries.
    virtual void OnAnimationEnd(int animType) = 0;
};

/// Sits beside an animator and hands the "OnAnimEnd" events of its clips to the listener that its sender is. Main
/// thread only.
class REFLECT PATCHED AnimationEventListener final : public Engine::Behaviour {
public:
    /// A component that is an IAnimationEventListener; set in the template, or by the goal effect.
    Ref<Engine::Behaviour> animationEventSender;
    /// The sender as a listener, resolved when this starts.
    Ref<IAnimationEventListener> eventListener;

    /// What the clips call; without a resolved listener it does nothing.
    void OnAnimEnd(int animType);

    /// Makes `sender` the sender of the listener on the animator's scene object, unless there is none or it has a
    /// sender already, and resolves it at once: the listener may have started before.
    HIDDEN static void OfferSender(const Ref<Engine::Animator>& animator, const Ref<Engine::Behaviour>& sender);

private:
    void Start() override;
};

/// The goal celebration's effect object, which removes itself when its animation ends. Main thread only.
class REFLECT PATCHED GoalEffect final : public Engine::Behaviour, public IAnimationEventListener {
public:
    /// The effect's animator; the listener sits on its scene object.
    Ref<Engine::Animator> animator;

    /// Whatever the type, the effect goes.
    void OnAnimationEnd(int animType) override;
    /// Destroys the component's scene object.
    void DestroyEffect();

private:
    void OnEnable() override;
    void Start() override;
};

}
