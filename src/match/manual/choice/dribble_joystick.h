#pragma once

#include "platform/engine/canvas/events/handlers.h"
#include "platform/engine/maths/vector2.h"
#include "platform/engine/maths/vector3.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx {

namespace Engine {
class Animator;
class RectTransform;
namespace UI {
class QuarrixImage;
}
}

using DribblePointerDelegate = Delegate<void(Ref<Engine::UI::PointerEventData> eventData)>;

/// The screen joystick of the dribble choice: a knob within a circle of 165 canvas units, whose presses, drags and
/// releases go on to its callbacks. Main thread only.
class REFLECT PATCHED DribbleJoystickView final : public Engine::Behaviour,
                                                  public Engine::UI::IPointerDownHandler,
                                                  public Engine::UI::IPointerUpHandler,
                                                  public Engine::UI::IDragHandler {
public:
    static constexpr float joystickRadius = 165;

    Ref<Engine::RectTransform> rect;
    Ref<Engine::UI::QuarrixImage> joystickBg;
    Ref<Engine::Animator> animator;
    Ref<Engine::SceneObject> joysticBgCircle;
    Ref<Engine::RectTransform> joystickPoint;
    DribblePointerDelegate onPointerDown;
    DribblePointerDelegate onPointerUp;
    DribblePointerDelegate onDrag;

    /// The knob and the circle while operating; the background half clear otherwise.
    void SetJoystickState(bool isOperating);
    void OnPointerDown(const Ref<Engine::UI::PointerEventData>& eventData) override;
    void OnPointerUp(const Ref<Engine::UI::PointerEventData>& eventData) override;
    void OnDrag(const Ref<Engine::UI::PointerEventData>& eventData) override;
    /// The demonstration's press and release, which call nobody.
    void OnInstructionPointerDown();
    void OnInstructionPointerUp();
    /// The event's point in the joystick's rectangle, through the interface camera.
    Engine::Vector2 GetEventAnchoredPosition(const Ref<Engine::UI::PointerEventData>& eventData);
    /// The world point that lies the event's unclamped offset (canvas units taken as pixels) from the athlete on the
    /// match camera's screen.
    Engine::Vector3 GetTargetPositionAfterRotate(const Ref<Engine::UI::PointerEventData>& eventData,
                                                 Engine::Vector3 athleteWorldPosition);

private:
    void Start() override;
    HIDDEN void PlaceKnob(Engine::Vector2 point);
};

/// The area beside the joystick that cancels a dribble when the finger is let go over it. The joystick's
/// callbacks drive it.
class REFLECT PATCHED CancelDribbleView final : public Engine::Behaviour {
public:
    Ref<Engine::RectTransform> rectTransform;
    Ref<Engine::SceneObject> defaultState;
    Ref<Engine::SceneObject> selectedState;

    void SetState(bool isSelected);
    /// The event's screen point lies in the area, as its press camera sees it.
    bool IsSelected(const Ref<Engine::UI::PointerEventData>& eventData);
    void OnPointerDown(const Ref<Engine::UI::PointerEventData>& eventData);
    void OnDrag(const Ref<Engine::UI::PointerEventData>& eventData);
    void OnPointerUp(const Ref<Engine::UI::PointerEventData>& eventData);

private:
    void Start() override;
};

}
