#pragma once

#include "platform/engine/canvas/graphics/raw_image.h"

namespace qx {

/// Repeats its texture at a pixel for each unit, from the next change of its size on. The texture must wrap.
class REFLECT TiledImage : public Engine::UI::RawImage {
protected:
    void OnRectTransformDimensionsChange() override;
};

}
