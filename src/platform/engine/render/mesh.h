#pragma once

#include "platform/engine/render/caster_shape.h"
#include "platform/engine/render/draw_call.h"
#include "platform/engine/scene/engine_object.h"

namespace qx::Engine {

/// Up to four bones that move a vertex, with weights that add up to 1.
struct REFLECT WRAPPED BoneWeight {
    int boneIndex0 = 0;
    int boneIndex1 = 0;
    int boneIndex2 = 0;
    int boneIndex3 = 0;
    float weight0 = 0;
    float weight1 = 0;
    float weight2 = 0;
    float weight3 = 0;
};

/// Triangles. The arrays are copied in and out. A vertex without a colour is white, and a triangle that names a
/// missing vertex is left out.
class REFLECT WRAPPED Mesh final : public EngineObject {
public:
    PROPERTY SERIALIZED Array<Vector3> vertices() const { return Array<Vector3>(positions); }
    void vertices(const Array<Vector3>& value) { Assign(positions, value); }
    PROPERTY SERIALIZED Array<Vector3> normals() const { return Array<Vector3>(directions); }
    void normals(const Array<Vector3>& value) { Assign(directions, value); }
    PROPERTY SERIALIZED Array<Color32> colors32() const { return Array<Color32>(tints); }
    void colors32(const Array<Color32>& value) { Assign(tints, value); }
    PROPERTY SERIALIZED Array<Vector2> uv() const { return Array<Vector2>(firstUVs); }
    void uv(const Array<Vector2>& value) { Assign(firstUVs, value); }
    PROPERTY SERIALIZED Array<Vector2> uv2() const { return Array<Vector2>(secondUVs); }
    void uv2(const Array<Vector2>& value) { Assign(secondUVs, value); }
    /// For a skinned mesh: which bones move each vertex.
    PROPERTY SERIALIZED Array<BoneWeight> boneWeights() const { return Array<BoneWeight>(weights); }
    void boneWeights(const Array<BoneWeight>& value) { Assign(weights, value); }
    /// For a skinned mesh: for each bone, from the mesh's space into that bone's space as it stood when bound.
    PROPERTY SERIALIZED Array<Matrix4x4> bindposes() const { return Array<Matrix4x4>(bindPoses); }
    void bindposes(const Array<Matrix4x4>& value) { Assign(bindPoses, value); }
    /// Three vertex numbers for each, clockwise when seen from the front: those of all parts, one after another.
    /// Setting them leaves one part.
    PROPERTY SERIALIZED Array<int> triangles() const { return Array<int>(corners); }
    void triangles(const Array<int>& value);
    /// The parts, each drawn with the renderer's material of the same place. Raising the count adds empty parts.
    /// Lowering it drops the triangles of the parts beyond.
    PROPERTY int subMeshCount() const { return static_cast<int>(partStarts.size()); }
    /// From 1 to MaxSubMeshCount; a count past the parts there are adds empty ones.
    void subMeshCount(int value);
    static constexpr int MaxSubMeshCount = 65536;
    /// A part that does not exist raises.
    Array<int> GetTriangles(int submesh) const;
    void SetTriangles(const Array<int>& value, int submesh);

    PROPERTY int vertexCount() const { return static_cast<int>(positions.size()); }
    PROPERTY Bounds bounds() const;
    void Clear();
    void RecalculateNormals();

    /// Ready to draw; valid until the mesh changes.
    HIDDEN std::span<const DrawVertex> DrawVertices() const;
    HIDDEN std::span<const uint32_t> DrawIndices() const;
    /// Those of one part; none for a part that does not exist.
    HIDDEN std::span<const uint32_t> DrawIndices(int submesh) const;
    /// One for each vertex when the mesh has bone weights, else none. Bones beyond DrawCall::MaxBones move nothing.
    HIDDEN std::span<const SkinVertex> SkinVertices() const;
    /// How many of the four bones of each of those, from the first, carry weight in any of them.
    HIDDEN int SkinSlots() const;
    /// Where the device keeps its copy of the mesh.
    HIDDEN GpuMesh& GpuCopy() const { return gpuCopy; }
    HIDDEN std::span<const Vector3> Normals() const { return directions; }
    HIDDEN std::span<const BoneWeight> BoneWeights() const { return weights; }
    HIDDEN std::span<const Matrix4x4> BindPoses() const { return bindPoses; }
    /// Boxes in the mesh's space that hold all its triangles between them, each around a group of them that lies
    /// together (BoxesOfGroups, at most MostGroupBoxes), kept until the mesh changes: a caster's shadow falls only
    /// where theirs do. None where a triangle's point is not finite.
    HIDDEN std::span<const Bounds> GroupBoxes() const;
    static constexpr size_t MostGroupBoxes = 16;
    /// Changes whenever any channel does, so that what was uploaded from it can be known to be stale.
    HIDDEN uint32_t Version() const { return version; }
    /// All its triangles as SimplifiedCaster makes them for a tolerance of at most `tolerance` in the mesh's space,
    /// kept until the mesh changes; none where that would spare few triangles, or in the shadow pass `pass` when the
    /// mesh changed after the one before, which spares a mesh that changes all the time the work.
    HIDDEN const CasterShape* SimplifiedCaster(float tolerance, uint64_t pass) const;
    /// One part's triangles as SimplifiedSurface makes them for a tolerance of at most `tolerance` in the mesh's
    /// space, kept in the same way; `picture` counts the cameras' pictures as `pass` counts the shadow passes.
    HIDDEN const CasterShape* SimplifiedPart(int part, float tolerance, uint64_t picture) const;

private:
    template <class T>
    void Assign(std::vector<T>& channel, const Array<T>& value) {
        channel = value == nullptr ? std::vector<T>() : value.Items();
        isPacked = false;
        ++version;
    }
    void Pack() const;
    void TearDown() override;

    std::vector<Vector3> positions;
    std::vector<Vector3> directions;
    std::vector<Color32> tints;
    std::vector<Vector2> firstUVs;
    std::vector<Vector2> secondUVs;
    std::vector<int> corners;
    /// Where each part's triangles start in `corners`; there is always at least one part.
    std::vector<size_t> partStarts{0};
    mutable std::vector<size_t> packedPartStarts;
    std::vector<BoneWeight> weights;
    std::vector<Matrix4x4> bindPoses;
    uint32_t version = 0;
    mutable std::vector<DrawVertex> packedVertices;
    mutable std::vector<uint32_t> packedIndices;
    mutable std::vector<SkinVertex> packedSkin;
    mutable int packedSkinSlots = 0;
    mutable GpuMesh gpuCopy;
    mutable bool isPacked = false;
    /// Coarser shapes made from the mesh: for each part (or for all of them) and step of tolerance, its shape, or none
    /// where it spares too little; and the version that they were made at, in which pass.
    struct CoarseShapes {
        std::vector<std::pair<std::pair<int, int>, std::unique_ptr<CasterShape>>> shapes;
        std::optional<std::pair<uint32_t, uint64_t>> madeAt;
    };
    const CasterShape* Coarse(CoarseShapes& kept, int part, float tolerance, uint64_t pass) const;
    mutable CoarseShapes casterShapes;
    mutable CoarseShapes surfaceShapes;
    /// The bounds, and the version that they were measured at.
    mutable std::optional<std::pair<uint32_t, Bounds>> measured;
    /// The boxes of its groups of triangles, and the version that they were made at.
    mutable std::optional<std::pair<uint32_t, std::vector<Bounds>>> grouped;
};

}
