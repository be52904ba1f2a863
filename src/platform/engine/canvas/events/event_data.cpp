/*
 * Ties an event record to its event system's selection. The system is held weakly, so a record
 * that outlives it reads as having no selection.
 */
#include "platform/engine/canvas/events/event_data.h"

#include "platform/engine/canvas/events/event_system.h"

namespace qx::Engine::UI {

BaseEventData::BaseEventData(const Ref<EventSystem>& eventSystem) : system(eventSystem) {}

Ref<SceneObject> BaseEventData::selectedObject() const {
    const Ref<EventSystem> owner = system.Lock();
    return owner ? owner->selectedObject() : nullptr;
}

void BaseEventData::selectedObject(const Ref<SceneObject>& value) {
    // Passes this record along, so the deselect and select handlers receive it instead of a new
    // one.
    system.Lock()->SetSelectedObject(value, this);
}

}
