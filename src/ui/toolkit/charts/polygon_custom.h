#pragma once

#include "platform/engine/canvas/graphics/graphic.h"
#include "platform/engine/render/texture2d.h"

namespace qx::UIExt {

/// A radar chart whose axes run from one marker to each of the others. After changing a field, mark it dirty.
class REFLECT WRAPPED PolygonCustom : public Engine::UI::MaskableGraphic {
public:
    Ref<Engine::RectTransform> originPoint;
    Array<Ref<Engine::RectTransform>> customVectex = nullptr;
    /// One for each marker, and at least two; otherwise nothing is drawn.
    Array<float> abilityValues = nullptr;
    /// The value that reaches a marker. At 0 nothing is drawn.
    float maxValue = 0;
    /// Only kept, for scripts.
    Ref<Engine::Texture> texture;
    /// The corners, as last drawn.
    Array<Engine::Vector2> indexPositionArray = nullptr;
    /// Smooths the edges with an outline, on the child "borderLine". That is made only if this is on at the start.
    bool isUseAA = true;

    /// Adds the chart's triangles to a stream, and brings the corners and the outline up to date.
    void ApplyPolygonCustom(const List<Engine::UIVertex>& verts);

private:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPopulateMesh(const Ref<Engine::UI::VertexHelper>& mesh) override;

    bool HasCompleteAxes() const;
    void PlaceCorners();
    void CreateOutline();
    void RebuildOutline();
    void ClearOutline();

    /// Fades out to both sides of the outline.
    Ref<Engine::Texture2D> borderTex;
    Ref<Engine::CanvasRenderer> borderCanvasRenderer;
};

}
