#pragma once

#include "platform/engine/canvas/graphics/mesh_effect.h"
#include "platform/engine/maths/animation_curve.h"

namespace qx {

/// Lays the glyphs of its text along a curve. When enabled it centres the text, and moves the pivot to the bottom left.
class REFLECT CurveText : public Engine::UI::BaseMeshEffect {
public:
    /// From a share of the rectangle's width to a share of its height.
    Ref<Engine::AnimationCurve> curveShape = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    /// Also tilts each glyph with the curve.
    bool isMatchSlope = true;
    /// How far to each side of a glyph the slope is measured, in units.
    float sampleInterval = 0.01f;

    void ModifyMesh(const Ref<Engine::UI::VertexHelper>& mesh) override;

private:
    void OnEnable() override;
    void Bend(const List<Engine::UIVertex>& stream) const;
    float HeightAt(float x) const;
    /// The turn that takes a glyph's baseline onto the curve at that x.
    Engine::Quaternion TiltAt(float x, Engine::Vector3 baseline) const;
};

}
