#pragma once

#include "platform/engine/render/camera.h"

namespace qx::Engine::UI {

class EventSystem;

/// A graphic under a point of the screen.
struct REFLECT WRAPPED RaycastResult {
    /// None when nothing was hit.
    Ref<SceneObject> sceneObject;
    /// None on an overlay canvas.
    Ref<Camera> eventCamera;
    Vector2 screenPosition;

    friend bool operator==(const RaycastResult&, const RaycastResult&) = default;
};

class REFLECT WRAPPED BaseEventData : public Object {
public:
    explicit BaseEventData(const Ref<EventSystem>& eventSystem = nullptr);

    /// The event system's selection.
    PROPERTY Ref<SceneObject> selectedObject() const;
    void selectedObject(const Ref<SceneObject>& value);
    /// Using up the event of OnUpdateSelected keeps that frame's keys from moving, submitting and cancelling.
    PROPERTY bool used() const { return isUsed; }
    void Use() { isUsed = true; }
    void Reset() { isUsed = false; }

private:
    Weak<EventSystem> system;
    bool isUsed = false;
};

enum class REFLECT MoveDirection { Left, Up, Right, Down, None };

class REFLECT WRAPPED AxisEventData final : public BaseEventData {
public:
    explicit AxisEventData(const Ref<EventSystem>& eventSystem = nullptr) : BaseEventData(eventSystem) {}

    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

/// The record of one finger, or of the mouse, which is finger 0. It is updated in place from event to event.
class REFLECT WRAPPED PointerEventData final : public BaseEventData {
public:
    enum class InputButton { Left, Right, Middle };

    explicit PointerEventData(const Ref<EventSystem>& eventSystem = nullptr) : BaseEventData(eventSystem) {}

    int pointerId = 0;
    InputButton button = InputButton::Left;
    /// In pixels from the screen's bottom left corner.
    Vector2 position;
    /// Since the last frame.
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    /// The unscaled time of the last press, and how many have come in quick succession.
    float clickTime = 0;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    /// Clear it in OnInitializePotentialDrag to have the drag begin with the first movement.
    bool useDragThreshold = true;

    /// The scene objects that the pointer is over, that took the press, and that takes the drag.
    Ref<SceneObject> pointerEnter;
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    PROPERTY Ref<Camera> enterEventCamera() const { return pointerCurrentRaycast.eventCamera; }
    PROPERTY Ref<Camera> pressEventCamera() const { return pointerPressRaycast.eventCamera; }
    HIDDEN bool IsPrimary() const { return button == InputButton::Left; }
};

}
