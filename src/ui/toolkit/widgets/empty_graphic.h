#pragma once

#include "platform/engine/canvas/graphics/graphic.h"

namespace qx::Engine::UI {

/// Takes touches on its rectangle, and draws nothing.
class REFLECT WRAPPED EmptyGraphic : public MaskableGraphic {
public:
    void SetMaterialDirty() override {}
    void SetVerticesDirty() override {}
};

}
