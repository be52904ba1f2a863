/*
 * Fits the texture's repeat count to the rectangle: 256 units over a 64-pixel tile give 4 repeats.
 */
#include "ui/toolkit/images/tiled_image.h"

namespace qx {

void TiledImage::OnRectTransformDimensionsChange() {
    RawImage::OnRectTransformDimensionsChange();
    const Engine::Vector2 size = rectTransform()->sizeDelta();
    if (const Ref<Engine::Texture> tile = texture())
        uvRect({0, 0, size.x / tile->width(), size.y / tile->height()});
}

}
