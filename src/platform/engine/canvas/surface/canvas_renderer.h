#pragma once

#include "platform/engine/render/material.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/scene/component.h"

namespace qx::Engine {

/// What one scene object gives its canvas to draw. A graphic fills it; other code may too.
class REFLECT WRAPPED CanvasRenderer final : public Component {
public:
    /// Copies the mesh; none empties it.
    void SetMesh(const Ref<Mesh>& mesh);
    /// Every index must name a vertex.
    HIDDEN void SetGeometry(std::vector<DrawVertex> newVertices, std::vector<uint32_t> newIndices);
    /// `texture` stands in for the material's main texture.
    void SetMaterial(const Ref<Material>& material, const Ref<Texture>& texture);
    Ref<Material> GetMaterial() const { return surface.material; }
    void SetTexture(const Ref<Texture>& texture) { SetMaterial(surface.material, texture); }
    Ref<Texture> GetTexture() const { return surface.texture; }
    void SetAlphaTexture(const Ref<Texture>& texture);
    Ref<Texture> GetAlphaTexture() const { return surface.alphaTexture; }
    /// Multiplies the colours of the vertices.
    void SetColor(Color color);
    Color GetColor() const { return tint; }
    void SetAlpha(float alpha) { SetColor({tint.r, tint.g, tint.b, alpha}); }
    float GetAlpha() const { return tint.a; }
    /// Drops mesh, material and textures.
    void Clear();

    /// Whether the masking of a mask on this scene object is undone after its children.
    PROPERTY bool hasPopInstruction() const { return popsMask; }
    void hasPopInstruction(bool value);

    struct Surface {
        Ref<Material> material;
        Ref<Texture> texture;
        Ref<Texture> alphaTexture;

        bool operator==(const Surface&) const = default;
    };
    HIDDEN const Surface& DrawnSurface() const { return surface; }
    HIDDEN const std::vector<DrawVertex>& Vertices() const { return vertices; }
    HIDDEN const std::vector<uint32_t>& Indices() const { return indices; }
    /// Changes with anything that is drawn.
    HIDDEN uint32_t Version() const { return version; }

private:
    void NoteChange();

    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    Surface surface;
    Color tint = Color::white();
    bool popsMask = true;
    uint32_t version = 0;
};

}
