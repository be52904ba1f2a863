/*
 * Holds a texture and the region of it to show; changing the texture dirties the material, while
 * the region goes through the shape setting.
 */
#pragma once

#include "platform/engine/canvas/graphics/graphic.h"

namespace qx::Engine::UI {

/// Shows a part of any texture.
class REFLECT WRAPPED RawImage : public MaskableGraphic {
public:
    PROPERTY SERIALIZED Ref<Texture> texture() const { return picture; }
    void texture(const Ref<Texture>& value);
    PROPERTY SERIALIZED Rect uvRect() const { return region; }
    void uvRect(Rect value) { SetShapeSetting(region, value); }

    // Without a picture the base class's texture is used.
    Ref<Texture> mainTexture() const override { return picture ? picture : MaskableGraphic::mainTexture(); }
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(const Ref<VertexHelper>& mesh) override;

private:
    Ref<Texture> picture;
    // In fractions of the texture, so this is all of it.
    Rect region{0, 0, 1, 1};
};

}
