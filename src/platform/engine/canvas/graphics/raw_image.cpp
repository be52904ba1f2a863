/*
 * Draws the chosen region of a texture as one tinted quad over the rectangle.
 */
#include "platform/engine/canvas/graphics/raw_image.h"

namespace qx::Engine::UI {

void RawImage::texture(const Ref<Texture>& value) {
    if (Store(picture, value))
        SetMaterialDirty();
}

void RawImage::SetNativeSize() {
    // A 256 wide texture with a region width of 0.5 gives 128.
    if (picture)
        Resize({Mathf::Round(picture->width() * region.width), Mathf::Round(picture->height() * region.height)});
}

void RawImage::OnPopulateMesh(const Ref<VertexHelper>& mesh) {
    mesh->AddRect(rectTransform()->rect(), color(), region);
}

}
