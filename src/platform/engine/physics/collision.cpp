/*
 * Calls the target's collision handlers one by one and checks before each that the target is still
 * active, since a handler may deactivate it.
 */
#include "platform/engine/physics/collision.h"

#include "platform/runtime/console.h"

namespace qx::Engine {

void NotifyCollisionEnter(const Ref<SceneObject>& target) {
    if (!target)
        return;
    for (const Ref<ICollisionEnterHandler>& handler : target->GetComponents<ICollisionEnterHandler>())
        if (handler && target->activeInHierarchy())
            Guarded("a collision", [&] { handler->OnCollisionEnter(); });
}

}
