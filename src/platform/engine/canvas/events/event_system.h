#pragma once

#include "platform/engine/canvas/events/event_data.h"

namespace qx::Engine::UI {

class InputModule;

/// Keeps the selection, and has the input module on its scene object, which it adds, turn each frame's input into
/// events. Without an event system in the scene nothing reacts to touches.
class REFLECT WRAPPED EventSystem final : public Behaviour {
public:
    /// Of the enabled ones, the one enabled first; only that one works.
    PROPERTY static Ref<EventSystem> current();

    /// How far a pointer moves before a drag begins.
    int pixelDragThreshold = 10;
    /// Whether keys move, submit and cancel.
    bool sendNavigationEvents = true;

    PROPERTY Ref<SceneObject> selectedObject() const { return selected ? selected : nullptr; }
    /// Sends the deselect and select events. A call from inside those is ignored.
    void SetSelectedObject(const Ref<SceneObject>& object, const Ref<BaseEventData>& eventData = nullptr);
    PROPERTY Ref<InputModule> currentInputModule() const { return inputModule; }

    /// Replaces the results by what lies under the record's position, topmost first.
    void RaycastAll(const Ref<PointerEventData>& eventData, const List<RaycastResult>& results) const;
    /// Whether that finger is over a graphic; a negative number means the mouse.
    bool IsPointerOverObject(int pointerId = -1) const;

private:
    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Ref<InputModule> inputModule;
    Ref<SceneObject> selected;
    bool isSelecting = false;
};

}
