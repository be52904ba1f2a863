/*
 * Switches a toggle on or off and keeps its group to its rule. Clicks, submits and the setters all
 * end in Set, which settles the state with the group before it fades the mark and tells listeners.
 * A toggle is a member of its group only while it is active: it joins on enabling and leaves on
 * disabling.
 */
#include "platform/engine/canvas/widgets/toggle.h"

#include "platform/runtime/console.h"

namespace qx::Engine::UI {

namespace {

constexpr float markFadeSeconds = 0.1f;

}

void Toggle::graphic(const Ref<Graphic>& value) {
    mark = value;
    ShowMark(0);
}

void Toggle::group(const Ref<ToggleGroup>& value) {
    // Leaving goes by ownGroup, so it must happen before the field changes.
    LeaveGroup();
    ownGroup = value;
    JoinGroup();
}

void Toggle::OnPointerClick(const Ref<PointerEventData>& eventData) {
    if (Accepts(eventData))
        isOn(!state);
}

void Toggle::OnSubmit(const Ref<BaseEventData>&) {
    if (IsUsable())
        isOn(!state);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowMark(0);
    JoinGroup();
}

void Toggle::OnDisable() {
    LeaveGroup();
    Selectable::OnDisable();
}

void Toggle::Set(bool value, bool notifies) {
    if (!Store(state, value))
        return;
    // Turning the others off and calling listeners can both lead back into Set.
    const RecursionGuard guard;
    if (const Ref<ToggleGroup> peers = ownGroup; peers && IsActive()) {
        // The new state is already stored, so this looks at the other members. If the only toggle
        // that is on is set to off, none is found and it goes back on. When another has just been
        // turned on, that one is found and this one may go off.
        state = state || (!peers->allowSwitchOff && !peers->AnyTogglesOn());
        if (state)
            peers->TurnOffAllBut(this, notifies);
    }
    ShowMark(markFadeSeconds);
    if (notifies)
        onValueChanged->Invoke(state);
}

void Toggle::ShowMark(float duration) const {
    if (mark)
        mark->CrossFadeAlpha(state ? 1 : 0, duration, true);
}

void Toggle::JoinGroup() {
    if (const Ref<ToggleGroup> peers = ownGroup; peers && IsActive()) {
        peers->members.emplace_back(this);
        if (state)
            peers->TurnOffAllBut(this, true);
    }
}

void Toggle::LeaveGroup() {
    // The field is kept, so that enabling the toggle again returns it to the same group.
    if (ownGroup)
        std::erase(ownGroup->members, this);
}

List<Ref<Toggle>> ToggleGroup::ActiveToggles() const {
    const List<Ref<Toggle>> found;
    for (const Ref<Toggle>& member : members)
        if (member->isOn())
            found.Add(member);
    return found;
}

void ToggleGroup::SetAllTogglesOff() {
    // Switching off is allowed for the moment; otherwise the last toggle would turn itself back
    // on.
    const bool wasAllowed = std::exchange(allowSwitchOff, true);
    TurnOffAllBut(nullptr, true);
    allowSwitchOff = wasAllowed;
}

void ToggleGroup::TurnOffAllBut(const Toggle* kept, bool notifies) {
    // Goes through a copy, because a listener may make toggles join or leave meanwhile.
    for (const Ref<Toggle>& member : std::vector(members))
        if (member != kept)
            Guarded("a toggle", [&] { notifies ? member->isOn(false) : member->SetIsOnWithoutNotify(false); });
}

}
