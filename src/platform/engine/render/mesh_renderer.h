#pragma once

#include "platform/engine/render/mesh.h"
#include "platform/engine/render/renderer.h"

namespace qx::Engine {

/// Holds the mesh that the MeshRenderer beside it draws.
class REFLECT WRAPPED MeshFilter final : public Component {
public:
    Ref<Mesh> sharedMesh;

    /// Reading it first replaces a shared mesh by a copy, or a missing one by an empty mesh.
    PROPERTY Ref<Mesh> mesh();
    void mesh(const Ref<Mesh>& value) { sharedMesh = ownMesh = value; }

private:
    Ref<Mesh> ownMesh;
};

class REFLECT WRAPPED MeshRenderer final : public Renderer {
public:
    MeshRenderer() : Renderer(BuiltInShaders::Unlit) {}

private:
    void Draw(const DrawPass& pass) override;
    std::optional<Bounds> ShadowBounds() const override;
    void AddShadowParts(std::vector<Bounds>& into) const override;
    std::optional<Bounds> PlacedBounds() const override;
    /// The filter beside it. Each picture asks for it: it is kept as the hierarchy stood at that version, while which a
    /// component stays alive, as it leaves its scene object's list only by a teardown, which changes the version.
    Ref<MeshFilter> Filter() const;

    mutable std::optional<std::pair<uint64_t, MeshFilter*>> filterAt;
};

}
