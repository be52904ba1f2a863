#pragma once

#include "platform/engine/canvas/graphics/mesh_effect.h"

namespace qx {

/// Gives each corner of a simple image a colour, in place of the image's own. Any other mesh is left alone.
class REFLECT GradientImage : public Engine::UI::BaseMeshEffect {
public:
    void SetColors(Engine::Color topLeft, Engine::Color topRight, Engine::Color bottomLeft, Engine::Color bottomRight,
                   bool useGraphicAlpha);
    /// Only stored: the corners' colours are used as they are.
    PROPERTY SERIALIZED bool useGraphicAlpha() const { return m_useGraphicAlpha; }
    void useGraphicAlpha(bool value);

    void ModifyMesh(const Ref<Engine::UI::VertexHelper>& mesh) override;

private:
    SERIALIZED Engine::Color m_topLeft = Engine::Color::white();
    SERIALIZED Engine::Color m_topRight = Engine::Color::white();
    SERIALIZED Engine::Color m_bottomLeft = Engine::Color::white();
    SERIALIZED Engine::Color m_bottomRight = Engine::Color::white();
    bool m_useGraphicAlpha = true;
};

/// Cuts every glyph into horizontal bands, each shading from one key's colour to the next one's. The first band starts
/// at the glyph's top, and what lies below the last key is not drawn. Fewer than two keys change nothing.
class REFLECT GradientText : public Engine::UI::BaseMeshEffect {
public:
    struct REFLECT KeyPoint {
        /// From 0 at a glyph's top to 1 at its bottom.
        float percent = 0;
        Engine::Color color;
    };

    PROPERTY SERIALIZED Array<KeyPoint> keyPointColors() const { return m_keyPointsColor; }
    void keyPointColors(const Array<KeyPoint>& value);
    /// Has the bands fade with the text.
    PROPERTY SERIALIZED bool useGraphicAlpha() const { return m_useGraphicAlpha; }
    void useGraphicAlpha(bool value);

    /// Starts over with that many empty keys, for AddPointColors to fill.
    void ResetPointColors(int size);
    /// Raises when all keys are filled. It does not have the text rebuilt.
    void AddPointColors(float percent, Engine::Color color);

    void ModifyMesh(const Ref<Engine::UI::VertexHelper>& mesh) override;

private:
    void CutIntoBands(const List<Engine::UIVertex>& stream) const;
    Engine::Color32 ColorOfKey(int key, const Engine::UIVertex& glyphVertex) const;

    Array<KeyPoint> m_keyPointsColor;
    bool m_useGraphicAlpha = true;
    int m_startPointIndex = 0;
};

}
