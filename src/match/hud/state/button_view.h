/*
 * Declares a view that keeps no pressed flag: the visibility of its two objects is the whole
 * state.
 */
#pragma once

#include "platform/engine/canvas/events/handlers.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx::CoreGame::UI::Views {

/// A pressed look for a button. Main thread only.
class REFLECT WRAPPED PATCHED ButtonView final : public Engine::Behaviour,
                                                 public Engine::UI::IPointerDownHandler,
                                                 public Engine::UI::IPointerUpHandler {
public:
    // Set in the template.
    Ref<Engine::SceneObject> btnNormal;
    // Nothing here sets the look at start, so the template must begin with this hidden and
    // btnNormal shown.
    Ref<Engine::SceneObject> btnPressHighlight;

    void OnPointerDown(const Ref<Engine::UI::PointerEventData>& eventData) override;
    void OnPointerUp(const Ref<Engine::UI::PointerEventData>& eventData) override;
};

}
