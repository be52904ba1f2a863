#include "ui/toolkit/effects/flap_transitions.h"

#include "ui/toolkit/effects/flap.h"
#include "ui/toolkit/effects/vertex_stream.h"

namespace qx {

using namespace Engine;

void VerticesRollRender::progress(float value) {
    m_Progress = value;
    SetAllDirty();
}

Ref<Texture> VerticesRollRender::mainTexture() const {
    const Ref<UI::Image> source = Flap::IsFirstHalf(m_Progress) ? image1 : image2;
    return source ? source->mainTexture() : MaskableGraphic::mainTexture();
}

void VerticesRollRender::OnPopulateMesh(const Ref<UI::VertexHelper>& mesh) {
    const Flap flap{m_Progress, m_WiderParam, m_PivotHeight};
    VertexStream::Quad quad;
    std::ranges::transform(flap.Corners(rectTransform()->rect().size()), quad.begin(),
                           [this](const Flap::Corner& corner) {
                               return UIVertex{Vector3::FromXY(corner.position), color(), corner.inPicture};
                           });
    mesh->AddQuad(quad);
}

Ref<UI::Image> VerticesRotate::image() {
    if (!m_Image)
        m_Image = sceneObject()->EnsureComponent<UI::Image>();
    return m_Image;
}

void VerticesRotate::progress(float value) {
    m_Progress = value;
    if (const Ref<UI::Image> source = Flap::IsFirstHalf(value) ? image1 : image2) {
        const Ref<Sprite> shown = image()->overrideSprite();
        const Ref<Sprite> wanted = source->overrideSprite();
        if (!shown || !wanted || shown->name() != wanted->name())
            image()->overrideSprite(wanted);
    }
    image()->SetVerticesDirty();
}

void VerticesRotate::widerParam(float value) {
    m_WiderParam = value;
    image()->SetVerticesDirty();
}

void VerticesRotate::pivotHeight(float value) {
    m_PivotHeight = value;
    image()->SetVerticesDirty();
}

void VerticesRotate::ModifyMesh(const Ref<UI::VertexHelper>& mesh) {
    if (IsActive())
        VertexStream::Rewrite(*mesh, [this](const List<UIVertex>& verts) { ModifyVertices(verts); });
}

void VerticesRotate::ModifyVertices(const List<UIVertex>& verts) {
    const Ref<Sprite> shown = image()->overrideSprite();
    if (!shown || verts.Count() < VertexStream::elementStep)
        return;
    const auto corners = Flap{m_Progress, m_WiderParam, m_PivotHeight}.Corners(rectTransform()->rect().size());
    const float hingeInTexture = Mathf::LerpUnclamped(shown->outerUV().y, shown->outerUV().w, m_PivotHeight);

    VertexStream::Quad quad = VertexStream::QuadAt(verts, 0);
    for (size_t corner = 0; corner < corners.size(); ++corner) {
        // An image's quad starts at the bottom left, one corner before the flap does.
        UIVertex& vertex = quad[(corner + 1) % quad.size()];
        vertex.position = Vector3::FromXY(corners[corner].position);
        vertex.uv1 = corners[corner].inPicture;
        if (const bool isAtBottom = corner >= 2; isAtBottom == Flap::IsFirstHalf(m_Progress))
            vertex.uv0.y = hingeInTexture;
    }
    VertexStream::SetQuad(verts, 0, quad);
}

}
