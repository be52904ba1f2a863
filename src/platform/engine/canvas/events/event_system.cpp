/*
 * Keeps the enabled event systems in order, and lets only the first drive its input module each
 * frame. Selection changes go through one method, which tells the old object and then the new one,
 * and refuses to be entered again while it does so.
 */
#include "platform/engine/canvas/events/event_system.h"

#include "platform/engine/canvas/events/execute_events.h"
#include "platform/engine/canvas/events/graphic_raycaster.h"
#include "platform/engine/canvas/events/input_module.h"
#include "platform/runtime/threads/kept.h"

namespace qx::Engine::UI {

namespace {

struct EnabledSystems : std::vector<Ref<EventSystem>> {};

}

Ref<EventSystem> EventSystem::current() {
    const auto& systems = Kept<EnabledSystems>();
    return systems.empty() ? nullptr : systems.front();
}

void EventSystem::SetSelectedObject(const Ref<SceneObject>& object, const Ref<BaseEventData>& eventData) {
    const Ref<SceneObject> next = object ? object : nullptr;
    // The flag is raised only when the selection really changes. A nested call finds it raised and
    // returns without lowering it, which is left to the outer call.
    if (next == selectedObject() || std::exchange(isSelecting, true))
        return;
    Guarded("selecting", [&] {
        const Ref<BaseEventData> record = eventData ? eventData : New<BaseEventData>(this);
        // During OnDeselect the old object still counts as selected; by the time OnSelect runs,
        // the new one does.
        ExecuteEvents::Execute(selectedObject(), &IDeselectHandler::OnDeselect, record);
        selected = next;
        ExecuteEvents::Execute(next, &ISelectHandler::OnSelect, record);
    });
    isSelecting = false;
}

void EventSystem::RaycastAll(const Ref<PointerEventData>& eventData, const List<RaycastResult>& results) const {
    results.Items() = GraphicRaycaster::RaycastAll(eventData->position);
}

bool EventSystem::IsPointerOverObject(int pointerId) const {
    if (!inputModule)
        return false;
    // Negative numbers become 0, the mouse's entry: -1 looks up pointer 0, while 2 stays 2.
    const auto found = inputModule->pointers.find(std::max(pointerId, 0));
    return found != inputModule->pointers.end() && found->second->record->pointerEnter;
}

void EventSystem::OnAttached() {
    inputModule = sceneObject()->EnsureComponent<InputModule>();
}

void EventSystem::OnEnable() {
    Kept<EnabledSystems>().emplace_back(this);
}

void EventSystem::OnDisable() {
    // If this was the first system, the one enabled next after it becomes current.
    std::erase(Kept<EnabledSystems>(), this);
    if (inputModule)
        inputModule->CancelAll();
}

void EventSystem::Update() {
    if (current() == this && IsInEffect(inputModule))
        inputModule->Process(*this);
}

}
