/*
 * Measures a text and builds its mesh through one generator. The generator answers in pixels, so
 * every result is divided by the pixels per unit before it leaves. Settings are put together anew
 * for each request from the stored style and the current font, colour and rectangle.
 */
#include "platform/engine/canvas/text/text.h"

namespace qx::Engine::UI {

float Text::preferredWidth() const {
    // Empty extents do no harm here, because the generator measures the width without wrapping.
    return generator->GetPreferredWidth(LaidOutText(), GetGenerationSettings({})) / pixelsPerUnit();
}

float Text::preferredHeight() const {
    const Vector2 extents(rectTransform()->rect().width, 0);
    return generator->GetPreferredHeight(LaidOutText(), GetGenerationSettings(extents)) / pixelsPerUnit();
}

float Text::pixelsPerUnit() const {
    const Ref<Canvas> surface = canvas();
    return surface ? surface->scaleFactor() : 1;
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings settings = style;
    settings.font = font();
    settings.color = color();
    settings.generationExtents = extents;
    settings.pivot = rectTransform()->pivot();
    settings.scaleFactor = pixelsPerUnit();
    return settings;
}

Ref<Texture> Text::mainTexture() const {
    return generator->texture() ? generator->texture() : font()->texture();
}

LayoutSizes Text::MeasureLayout(int axis) {
    return {0, axis == 0 ? preferredWidth() : preferredHeight()};
}

void Text::OnPopulateMesh(const Ref<VertexHelper>& mesh) {
    PopulateMeshWith(mesh, GetGenerationSettings(rectTransform()->rect().size()));
}

void Text::PopulateMeshWith(const Ref<VertexHelper>& mesh, const TextGenerationSettings& settings) {
    generator->Populate(LaidOutText(), settings);
    // Populating can move the generator to another font page, so the texture is compared only
    // afterwards.
    if (canvasRenderer()->GetTexture() != generator->texture())
        SetMaterialDirty();

    std::vector<UIVertex> vertices = generator->Vertices();
    const float unitsPerPixel = 1 / pixelsPerUnit();
    // There is a first vertex even for an empty text, since populating ends with an extra quad.
    const Vector2 first = vertices.front().position.xy() * unitsPerPixel;
    const Vector3 rounding = Vector3::FromXY(PixelAdjustPoint(first) - first);
    for (UIVertex& vertex : vertices)
        vertex.position = vertex.position * unitsPerPixel + rounding;
    mesh->Clear();
    // The strict comparison drops that last quad: of 12 vertices, those from 0 and 4 are added,
    // those from 8 are not.
    for (size_t start = 0; start + 4 < vertices.size(); start += 4)
        mesh->AddQuad(std::span(vertices).subspan(start).first<4>());
}

}
