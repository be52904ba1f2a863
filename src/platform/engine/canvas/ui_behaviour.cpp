/*
 * Counts a component that is no behaviour as in effect while it exists.
 */
#include "platform/engine/canvas/ui_behaviour.h"

namespace qx::Engine {

bool IsInEffect(const Ref<Object>& component) {
    const Ref<Behaviour> behaviour = TryCast<Behaviour>(component);
    return component && (!behaviour || behaviour->isActiveAndEnabled());
}

}
