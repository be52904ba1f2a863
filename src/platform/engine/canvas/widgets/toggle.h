#pragma once

#include "platform/engine/canvas/widgets/selectable.h"

namespace qx::Engine::UI {

class ToggleGroup;

/// A switch. In a group, turning it on first turns the others off.
class REFLECT WRAPPED Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    /// Also raised, with true, when the group keeps its last toggle from being turned off.
    Ref<BoolEvent> onValueChanged = New<BoolEvent>();

    PROPERTY SERIALIZED bool isOn() const { return state; }
    void isOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    /// The check mark, which is faded out while the toggle is off.
    PROPERTY SERIALIZED Ref<Graphic> graphic() const { return mark; }
    void graphic(const Ref<Graphic>& value);
    PROPERTY SERIALIZED Ref<ToggleGroup> group() const { return ownGroup; }
    void group(const Ref<ToggleGroup>& value);

    void OnPointerClick(const Ref<PointerEventData>& eventData) override;
    void OnSubmit(const Ref<BaseEventData>& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool value, bool notifies);
    void ShowMark(float duration) const;
    void JoinGroup();
    void LeaveGroup();

    Ref<Graphic> mark;
    Ref<ToggleGroup> ownGroup;
    bool state = false;
};

/// Keeps at most one of its active toggles on.
class REFLECT WRAPPED ToggleGroup : public UIBehaviour {
public:
    /// Whether the one that is on may be turned off.
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const { return !ActiveToggles().IsEmpty(); }
    /// Those that are on.
    List<Ref<Toggle>> ActiveToggles() const;
    void SetAllTogglesOff();

private:
    friend class Toggle;

    void TurnOffAllBut(const Toggle* kept, bool notifies);

    std::vector<Ref<Toggle>> members;
};

}
