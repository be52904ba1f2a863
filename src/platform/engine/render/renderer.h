#pragma once

#include "platform/engine/render/draw_source.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/scene/behaviour.h"

namespace qx::Engine {

enum class REFLECT ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

/// Draws its scene object for the cameras that see its layer, once with each of its materials. Where one of them is
/// opaque, it also casts the sun's shadow: from both sides of its triangles, unless all its materials cull back faces
/// and its casting mode is `On`.
class REFLECT WRAPPED Renderer : public Behaviour, public DrawSource {
public:
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    /// ShadowsOnly casts a shadow and is not seen.
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    /// Whether lit materials show the sun's shadow on it.
    bool receiveShadows = true;

    /// The array is copied in and out.
    PROPERTY SERIALIZED Array<Ref<Material>> sharedMaterials() const { return Array<Ref<Material>>(slots); }
    void sharedMaterials(const Array<Ref<Material>>& value);
    PROPERTY Ref<Material> sharedMaterial() const { return slots.empty() ? nullptr : slots.front(); }
    void sharedMaterial(const Ref<Material>& value);
    /// Reading these first replaces shared materials by copies that only this renderer uses.
    PROPERTY Array<Ref<Material>> materials();
    void materials(const Array<Ref<Material>>& value) { sharedMaterials(value); }
    PROPERTY Ref<Material> material();
    void material(const Ref<Material>& value) { sharedMaterial(value); }

protected:
    /// `defaultShader` is the built-in shader that stands in for a missing material.
    explicit Renderer(std::string_view defaultShader) : defaultShader(defaultShader) {}

    void DrawWithMaterials(const DrawPass& pass, DrawCall call) const;
    /// Each material draws the mesh's part of the same place; materials beyond the last part draw that part again.
    void DrawWithMaterials(const DrawPass& pass, DrawCall call, const Mesh& mesh) const;
    void OnEnable() override;
    void OnDisable() override;
    /// Whether one of its materials' shaders moves vertices, so that its place says nothing of where they are drawn.
    bool MovesVertices() const;
    /// A box in the world around what it draws, before any shader moves the vertices; none when it cannot tell.
    virtual std::optional<Bounds> PlacedBounds() const { return std::nullopt; }

private:
    std::optional<DrawOrder> OrderIn(const Camera* camera) const override;
    /// The placed box, moved as the shaders of its materials say that they move vertices; none where one of them
    /// moves them without saying how.
    std::optional<Bounds> SeenBounds() const final;
    /// Whether every material lays its vertices flat and all of them lie too low to be laid down.
    bool LaysNothingDown() const;
    bool CastsShadows() const override;
    bool DrawsOnlyOpaque() const override;
    /// Whether only front faces cast: with `On`, when every material culls back faces, as what the sun cannot see
    /// of such a surface casts nothing; `TwoSided` casts from both.
    bool CastsOneSided() const;
    /// Whether an animator lies above it, as the hierarchy now stands.
    bool HangsOnAFigure() const;
    Ref<Material> MaterialAt(size_t slot) const;
    static bool IsOpaque(const Material& material);
    void DrawParts(const DrawPass& pass, DrawCall& call, const Mesh* mesh) const;
    Ref<Material> OwnMaterialAt(size_t slot);

    std::string_view defaultShader;
    std::vector<Ref<Material>> slots;
    /// The instance numbers of the copies made for the slots.
    std::vector<int> ownCopies;
    /// Whether an animator lay above it at that version of the hierarchy.
    mutable std::optional<std::pair<uint64_t, bool>> hangsOnAFigure;
};

}
