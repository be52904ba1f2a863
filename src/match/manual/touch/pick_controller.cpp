/*
 * Passes the name of a picked object to a script function, and switches multi-touch with the
 * component's life.
 */
#include "match/manual/touch/pick_controller.h"

#include "platform/engine/input/input.h"

namespace qx {

using namespace Engine;

void PickController::Start() {
    Input::multiTouchEnabled = true;
}

void PickController::OnDestroy() {
    Input::multiTouchEnabled = false;
}

void PickController::OnPickItem(const RaycastHit& hit) {
    if (!luaBehaviour)
        return;
    // Looked up anew at each pick; a hit without a collider calls nothing.
    luaHandler = LuaBehaviour::FindHandler<PickObjectFunc>(luaBehaviour, "OnPickObject");
    if (luaHandler && hit.collider)
        LuaBehaviour::CallHandler(luaBehaviour, luaHandler, hit.collider->sceneObject()->name());
}

}
