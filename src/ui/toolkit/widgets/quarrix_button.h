#pragma once

#include "platform/engine/canvas/widgets/button.h"

namespace qx::Engine::UI {

/// After a click on any of these buttons, all of them ignore clicks for 0.3 s of real time. Keys are not held back.
class REFLECT WRAPPED QuarrixButton : public Button {
public:
    void OnPointerClick(const Ref<PointerEventData>& eventData) override;

private:
    static inline double s_LastTriggerTime = 0;
};

}
