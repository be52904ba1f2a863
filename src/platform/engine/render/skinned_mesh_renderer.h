#pragma once

#include "platform/engine/render/mesh.h"
#include "platform/engine/render/renderer.h"

namespace qx::Engine {

/// Draws a mesh whose vertices follow bones: each vertex is moved by up to four of `bones`, weighted as the mesh's
/// bone weights say, from the pose in which the mesh's bind poses were taken. The bones are transforms anywhere in
/// the scene, usually the skeleton below the model's root; the renderer's own transform plays no part. The device
/// moves the vertices, in one draw for each material, and holds at most 64 bones: the vertices of any further ones
/// stay where they were bound, and the renderer warns of that once.
class REFLECT WRAPPED SkinnedMeshRenderer final : public Renderer {
public:
    SkinnedMeshRenderer();

    /// Swapping it keeps the bones, which must then match the new mesh's bind poses.
    PROPERTY SERIALIZED Ref<Mesh> sharedMesh() const { return skinnedMesh; }
    void sharedMesh(const Ref<Mesh>& value) {
        skinnedMesh = value;
        isPoseKept = false;
    }
    /// The array is copied in and out. A bone that is missing or destroyed stays where it was bound.
    PROPERTY SERIALIZED Array<Ref<Transform>> bones() const { return Array<Ref<Transform>>(boneTransforms); }
    void bones(const Array<Ref<Transform>>& value);
    /// The bone that the bounds follow.
    Ref<Transform> rootBone;
    /// Drawn even when its bounds lie outside what a camera sees.
    bool updateWhenOffscreen = false;

    /// For each bone: from the mesh's space into the world, as the bones stand now. A mesh with more bind poses
    /// than bones, or bones without a bind pose, gives the identity for those.
    HIDDEN void BoneMatrices(std::vector<Matrix4x4>& matrices) const;
    /// The mesh as it is drawn now, in the world's space, into `mesh`.
    void BakeMesh(const Ref<Mesh>& mesh) const;

private:
    /// The box of the vertices that a bone moves, in the mesh's space.
    struct BoneBox {
        Vector3 least;
        Vector3 greatest;
    };

    void Draw(const DrawPass& pass) override;
    /// Each vertex lies between the places that its bones would take it to alone, so the boxes of the bones, each
    /// moved by its bone, hold the whole mesh as it is drawn.
    std::optional<Bounds> ShadowBounds() const override;
    std::optional<Bounds> PlacedBounds() const override;
    /// Around the mesh as the bones of `matrices` place it; none when they do not place all of it.
    std::optional<Bounds> BoundsAsPosed(std::span<const Matrix4x4> matrices) const;
    const std::vector<BoneBox>& BoneBoxes() const;
    /// What BoneMatrices gives, made again only when the mesh has changed or a bone has moved, been destroyed or has
    /// a pose due since: the cameras, the shadow map and the culling each ask for them in every frame.
    const std::vector<Matrix4x4>& PosedMatrices() const;
    /// BoundsAsPosed of PosedMatrices, kept with them.
    const std::optional<Bounds>& PosedBounds() const;
    bool IsPoseKept() const;

    Ref<Mesh> skinnedMesh;
    std::vector<Ref<Transform>> boneTransforms;
    /// Of the bones as they stood when they were last read, with the mesh's version then, and for each bone the
    /// world version of its transform, or none where it was missing or destroyed.
    mutable std::vector<Matrix4x4> posedMatrices;
    mutable std::vector<std::optional<uint32_t>> posedVersions;
    mutable uint32_t posedMeshVersion = 0;
    mutable bool isPoseKept = false;
    /// Transform::PlacesVersion when the bones were last found as they were read.
    mutable std::optional<uint64_t> posesLookedAt;
    mutable std::optional<Bounds> posedBounds;
    mutable bool isPosedBoundsKept = false;
    bool hasWarnedOfBones = false;
    /// Of the mesh and its version that they were made for.
    mutable std::vector<BoneBox> boneBoxes;
    mutable const Mesh* boxedMesh = nullptr;
    mutable uint32_t boxedVersion = 0;
    /// Whether the bones that the device reads carry the whole weight of every vertex, so that the boxes hold them all.
    mutable bool isEveryVertexBoxed = false;
};

}
