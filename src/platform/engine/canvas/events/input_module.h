#pragma once

#include "platform/engine/canvas/events/event_system.h"
#include "platform/engine/input/input.h"

#include <map>

namespace qx::Engine::UI {

/// Turns fingers, the mouse and keys into events. A press goes to the nearest handler above the graphic that was hit;
/// it is a click when it ends over that same handler and no other scene object has begun to drag.
class REFLECT WRAPPED InputModule final : public Behaviour {
private:
    friend class EventSystem;

    struct Pointer {
        Ref<PointerEventData> record;
        /// What has had an enter event and no exit yet, innermost first.
        std::vector<Ref<SceneObject>> hovered;
        Ref<SceneObject> clickTarget;
        Weak<SceneObject> lastPressed;
        bool isDown = false;
    };

    void Process(EventSystem& system);
    void ProcessKeys(EventSystem& system);
    void ProcessTouch(EventSystem& system, const Touch& touch);
    void ProcessMouse(EventSystem& system);
    /// Ends every press without a click, and leaves everything that is hovered.
    void CancelAll();
    void OnDisable() override { CancelAll(); }

    std::shared_ptr<Pointer> PointerFor(EventSystem& system, int id);
    static void MoveTo(Pointer& pointer, Vector2 position);
    static void Hover(Pointer& pointer, const Ref<SceneObject>& target);
    static void Press(EventSystem& system, Pointer& pointer);
    static void Drag(const EventSystem& system, Pointer& pointer);
    static void Release(Pointer& pointer, bool isCancelled);

    /// Shared, because a handler may disable the module while a pointer is being worked on.
    std::map<int, std::shared_ptr<Pointer>> pointers;
    Ref<BaseEventData> keyEvent;
};

}
