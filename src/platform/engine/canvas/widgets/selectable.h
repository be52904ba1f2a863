/*
 * Gives controls a shared set of state flags and the settings for how each state looks. Input
 * changes the flags through SetState, while changes to the look go through SetLook, which first
 * takes the old look off the graphic. Both end in ShowState, which works out the look afresh from
 * all the flags. Derived controls ask Accepts or IsUsable before they act on input.
 */
#pragma once

#include "platform/engine/canvas/events/handlers.h"
#include "platform/engine/canvas/graphics/graphic.h"
#include "platform/engine/canvas/listener_event.h"
#include "platform/engine/render/sprite.h"

namespace qx::Engine::UI {

// One tint for each look. Being selected has none of its own and uses the highlighted one.
struct REFLECT WRAPPED ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f};
    Color pressedColor{0.78f, 0.78f, 0.78f};
    // Differs from the pressed tint by its alpha alone.
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Scales whichever tint the state picks, but not the plain white that takes a look off.
    float colorMultiplier = 1;
    // Seconds for a change of flag or canvas group. Enabling, a new parent and new settings show
    // at once.
    float fadeDuration = 0.1f;
};

// The normal state has no entry, since ShowState passes a null override for it.
struct REFLECT WRAPPED SpriteState {
    Ref<Sprite> highlightedSprite;
    Ref<Sprite> pressedSprite;
    Ref<Sprite> disabledSprite;
};

/// The base of the controls: it is selected by a press, and shows on a graphic whether it is hovered, pressed or
/// disabled.
class REFLECT WRAPPED Selectable : public UIBehaviour,
                                   public IPointerDownHandler,
                                   public IPointerUpHandler,
                                   public IPointerEnterHandler,
                                   public IPointerExitHandler,
                                   public ISelectHandler,
                                   public IDeselectHandler {
public:
    // With None the flags are still kept, but the graphic is left alone.
    enum class Transition { None, ColorTint, SpriteSwap };

    PROPERTY SERIALIZED bool interactable() const { return isInteractable; }
    void interactable(bool value);
    PROPERTY SERIALIZED Transition transition() const { return transitionKind; }
    void transition(Transition value) { SetLook(transitionKind, value); }
    PROPERTY SERIALIZED ColorBlock colors() const { return tints; }
    void colors(const ColorBlock& value) { SetLook(tints, value); }
    PROPERTY SERIALIZED SpriteState spriteState() const { return sprites; }
    void spriteState(const SpriteState& value) { SetLook(sprites, value); }
    /// If unset when it wakes, the graphic on its own scene object.
    PROPERTY SERIALIZED Ref<Graphic> targetGraphic() const { return target; }
    void targetGraphic(const Ref<Graphic>& value) { SetLook(target, value); }

    /// Its own flag, and the canvas groups above it.
    bool IsInteractable() const;
    // Does nothing while there is no current event system.
    void Select();

    void OnPointerDown(const Ref<PointerEventData>& eventData) override;
    void OnPointerUp(const Ref<PointerEventData>& eventData) override;
    void OnPointerEnter(const Ref<PointerEventData>&) override { SetState(isHovered, true); }
    void OnPointerExit(const Ref<PointerEventData>&) override { SetState(isHovered, false); }
    void OnSelect(const Ref<BaseEventData>&) override { SetState(isSelected, true); }
    void OnDeselect(const Ref<BaseEventData>&) override { SetState(isSelected, false); }

protected:
    /// Whether it takes input now; with a record, input from that button.
    bool IsUsable() const { return IsActive() && IsInteractable(); }
    // True for the left button alone, and only while the control is usable.
    bool Accepts(const Ref<PointerEventData>& eventData) const;

    void Awake() override;
    void OnEnable() override { ShowState(0); }
    void OnDisable() override;
    // A group above may have changed what IsInteractable() returns without any flag here changing,
    // so SetState would not notice.
    void OnCanvasGroupChanged() override { ShowState(tints.fadeDuration); }
    // A new parent can bring other canvas groups, and with them another answer from
    // IsInteractable().
    void OnTransformParentChanged() override { ShowState(0); }

private:
    template <class T>
    void SetLook(T& setting, const T& value) {
        // Must come before the setting is stored, because Show goes by the current target and
        // transition. Otherwise a replaced graphic would keep its tint, or a change from
        // SpriteSwap to ColorTint would leave the override sprite in place.
        if (IsActive())
            Show(Color::white(), nullptr, 0);
        setting = value;
        ShowState(0);
    }
    void SetState(bool& flag, bool value);
    void ShowState(float duration);
    void Show(Color tint, const Ref<Sprite>& sprite, float duration) const;

    Ref<Graphic> target;
    Transition transitionKind = Transition::ColorTint;
    ColorBlock tints;
    SpriteState sprites;
    bool isInteractable = true;
    bool isHovered = false;
    // Set by an accepted press and cleared by a left release or by disabling. The pointer leaving
    // does not clear it, so a control stays pressed while the pointer is dragged off it.
    bool isHeld = false;
    bool isSelected = false;
};

}
