/*
 * Turns pointer events, selection and interactability into one look on the target graphic. Event
 * handlers change a flag through SetState, which hands over to ShowState if the flag has changed.
 * ShowState picks the tint and sprite for the flags as they stand, and Show applies one of them,
 * depending on the transition.
 */
#include "platform/engine/canvas/widgets/selectable.h"

#include "platform/engine/canvas/events/event_system.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/surface/canvas_group.h"

namespace qx::Engine::UI {

void Selectable::interactable(bool value) {
    SetState(isInteractable, value);
    const Ref<EventSystem> system = EventSystem::current();
    if (!value && system && system->selectedObject() == sceneObject())
        system->SetSelectedObject(nullptr);
}

bool Selectable::IsInteractable() const {
    return isInteractable && CanvasGroup::EffectOn(*transform()).interactable;
}

void Selectable::Select() {
    if (const Ref<EventSystem> system = EventSystem::current())
        system->SetSelectedObject(sceneObject());
}

void Selectable::OnPointerDown(const Ref<PointerEventData>& eventData) {
    if (!Accepts(eventData))
        return;
    Select();
    SetState(isHeld, true);
}

void Selectable::OnPointerUp(const Ref<PointerEventData>& eventData) {
    // Unlike a press, a release does not ask whether the control is usable: one that was disabled
    // while held must still let go.
    if (eventData->button == PointerEventData::InputButton::Left)
        SetState(isHeld, false);
}

bool Selectable::Accepts(const Ref<PointerEventData>& eventData) const {
    return eventData->button == PointerEventData::InputButton::Left && IsUsable();
}

void Selectable::Awake() {
    // Stored without showing anything, as OnEnable shows the state.
    if (!target)
        target = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // Without this, a control disabled under the pointer would still look hovered or pressed when
    // it is enabled again. Show is called directly because ShowState does nothing on an inactive
    // control.
    isHovered = isHeld = isSelected = false;
    Show(Color::white(), nullptr, 0);
}

void Selectable::SetState(bool& flag, bool value) {
    if (Store(flag, value))
        ShowState(tints.fadeDuration);
}

void Selectable::ShowState(float duration) {
    if (!IsActive())
        return;
    const auto show = [&](Color tint, const Ref<Sprite>& sprite) {
        Show(tint * tints.colorMultiplier, sprite, duration);
    };
    // The order is the priority: disabled hides pressed, and pressed hides highlighted. A control
    // that is both hovered and held gets the pressed look.
    if (!IsInteractable())
        show(tints.disabledColor, sprites.disabledSprite);
    else if (isHeld)
        show(tints.pressedColor, sprites.pressedSprite);
    else if (isHovered || isSelected)
        show(tints.highlightedColor, sprites.highlightedSprite);
    else
        show(tints.normalColor, nullptr);
}

void Selectable::Show(Color tint, const Ref<Sprite>& sprite, float duration) const {
    if (transitionKind == Transition::ColorTint && target && target->GetComponent<CanvasRenderer>())
        target->CrossFadeColor(tint, duration, true, true);
    // A sprite is swapped at once; the duration matters to the tint alone.
    if (const Ref<Image> image = TryCast<Image>(target); image && transitionKind == Transition::SpriteSwap)
        image->overrideSprite(sprite);
}

}
