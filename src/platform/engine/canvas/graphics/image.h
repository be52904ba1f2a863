#pragma once

#include "platform/engine/canvas/graphics/graphic.h"
#include "platform/engine/canvas/graphics/image_shapes.h"
#include "platform/engine/canvas/layout/layout.h"
#include "platform/engine/render/sprite.h"

namespace qx::Engine::UI {

enum class REFLECT ImageType { Simple, Sliced, Tiled, Filled };

/// Shows a sprite, or without one a plain rectangle. A simple image's mesh is one quad: bottom left, top left,
/// top right, bottom right.
class REFLECT WRAPPED Image : public MaskableGraphic, public ILayoutElement, public ICanvasRaycastFilter {
public:
    /// For sprites whose alpha is in a texture of its own.
    PROPERTY static Ref<Material> defaultETC1GraphicMaterial() {
        return Material::BuiltIn(BuiltInShaders::UISplitAlpha);
    }

    PROPERTY SERIALIZED Ref<Sprite> sprite() const { return baseSprite; }
    void sprite(const Ref<Sprite>& value) { SetSprite(baseSprite, value); }
    /// Shown in place of the sprite, and reads as the sprite while unset.
    PROPERTY Ref<Sprite> overrideSprite() const { return substitute ? substitute : baseSprite; }
    void overrideSprite(const Ref<Sprite>& value) { SetSprite(substitute, value); }

    /// Content files write it as "$type".
    PROPERTY SERIALIZED ImageType type() const { return imageType; }
    void type(ImageType value) { SetShapeSetting(imageType, value); }
    /// For simple and filled images.
    PROPERTY SERIALIZED bool preserveAspect() const { return keepsAspect; }
    void preserveAspect(bool value) { SetShapeSetting(keepsAspect, value); }
    /// For sliced and tiled images.
    PROPERTY SERIALIZED bool fillCenter() const { return hasCenter; }
    void fillCenter(bool value) { SetShapeSetting(hasCenter, value); }
    PROPERTY SERIALIZED FillMethod fillMethod() const { return fill.method; }
    void fillMethod(FillMethod value) { SetShapeSetting(fill.method, value); }
    PROPERTY SERIALIZED int fillOrigin() const { return fill.origin; }
    void fillOrigin(int value) { SetShapeSetting(fill.origin, value); }
    /// Kept from 0 to 1.
    PROPERTY SERIALIZED float fillAmount() const { return fill.amount; }
    void fillAmount(float value);
    PROPERTY SERIALIZED bool fillClockwise() const { return fill.isClockwise; }
    void fillClockwise(bool value) { SetShapeSetting(fill.isClockwise, value); }

    /// The sprite's pixels for each unit of the canvas.
    PROPERTY float pixelsPerUnit() const;
    Ref<Texture> mainTexture() const override;
    void SetNativeSize() override;
    LayoutSizes MeasureLayout(int axis) override;
    /// The whole rectangle takes touches.
    bool IsRaycastLocationValid(Vector2, const Ref<Camera>&) override { return true; }

protected:
    void OnPopulateMesh(const Ref<VertexHelper>& mesh) override;

private:
    void SetSprite(Ref<Sprite>& setting, const Ref<Sprite>& value);
    ImageShape Shape() const;

    Ref<Sprite> baseSprite;
    Ref<Sprite> substitute;
    ImageType imageType = ImageType::Simple;
    ImageFill fill;
    bool keepsAspect = false;
    bool hasCenter = true;
};

}
