/*
 * Supplies ScrollView with its axes and limits from plain fields. They are read again at each
 * movement, so a change takes effect at once; Unrestricted sets neither limit.
 */
#pragma once

#include "platform/engine/canvas/widgets/scroll_view.h"

namespace qx::Engine::UI {

/// The standard scroll view, for either axis or both.
class REFLECT WRAPPED ScrollRect : public ScrollView {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;

protected:
    Freedom CurrentFreedom() const override {
        return {horizontal, vertical, movementType == MovementType::Elastic, movementType == MovementType::Clamped};
    }
};

}
