#include "ui/toolkit/charts/polygon_custom.h"

#include "ui/toolkit/charts/radar_fan.h"

namespace qx::UIExt {

using namespace Engine;

namespace {

/// A band along an edge. An edge without a length has no direction, and its band no width.
std::array<UIVertex, 4> BandAlong(Vector2 from, Vector2 to, float width) {
    const Vector2 aside = Vector2(to.y - from.y, from.x - to.x).normalized() * (width / 2);
    const auto corner = [](Vector2 point, Vector2 uv) {
        return UIVertex{.position = Vector3::FromXY(point), .uv0 = uv};
    };
    return {corner(from - aside, {0, 1}), corner(to - aside, {1, 1}), corner(to + aside, {1, 0}),
            corner(from + aside, {0, 0})};
}

}

void PolygonCustom::ApplyPolygonCustom(const List<UIVertex>& verts) {
    if (!HasCompleteAxes())
        return;
    if (maxValue == 0)
        return ClearOutline();
    PlaceCorners();
    std::vector<UIVertex> corners;
    for (const Vector2 point : indexPositionArray)
        corners.emplace_back(Vector3::FromXY(point), color());
    AddRadarFan(verts, corners, color());
    if (isUseAA && borderCanvasRenderer)
        RebuildOutline();
}

void PolygonCustom::Start() {
    if (!isUseAA)
        return;
    CreateOutline();
    // A chart that was made in mid-frame has been built once already.
    SetVerticesDirty();
}

void PolygonCustom::OnDisable() {
    MaskableGraphic::OnDisable();
    ClearOutline();
}

void PolygonCustom::OnDestroy() {
    if (borderCanvasRenderer)
        Destroy(borderCanvasRenderer->sceneObject());
    Destroy(borderTex);
}

void PolygonCustom::OnPopulateMesh(const Ref<UI::VertexHelper>& mesh) {
    const List<UIVertex> verts;
    ApplyPolygonCustom(verts);
    mesh->AddUIVertexTriangleStream(verts);
}

bool PolygonCustom::HasCompleteAxes() const {
    return originPoint && customVectex && abilityValues && customVectex.Length() >= 2 &&
           customVectex.Length() == abilityValues.Length() &&
           std::ranges::all_of(customVectex.Items(), [](const Ref<RectTransform>& marker) { return bool(marker); });
}

void PolygonCustom::PlaceCorners() {
    if (!indexPositionArray || indexPositionArray.Length() != abilityValues.Length())
        indexPositionArray = Array<Vector2>(abilityValues.Length());
    for (int axis = 0; axis < abilityValues.Length(); ++axis)
        indexPositionArray[axis] = Vector2::LerpUnclamped(
            originPoint->anchoredPosition(), customVectex[axis]->anchoredPosition(), abilityValues[axis] / maxValue);
}

void PolygonCustom::CreateOutline() {
    borderTex = New<Texture2D>(1, 3);
    borderTex->wrapMode = TextureWrapMode::Clamp;
    borderTex->SetPixels({Color::clear(), Color::white(), Color::clear()});
    borderTex->Apply();

    const Ref<SceneObject> line = New<SceneObject>("borderLine");
    line->layer(sceneObject()->layer());
    const Ref<RectTransform> rect = line->AddComponent<RectTransform>();
    rect->pivot(Vector2::zero());
    rect->sizeDelta(Vector2::zero());
    rect->SetParent(transform(), false);
    borderCanvasRenderer = line->AddComponent<CanvasRenderer>();
    borderCanvasRenderer->SetMaterial(defaultGraphicMaterial(), borderTex);
}

void PolygonCustom::RebuildOutline() {
    const Ref<UI::VertexHelper> outline = New<UI::VertexHelper>();
    const int count = indexPositionArray.Length();
    for (int edge = 0; edge < count; ++edge)
        outline->AddQuad(
            BandAlong(indexPositionArray[edge], indexPositionArray[(edge + 1) % count], borderTex->height()));
    borderCanvasRenderer->SetColor(color());
    outline->CopyTo(*borderCanvasRenderer);
}

void PolygonCustom::ClearOutline() {
    if (borderCanvasRenderer)
        borderCanvasRenderer->SetMesh(nullptr);
}

}
