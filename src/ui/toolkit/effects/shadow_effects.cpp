/*
 * Rebuilds a graphic's mesh with coloured, shifted copies of its triangles. The mesh overload
 * unpacks the mesh into a triangle stream and passes it to the subclass's list overload, which
 * picks the offsets and calls AddShadows; the result then replaces the mesh. An inactive effect
 * leaves the mesh as it is.
 */
#include "ui/toolkit/effects/shadow_effects.h"

#include "ui/toolkit/effects/vertex_stream.h"

namespace qx::Engine::UI {

void QuarrixBaseShadowEffect::effectColor(Color value) {
    m_EffectColor = value;
    SetGraphicDirty();
}

void QuarrixBaseShadowEffect::useGraphicAlpha(bool value) {
    m_UseGraphicAlpha = value;
    SetGraphicDirty();
}

void QuarrixBaseShadowEffect::ModifyMesh(const Ref<VertexHelper>& mesh) {
    if (IsActive())
        VertexStream::Rewrite(*mesh, [this](const List<UIVertex>& verts) { ModifyMesh(verts); });
}

// The copies go first and the originals last, because later triangles are drawn over earlier ones.
// Reserve comes before any change, so a mesh that would grow too large raises with the stream
// intact.
void QuarrixBaseShadowEffect::AddShadows(const List<UIVertex>& verts, std::initializer_list<Vector2> offsets) const {
    VertexStream::Reserve(verts, static_cast<int>(offsets.size()) + 1);
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the list is emptied and refilled below
    const std::vector<UIVertex> originals = verts.Items();
    const Color32 shade = m_EffectColor;
    verts.Items().clear();
    for (const Vector2 offset : offsets) {
        for (UIVertex vertex : originals) {
            vertex.position += Vector3::FromXY(offset);
            // A shade alpha of 128 on a vertex alpha of 128 gives 128 * 128 / 255 = 64 in whole
            // numbers.
            vertex.color =
                Color32(shade.r, shade.g, shade.b, m_UseGraphicAlpha ? shade.a * vertex.color.a / 255 : shade.a);
            verts.Add(vertex);
        }
    }
    std::ranges::copy(originals, std::back_inserter(verts.Items()));
}

void QuarrixShadow::effectDistance(Vector2 value) {
    if (Store(m_EffectDistance, {Limited(value.x), Limited(value.y)}))
        SetGraphicDirty();
}

void QuarrixOutline::effectDistance(Vector4 value) {
    if (Store(m_EffectDistance, {Limited(value.x), Limited(value.y), Limited(value.z), Limited(value.w)}))
        SetGraphicDirty();
}

void QuarrixOutline::ModifyMesh(const List<UIVertex>& verts) {
    const auto [left, lower, right, upper] = m_EffectDistance;
    AddShadows(verts, {{left, lower}, {right, lower}, {left, upper}, {right, upper}});
}

}
