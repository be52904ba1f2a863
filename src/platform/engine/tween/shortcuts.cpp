/*
 * Binds properties of the engine's components to tweens. Each method hands TweenProperty a getter,
 * a setter and an end value, and gets back a tween that is already launched and has the component
 * as its target. A null target raises there, before a tween is made.
 */
#include "platform/engine/tween/shortcuts.h"

/// The getter and the setter of a property, as TweenProperty takes them.
#define ACCESSORS(name) [](auto& owner) { return owner.name(); }, [](auto& owner, auto value) { owner.name(value); }

namespace qx::Tweening {

using namespace Engine;

// Drives position, while TweenLocalMove drives localPosition. Two tweens on one transform
// overwrite each other's values, since nothing here stops an earlier one.
Ref<Tweener> ShortcutExtensions::TweenMove(const Ref<Transform>& target, Vector3 endValue, float duration) {
    return TweenProperty(target, ACCESSORS(position), endValue, duration);
}

Ref<Tweener> ShortcutExtensions::TweenLocalMove(const Ref<Transform>& target, Vector3 endValue, float duration) {
    return TweenProperty(target, ACCESSORS(localPosition), endValue, duration);
}

Ref<Tweener> ShortcutExtensions::TweenScale(const Ref<Transform>& target, Vector3 endValue, float duration) {
    return TweenProperty(target, ACCESSORS(localScale), endValue, duration);
}

// The end value is a Vector2, so the tween works in that type, as it does for the anchors and the
// size below.
Ref<Tweener> ShortcutExtensions::TweenAnchorPos(const Ref<RectTransform>& target, Vector2 endValue, float duration) {
    return TweenProperty(target, ACCESSORS(anchoredPosition), endValue, duration);
}

Ref<Tweener> ShortcutExtensions::TweenAnchorMin(const Ref<RectTransform>& target, Vector2 endValue, float duration) {
    return TweenProperty(target, ACCESSORS(anchorMin), endValue, duration);
}

Ref<Tweener> ShortcutExtensions::TweenAnchorMax(const Ref<RectTransform>& target, Vector2 endValue, float duration) {
    return TweenProperty(target, ACCESSORS(anchorMax), endValue, duration);
}

Ref<Tweener> ShortcutExtensions::TweenSizeDelta(const Ref<RectTransform>& target, Vector2 endValue, float duration) {
    return TweenProperty(target, ACCESSORS(sizeDelta), endValue, duration);
}

Ref<Tweener> ShortcutExtensions::TweenFillAmount(const Ref<UI::Image>& target, float endValue, float duration) {
    return TweenProperty(target, ACCESSORS(fillAmount), endValue, duration);
}

// Unlike the overload for a Graphic, this one sets a property of its own and needs no colour.
Ref<Tweener> ShortcutExtensions::TweenFade(const Ref<CanvasGroup>& target, float endValue, float duration) {
    return TweenProperty(target, ACCESSORS(alpha), endValue, duration);
}

Ref<Tweener> ShortcutExtensions::TweenFade(const Ref<UI::Graphic>& target, float endValue, float duration) {
    // Reads the colour anew at every step and replaces only its alpha, so a change that other code
    // makes to red, green or blue during the fade is kept.
    const auto setAlpha = [](UI::Graphic& graphic, float alpha) {
        Color color = graphic.color();
        color.a = alpha;
        graphic.color(color);
    };
    return TweenProperty(target, [](UI::Graphic& graphic) { return graphic.color().a; }, setAlpha, endValue, duration);
}

}
