#pragma once

#include "platform/engine/canvas/events/event_data.h"
#include "platform/engine/canvas/ui_behaviour.h"

namespace qx::Engine::UI {

/// Lets touches hit the graphics of the canvas on its scene object, and of nested canvases that have no raycaster.
class REFLECT WRAPPED GraphicRaycaster final : public UIBehaviour {
public:
    /// Passes over graphics that show their back.
    bool ignoreReversedGraphics = true;

    /// What all raycasters find there, topmost first.
    HIDDEN static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);

private:
    void OnAttached() override;
};

}
