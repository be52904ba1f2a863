/*
 * Describes a rectangle of a texture in pixels and derives its size in units and its texture
 * coordinates on demand, so a changed rectangle, pivot or density shows at the next call.
 */
#include "platform/engine/render/sprite.h"

namespace qx::Engine {

Ref<Sprite> Sprite::Create(const Ref<Texture2D>& texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                           Vector4 border) {
    if (!texture)
        return nullptr;
    const bool fits = rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 &&
                      rect.xMax() <= texture->width() && rect.yMax() <= texture->height();
    if (!fits)
        throw ArgumentException("The sprite's rectangle leaves its texture.");
    const Ref<Sprite> sprite = New<Sprite>();
    sprite->picture = texture;
    sprite->region = rect;
    sprite->normalizedPivot = pivot;
    sprite->pixelsPerUnit(pixelsPerUnit);
    sprite->borderWidths = border;
    return sprite;
}

Rect Sprite::rect() const {
    return region.value_or(picture ? Rect(0, 0, picture->width(), picture->height()) : Rect());
}

void Sprite::pixelsPerUnit(float value) {
    // Written as a negation so that NaN is refused too; bounds divides by this value.
    if (!(value > 0))
        throw ArgumentException("A sprite's pixels per unit must be positive.");
    density = value;
}

Bounds Sprite::bounds() const {
    const Vector2 size = rect().size();
    // A 200 by 100 rectangle at 100 pixels per unit measures 2 by 1; with its pivot at (0, 0) the
    // centre is (1, 0.5).
    return {Vector3::FromXY((size / 2 - pivot()) / density), Vector3::FromXY(size / density)};
}

Vector4 Sprite::InsetUV(Vector4 inset) const {
    if (!picture)
        return {};
    const Rect area = rect();
    return {(area.x + inset.x) / picture->width(), (area.y + inset.y) / picture->height(),
            (area.xMax() - inset.z) / picture->width(), (area.yMax() - inset.w) / picture->height()};
}

}
