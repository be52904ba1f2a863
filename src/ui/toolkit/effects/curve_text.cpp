#include "ui/toolkit/effects/curve_text.h"

#include "platform/engine/canvas/text/text.h"
#include "ui/toolkit/effects/vertex_stream.h"

namespace qx {

using namespace Engine;
using VertexStream::elementStep;

void CurveText::ModifyMesh(const Ref<UI::VertexHelper>& mesh) {
    if (IsActive() && curveShape && mesh->currentIndexCount() >= elementStep)
        VertexStream::Rewrite(*mesh, [this](const List<UIVertex>& stream) { Bend(stream); });
}

void CurveText::OnEnable() {
    BaseMeshEffect::OnEnable();
    if (const Ref<UI::Text> text = GetComponent<UI::Text>())
        text->alignment(TextAnchor::MiddleCenter);
    rectTransform()->pivot(Vector2::zero());
}

void CurveText::Bend(const List<UIVertex>& stream) const {
    const float firstBottom = (stream[2].position.y + stream[4].position.y) / 2;
    for (int first = 0; first + elementStep <= stream.Count(); first += elementStep) {
        VertexStream::Quad glyph = VertexStream::QuadAt(stream, first);
        const Vector3 center = (glyph[0].position + glyph[2].position) / 2;
        const Vector3 raised(center.x, center.y - firstBottom + HeightAt(center.x), center.z);
        const Quaternion tilt =
            isMatchSlope ? TiltAt(center.x, glyph[1].position - glyph[0].position) : Quaternion::identity();
        for (UIVertex& corner : glyph)
            corner.position = raised + tilt * (corner.position - center);
        VertexStream::SetQuad(stream, first, glyph);
    }
}

float CurveText::HeightAt(float x) const {
    const Rect area = rectTransform()->rect();
    return curveShape->Evaluate(x / area.width) * area.height;
}

Quaternion CurveText::TiltAt(float x, Vector3 baseline) const {
    const Vector3 slope(2 * sampleInterval, HeightAt(x + sampleInterval) - HeightAt(x - sampleInterval));
    const float angle = Mathf::Atan2(Vector3::Cross(baseline, slope).z, Vector3::Dot(baseline, slope));
    return Quaternion::Euler(0, 0, angle * Mathf::Rad2Deg);
}

}
