/*
 * Joins a component's property to a Tweener and declares the ready-made tweens built that way. The
 * type of the end value decides the type that is interpolated.
 */
#pragma once

#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/surface/canvas_group.h"
#include "platform/engine/tween/tween.h"

namespace qx::Tweening {

/// A tween of a property that is bound to its owner.
template <class Owner, class T, class Get, class Set>
Ref<Tweener> TweenProperty(const Ref<Owner>& owner, Get get, Set set, T end, float duration) {
    // Checked here because the closures below dereference the owner later, when a frame shows the
    // tween.
    if (!owner)
        throw ArgumentNullException("target");
    // The closures hold copies of the reference, the getter and the setter, so they stay valid
    // after this call returns, until the tween is released.
    const Ref<Tweener> tweener =
        Tweener::Between<T>([=] { return get(*owner); }, [=](T value) { set(*owner, value); }, end, duration);
    // Lets KillAll find the tween by its owner, and ends the tween once the owner is destroyed.
    tweener->SetTarget(owner);
    return tweener;
}

/// The tweens of the engine's own components.
class REFLECT WRAPPED ShortcutExtensions {
    using Vector2 = Engine::Vector2;
    using Vector3 = Engine::Vector3;
    using Transform = Engine::Transform;
    using RectTransform = Engine::RectTransform;

public:
    // The start is read when the tween is first shown: after SetDelay(1) it moves from wherever
    // the transform is one second later.
    EXTENSION static Ref<Tweener> TweenMove(const Ref<Transform>& target, Vector3 endValue, float duration);
    EXTENSION static Ref<Tweener> TweenLocalMove(const Ref<Transform>& target, Vector3 endValue, float duration);
    EXTENSION static Ref<Tweener> TweenScale(const Ref<Transform>& target, Vector3 endValue, float duration);
    EXTENSION static Ref<Tweener> TweenAnchorPos(const Ref<RectTransform>& target, Vector2 endValue, float duration);
    EXTENSION static Ref<Tweener> TweenAnchorMin(const Ref<RectTransform>& target, Vector2 endValue, float duration);
    EXTENSION static Ref<Tweener> TweenAnchorMax(const Ref<RectTransform>& target, Vector2 endValue, float duration);
    EXTENSION static Ref<Tweener> TweenSizeDelta(const Ref<RectTransform>& target, Vector2 endValue, float duration);
    EXTENSION static Ref<Tweener> TweenFillAmount(const Ref<Engine::UI::Image>& target, float endValue, float duration);
    /// Of the alpha alone.
    EXTENSION static Ref<Tweener> TweenFade(const Ref<Engine::UI::Graphic>& target, float endValue, float duration);
    EXTENSION static Ref<Tweener> TweenFade(const Ref<Engine::CanvasGroup>& target, float endValue, float duration);
};

}
