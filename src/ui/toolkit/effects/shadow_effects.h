#pragma once

#include "platform/engine/canvas/graphics/mesh_effect.h"
#include "platform/engine/maths/vector4.h"

namespace qx::Engine::UI {

/// Draws moved copies of its graphic, in one colour, behind it.
class REFLECT WRAPPED QuarrixBaseShadowEffect : public BaseMeshEffect {
public:
    PROPERTY SERIALIZED Color effectColor() const { return m_EffectColor; }
    void effectColor(Color value);
    /// Has the copies fade with the graphic.
    PROPERTY SERIALIZED bool useGraphicAlpha() const { return m_UseGraphicAlpha; }
    void useGraphicAlpha(bool value);

    void ModifyMesh(const Ref<VertexHelper>& mesh) override;
    /// Turns a triangle stream into the copies, followed by the vertices that it held.
    virtual void ModifyMesh(const List<UIVertex>& verts) = 0;

protected:
    static constexpr float kMaxEffectDistance = 600;

    QuarrixBaseShadowEffect() = default;

    static float Limited(float distance) { return Mathf::Clamp(distance, -kMaxEffectDistance, kMaxEffectDistance); }
    HIDDEN void AddShadows(const List<UIVertex>& verts, std::initializer_list<Vector2> offsets) const;

private:
    Color m_EffectColor{0, 0, 0, 0.5f};
    bool m_UseGraphicAlpha = false;
};

class REFLECT WRAPPED QuarrixShadow : public QuarrixBaseShadowEffect {
public:
    /// Each component is kept within 600 of zero.
    PROPERTY SERIALIZED Vector2 effectDistance() const { return m_EffectDistance; }
    void effectDistance(Vector2 value);

    void ModifyMesh(const Ref<VertexHelper>& mesh) override { QuarrixBaseShadowEffect::ModifyMesh(mesh); }
    void ModifyMesh(const List<UIVertex>& verts) override { AddShadows(verts, {m_EffectDistance}); }

private:
    Vector2 m_EffectDistance{1, -1};
};

/// Four shadows, one towards each corner.
class REFLECT WRAPPED QuarrixOutline : public QuarrixBaseShadowEffect {
public:
    /// The left, lower, right and upper offset, each kept within 600 of zero.
    PROPERTY SERIALIZED Vector4 effectDistance() const { return m_EffectDistance; }
    void effectDistance(Vector4 value);

    void ModifyMesh(const Ref<VertexHelper>& mesh) override { QuarrixBaseShadowEffect::ModifyMesh(mesh); }
    void ModifyMesh(const List<UIVertex>& verts) override;

private:
    Vector4 m_EffectDistance{-1, -1, 1, 1};
};

}
