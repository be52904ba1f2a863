/*
 * Turns a sprite and the image's settings into an ImageShape in canvas units and lets that shape
 * build the mesh. Shape() is the common source for the mesh, the native size and the layout size,
 * so all three agree on the sprite's density. Changing a sprite marks everything dirty, while the
 * other settings mark only the mesh.
 */
#include "platform/engine/canvas/graphics/image.h"

#include "platform/engine/canvas/axes.h"

namespace qx::Engine::UI {

namespace {

// The corners hold the minimum in x and y and the maximum in z and w: (0.25, 0.5, 0.75, 1) becomes
// a rectangle at (0.25, 0.5) of size 0.5 by 0.5.
Rect RectOf(Vector4 corners) {
    return {corners.x, corners.y, corners.z - corners.x, corners.w - corners.y};
}

/// The largest rectangle of the picture's proportions inside the area, drawn towards the pivot.
Rect FitInto(Rect area, Vector2 picture, Vector2 pivot) {
    // A picture without size has no proportions, and would divide by zero below.
    if (picture.x <= 0 || picture.y <= 0)
        return area;
    // A 50 by 50 picture in a 200 by 100 area scales by the smaller of 4 and 2, to 100 by 100. A
    // pivot x of 0.5 puts half of the 100 left over on each side.
    const Vector2 size = picture * Mathf::Min(area.width / picture.x, area.height / picture.y);
    return {area.min() + Vector2::Scale(area.size() - size, pivot), size};
}

}

void Image::fillAmount(float value) {
    // Limited before it is compared, so 1.5 on a full image changes nothing.
    SetShapeSetting(fill.amount, Share(value));
}

float Image::pixelsPerUnit() const {
    const Ref<Sprite> shown = overrideSprite();
    const Ref<Canvas> surface = canvas();
    // A sprite of 200 on a canvas of 100 gives 2, so 64 of its pixels cover 32 units.
    return (shown ? shown->pixelsPerUnit() : 100) / (surface ? surface->referencePixelsPerUnit() : 100);
}

Ref<Texture> Image::mainTexture() const {
    const Ref<Sprite> shown = overrideSprite();
    return shown && shown->texture() ? Ref<Texture>(shown->texture()) : MaskableGraphic::mainTexture();
}

void Image::SetNativeSize() {
    if (overrideSprite())
        Resize(Shape().naturalSize);
}

LayoutSizes Image::MeasureLayout(int axis) {
    const ImageShape shape = Shape();
    const Vector2 borders(shape.border.x + shape.border.z, shape.border.y + shape.border.w);
    // Sliced and tiled images ask only for their borders, since the middle can take any size:
    // borders of 10 and 15 ask for 25.
    const bool stretches = imageType == ImageType::Sliced || imageType == ImageType::Tiled;
    return {0, Along(stretches ? borders : shape.naturalSize, axis)};
}

void Image::OnPopulateMesh(const Ref<VertexHelper>& mesh) {
    ImageShape shape = Shape();
    if (imageType == ImageType::Sliced)
        return shape.AddSliced(*mesh, hasCenter);
    if (imageType == ImageType::Tiled)
        return shape.AddTiled(*mesh, hasCenter);
    if (keepsAspect)
        shape.area = FitInto(shape.area, shape.naturalSize, rectTransform()->pivot());
    // A simple image gets a default fill, so the stored fill settings do not affect it.
    shape.AddFilled(*mesh, imageType == ImageType::Filled ? fill : ImageFill());
}

void Image::SetSprite(Ref<Sprite>& setting, const Ref<Sprite>& value) {
    if (Store(setting, value))
        SetAllDirty();
}

ImageShape Image::Shape() const {
    ImageShape shape{rectTransform()->rect(), color()};
    // Without a sprite the shape keeps its default UVs, border and natural size.
    if (const Ref<Sprite> shown = overrideSprite()) {
        const float density = pixelsPerUnit();
        shape.outerUV = RectOf(shown->outerUV());
        shape.innerUV = RectOf(shown->innerUV());
        shape.border = shown->border() / density;
        shape.naturalSize = shown->rect().size() / density;
    }
    return shape;
}

}
