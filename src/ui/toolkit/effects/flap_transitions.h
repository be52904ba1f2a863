#pragma once

#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/graphics/mesh_effect.h"

// Two ways to fold one picture over into another; flap.h has the geometry. Whoever sets `progress`, from 0 to 1,
// decides the timing. Both lay the flap out as if the pivot were the rectangle's centre.
namespace qx {

/// Draws the flap itself, with the whole texture of one image and then of the other.
class REFLECT VerticesRollRender : public Engine::UI::MaskableGraphic {
public:
    PROPERTY float progress() const { return m_Progress; }
    void progress(float value);
    /// These two show at the next rebuild.
    PROPERTY float widerParam() const { return m_WiderParam; }
    void widerParam(float value) { m_WiderParam = value; }
    PROPERTY float pivotHeight() const { return m_PivotHeight; }
    void pivotHeight(float value) { m_PivotHeight = value; }

    Ref<Engine::UI::Image> image1;
    Ref<Engine::UI::Image> image2;

    Ref<Engine::Texture> mainTexture() const override;

private:
    void OnPopulateMesh(const Ref<Engine::UI::VertexHelper>& mesh) override;

    SERIALIZED float m_Progress = 0;
    SERIALIZED float m_WiderParam = 0;
    SERIALIZED float m_PivotHeight = 0;
};

/// Bends the first quad of the image on its scene object into the flap, and swaps that image's sprite halfway.
class REFLECT VerticesRotate : public Engine::UI::BaseMeshEffect {
public:
    /// The image that it bends, which is added if there is none.
    PROPERTY Ref<Engine::UI::Image> image();
    Ref<Engine::UI::Image> image1;
    Ref<Engine::UI::Image> image2;

    PROPERTY float progress() const { return m_Progress; }
    void progress(float value);
    PROPERTY float widerParam() const { return m_WiderParam; }
    void widerParam(float value);
    PROPERTY float pivotHeight() const { return m_PivotHeight; }
    void pivotHeight(float value);

    void ModifyMesh(const Ref<Engine::UI::VertexHelper>& mesh) override;
    /// Does nothing without a sprite, or to less than a quad.
    void ModifyVertices(const List<Engine::UIVertex>& verts);

private:
    SERIALIZED Ref<Engine::UI::Image> m_Image;
    SERIALIZED float m_Progress = 0;
    SERIALIZED float m_WiderParam = 0;
    SERIALIZED float m_PivotHeight = 0;
};

}
