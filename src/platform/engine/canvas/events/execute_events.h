#pragma once

#include "platform/engine/canvas/events/handlers.h"
#include "platform/engine/canvas/ui_behaviour.h"
#include "platform/runtime/console.h"

/// Delivers events to the components that handle them, as in `Execute(object, &IDragHandler::OnDrag, eventData)`.
/// Only components in effect count. An error in a handler is reported, and the others still run.
namespace qx::Engine::UI::ExecuteEvents {

/// False when the scene object is gone or has no such handler.
template <class Handler, class Data>
bool Execute(const Ref<SceneObject>& target, void (Handler::*method)(const Ref<Data>&),
             std::type_identity_t<Ref<Data>> eventData) {
    if (!target)
        return false;
    const RecursionGuard guard;
    const std::vector<Ref<Handler>> handlers = ComponentsInEffect<Handler>(*target);
    for (const Ref<Handler>& handler : handlers)
        if (IsInEffect(handler))
            Guarded("an interface event", [&] { ((*handler).*method)(eventData); });
    return !handlers.empty();
}

/// The nearest scene object with such a handler, from `start` upwards.
template <class Handler>
Ref<SceneObject> GetEventHandler(const Ref<SceneObject>& start) {
    for (Ref<Transform> place = start ? start->transform() : nullptr; place; place = place->parent())
        if (!ComponentsInEffect<Handler>(*place->sceneObject()).empty())
            return place->sceneObject();
    return nullptr;
}

/// Delivers to that scene object, and gives it.
template <class Handler, class Data>
Ref<SceneObject> ExecuteHierarchy(const Ref<SceneObject>& start, void (Handler::*method)(const Ref<Data>&),
                                  std::type_identity_t<Ref<Data>> eventData) {
    const Ref<SceneObject> target = GetEventHandler<Handler>(start);
    Execute(target, method, std::move(eventData));
    return target;
}

}
