/*
 * Turns pointer clicks and submits into one event, each only after its own check.
 */
#pragma once

#include "platform/engine/canvas/widgets/selectable.h"

namespace qx::Engine::UI {

class REFLECT WRAPPED Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Ref<ListenerEvent> onClick = New<ListenerEvent>();

    void OnPointerClick(const Ref<PointerEventData>& eventData) override {
        if (Accepts(eventData))
            onClick->Invoke();
    }
    /* Unlike a click, a submit is judged without its event data. */
    void OnSubmit(const Ref<BaseEventData>&) override {
        if (IsUsable())
            onClick->Invoke();
    }
};

}
