#pragma once

#include "platform/engine/maths/vector4.h"
#include "platform/engine/render/texture2d.h"

namespace qx::Engine {

/// A rectangle of a texture.
class REFLECT WRAPPED Sprite final : public EngineObject {
public:
    /// `pivot` is a share of the rectangle. Raises when the rectangle leaves the texture; no texture gives no sprite.
    static Ref<Sprite> Create(const Ref<Texture2D>& texture, Rect rect, Vector2 pivot = Vector2(0.5f, 0.5f),
                              float pixelsPerUnit = 100, Vector4 border = Vector4());

    PROPERTY SERIALIZED Ref<Texture2D> texture() const { return picture; }
    void texture(const Ref<Texture2D>& value) { picture = value; }
    /// In the texture's pixels; the whole texture unless set.
    PROPERTY SERIALIZED Rect rect() const;
    void rect(Rect value) { region = value; }
    /// In pixels from the rectangle's corner.
    PROPERTY Vector2 pivot() const { return Vector2::Scale(normalizedPivot, rect().size()); }
    PROPERTY SERIALIZED float pixelsPerUnit() const { return density; }
    void pixelsPerUnit(float value);
    /// Left, bottom, right and top, in pixels.
    PROPERTY SERIALIZED Vector4 border() const { return borderWidths; }
    void border(Vector4 value) { borderWidths = value; }
    /// In units, around the pivot.
    PROPERTY Bounds bounds() const;

    /// Least u, least v, greatest u and greatest v: of the rectangle, and of what lies inside its border.
    PROPERTY Vector4 outerUV() const { return InsetUV({}); }
    PROPERTY Vector4 innerUV() const { return InsetUV(borderWidths); }

private:
    Vector4 InsetUV(Vector4 inset) const;

    Ref<Texture2D> picture;
    std::optional<Rect> region;
    SERIALIZED Vector2 normalizedPivot{0.5f, 0.5f};
    float density = 100;
    Vector4 borderWidths;
};

}
