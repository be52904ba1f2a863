#pragma once

#include "platform/engine/canvas/graphics/graphic.h"

namespace qx {

/// A radar chart over evenly spaced axes, counter-clockwise from the right. After changing a field, mark it dirty.
class REFLECT Polygon : public Engine::UI::MaskableGraphic {
public:
    float radius = 0;
    /// The value that reaches the end of an axis. At 0 nothing is drawn.
    float maxValue = 0;
    /// One for each axis. With fewer than two nothing is drawn.
    Array<float> abilityValues = nullptr;
    /// The corners get the coordinates that would centre it on the chart, at a pixel for each unit.
    Ref<Engine::Texture> texture;

    /// The corners, in the order of the values.
    Array<Engine::Vector3> GetVerticies() const;
    /// Adds the chart's triangles to a stream.
    void ApplyPolygon(const List<Engine::UIVertex>& verts) const;

private:
    void OnPopulateMesh(const Ref<Engine::UI::VertexHelper>& mesh) override;
};

}
