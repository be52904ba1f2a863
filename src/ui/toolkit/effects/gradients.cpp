#include "ui/toolkit/effects/gradients.h"

#include "ui/toolkit/effects/vertex_stream.h"

namespace qx {

using namespace Engine;
using VertexStream::elementStep;

namespace {

/// The point that far down one of a glyph's upright edges.
UIVertex Cut(const UIVertex& top, const UIVertex& bottom, float percent, Color32 color) {
    return {Vector3::Lerp(top.position, bottom.position, percent), color, Vector2::Lerp(top.uv0, bottom.uv0, percent),
            top.uv1};
}

}

void GradientImage::SetColors(Color topLeft, Color topRight, Color bottomLeft, Color bottomRight,
                              bool useGraphicAlpha) {
    m_topLeft = topLeft;
    m_topRight = topRight;
    m_bottomLeft = bottomLeft;
    m_bottomRight = bottomRight;
    this->useGraphicAlpha(useGraphicAlpha);
}

void GradientImage::useGraphicAlpha(bool value) {
    m_useGraphicAlpha = value;
    SetGraphicDirty();
}

void GradientImage::ModifyMesh(const Ref<UI::VertexHelper>& mesh) {
    if (!IsActive() || mesh->currentIndexCount() != elementStep)
        return;
    const std::array corners{m_bottomLeft, m_topLeft, m_topRight, m_bottomRight};
    VertexStream::Rewrite(*mesh, [&](const List<UIVertex>& stream) {
        for (int place = 0; place < elementStep; ++place)
            stream[place].color = corners[VertexStream::cornerOrder[place]];
    });
}

void GradientText::keyPointColors(const Array<KeyPoint>& value) {
    m_keyPointsColor = value;
    SetGraphicDirty();
}

void GradientText::useGraphicAlpha(bool value) {
    m_useGraphicAlpha = value;
    SetGraphicDirty();
}

void GradientText::ResetPointColors(int size) {
    keyPointColors(Array<KeyPoint>(size));
    m_startPointIndex = 0;
}

void GradientText::AddPointColors(float percent, Color color) {
    m_keyPointsColor[m_startPointIndex] = {percent, color};
    ++m_startPointIndex;
}

void GradientText::ModifyMesh(const Ref<UI::VertexHelper>& mesh) {
    if (IsActive() && m_keyPointsColor && m_keyPointsColor.Length() > 1)
        VertexStream::Rewrite(*mesh, [this](const List<UIVertex>& stream) { CutIntoBands(stream); });
}

void GradientText::CutIntoBands(const List<UIVertex>& stream) const {
    const int glyphsEnd = stream.Count();
    VertexStream::Reserve(stream, m_keyPointsColor.Length() - 1);
    for (int first = 0; first + elementStep <= glyphsEnd; first += elementStep) {
        const auto [topLeft, topRight, bottomRight, bottomLeft] = VertexStream::QuadAt(stream, first);
        for (int key = 1; key < m_keyPointsColor.Length(); ++key) {
            const float upper = key == 1 ? 0 : m_keyPointsColor[key - 1].percent;
            const float lower = m_keyPointsColor[key].percent;
            const Color32 upperColor = ColorOfKey(key - 1, topLeft);
            const Color32 lowerColor = ColorOfKey(key, topLeft);
            const VertexStream::Quad band{
                Cut(topLeft, bottomLeft, upper, upperColor), Cut(topRight, bottomRight, upper, upperColor),
                Cut(topRight, bottomRight, lower, lowerColor), Cut(topLeft, bottomLeft, lower, lowerColor)};
            if (key == 1)
                VertexStream::SetQuad(stream, first, band);
            else
                VertexStream::AddQuad(stream, band);
        }
    }
}

Color32 GradientText::ColorOfKey(int key, const UIVertex& glyphVertex) const {
    Color32 color = m_keyPointsColor[key].color;
    if (m_useGraphicAlpha)
        color.a = color.a * glyphVertex.color.a / 255;
    return color;
}

}
