/*
 * Turns the bones' transforms into skinning matrices, keeps them, and feeds them to drawing,
 * baking and bounds. These paths all go through PosedMatrices, which reads the bones again only
 * when IsPoseKept finds the kept pose stale. A second cache, filled by BoneBoxes, holds one box
 * for each bone in the mesh's space and depends on the mesh alone, so a moving skeleton costs the
 * bounds no more than a transform of each box. Const methods fill both caches through mutable
 * members, and remaking the pose also drops the bounds derived from it.
 */
#include "platform/engine/render/skinned_mesh_renderer.h"

#include "platform/engine/render/box_maths.h"

#include "platform/engine/scene/transform.h"
#include "platform/runtime/console.h"
#include "platform/runtime/threads/threads.h"

#include <fmt/format.h>

namespace qx::Engine {

SkinnedMeshRenderer::SkinnedMeshRenderer() : Renderer(BuiltInShaders::Unlit) {}

void SkinnedMeshRenderer::bones(const Array<Ref<Transform>>& value) {
    boneTransforms = value == nullptr ? std::vector<Ref<Transform>>() : value.Items();
    // The new bones may carry the same version numbers as the old ones, and this assignment does
    // not touch Transform::PlacesVersion, so the checks in IsPoseKept could miss the swap.
    isPoseKept = false;
}

void SkinnedMeshRenderer::BoneMatrices(std::vector<Matrix4x4>& matrices) const {
    const std::vector<Matrix4x4>& posed = PosedMatrices();
    // A copy, so the caller's matrices stay as they are when a later read remakes the kept ones.
    matrices.assign(posed.begin(), posed.end());
}

bool SkinnedMeshRenderer::IsPoseKept() const {
    // A missing mesh counts as version 0, just as PosedMatrices records it. Versions do not tell
    // two meshes apart, so swapping the mesh has to clear isPoseKept itself.
    if (!isPoseKept || (skinnedMesh ? skinnedMesh->Version() : 0) != posedMeshVersion ||
        posedVersions.size() != boneTransforms.size())
        return false;
    // Nothing that the bones' look below reads has changed since the last one found them as they were.
    const uint64_t places = Transform::PlacesVersion();
    if (posesLookedAt == places)
        return true;
    for (size_t bone = 0; bone < boneTransforms.size(); ++bone) {
        const Ref<Transform>& transform = boneTransforms[bone];
        const bool isThere = transform && transform->HasSceneObject();
        // The stored version is empty exactly where the bone was absent at the last read, so a
        // bone that has vanished or come back makes the pose stale just as a moved one does.
        if (isThere != posedVersions[bone].has_value() ||
            (isThere && (transform->IsPoseDue() || posedVersions[bone] != transform->WorldVersion())))
            return false;
    }
    // This is the number taken before the loop: a change made during the loop then leads the next
    // call to look again instead of returning early.
    posesLookedAt = places;
    return true;
}

const std::vector<Matrix4x4>& SkinnedMeshRenderer::PosedMatrices() const {
    // The bones are the main thread's, kept or not.
    if (!boneTransforms.empty())
        MainThread::Require("A transform");
    if (IsPoseKept())
        return posedMatrices;
    // Before the reads, which may write a pose and so move bones read before.
    const uint64_t places = Transform::PlacesVersion();
    const std::span<const Matrix4x4> bindPoses = skinnedMesh ? skinnedMesh->BindPoses() : std::span<const Matrix4x4>();
    // Sized for the longer of the two lists, with the identity wherever no product is written
    // below: 5 bind poses and 3 bones give 5 matrices, the last 2 of them identity.
    posedMatrices.assign(std::max(bindPoses.size(), boneTransforms.size()), Matrix4x4::identity());
    posedVersions.assign(boneTransforms.size(), std::nullopt);
    for (size_t bone = 0; bone < boneTransforms.size(); ++bone) {
        const Ref<Transform>& transform = boneTransforms[bone];
        if (!transform || !transform->sceneObject())
            continue;
        // Read from right to left: the bind pose takes a vertex from the mesh's space into the
        // bone's, and the bone's matrix takes it on into the world. A bone past the bind poses
        // keeps the identity, but its version is still recorded.
        if (bone < bindPoses.size())
            posedMatrices[bone] = transform->localToWorldMatrix() * bindPoses[bone];
        // Taken after the read, which may have written a pose that moves the bones read before: they then show a
        // version of their own that the next look finds changed.
        posedVersions[bone] = transform->WorldVersion();
    }
    posedMeshVersion = skinnedMesh ? skinnedMesh->Version() : 0;
    isPoseKept = true;
    posesLookedAt = places;
    // The kept box was made from the old matrices. PosedBounds relies on this flag alone to know
    // that.
    isPosedBoundsKept = false;
    return posedMatrices;
}

const std::optional<Bounds>& SkinnedMeshRenderer::PosedBounds() const {
    // Has to run before the flag is tested, because remaking the matrices clears it.
    const std::vector<Matrix4x4>& matrices = PosedMatrices();
    if (!isPosedBoundsKept) {
        posedBounds = BoundsAsPosed(matrices);
        isPosedBoundsKept = true;
    }
    return posedBounds;
}

void SkinnedMeshRenderer::BakeMesh(const Ref<Mesh>& mesh) const {
    if (!mesh)
        throw ArgumentNullException("mesh");
    // Comes before the test for a mesh, so that with nothing to bake the target ends up empty
    // rather than with an older shape.
    mesh->Clear();
    if (!skinnedMesh)
        return;
    std::vector<Matrix4x4> matrices;
    BoneMatrices(matrices);
    const std::span<const DrawVertex> vertices = skinnedMesh->DrawVertices();
    const std::span<const BoneWeight> weights = skinnedMesh->BoneWeights();
    std::vector<Vector3> positions;
    positions.reserve(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        // With no weights for this vertex, or no matrices at all, the position is copied
        // unchanged.
        if (i >= weights.size() || matrices.empty()) {
            positions.push_back(vertices[i].position);
            continue;
        }
        const BoneWeight& w = weights[i];
        Vector3 point;
        const std::pair<int, float> influences[] = {
            {w.boneIndex0, w.weight0}, {w.boneIndex1, w.weight1}, {w.boneIndex2, w.weight2}, {w.boneIndex3, w.weight3}};
        // Sums the places to which each bone alone would take the vertex. Weights 0.75 and 0.25 on
        // bones that take it to x = 0 and x = 4 give x = 1. Slots with no weight or with an index
        // outside the matrices add nothing.
        for (const auto& [bone, weight] : influences)
            if (weight != 0 && bone >= 0 && static_cast<size_t>(bone) < matrices.size())
                point += matrices[bone].MultiplyPoint3x4(vertices[i].position) * weight;
        positions.push_back(point);
    }
    mesh->vertices(Array<Vector3>(positions));
    mesh->uv(skinnedMesh->uv());
    mesh->colors32(skinnedMesh->colors32());
    mesh->subMeshCount(skinnedMesh->subMeshCount());
    for (int part = 0; part < skinnedMesh->subMeshCount(); ++part)
        mesh->SetTriangles(skinnedMesh->GetTriangles(part), part);
    // Comes last, since the normals follow from the moved positions and the triangles set above.
    mesh->RecalculateNormals();
}

const std::vector<SkinnedMeshRenderer::BoneBox>& SkinnedMeshRenderer::BoneBoxes() const {
    // Pointer and version together form the key, so another mesh that happens to have the same
    // version is not taken for this one. Callers must have made sure that there is a mesh.
    if (boxedMesh == skinnedMesh.Get() && boxedVersion == skinnedMesh->Version())
        return boneBoxes;
    boxedMesh = skinnedMesh.Get();
    boxedVersion = skinnedMesh->Version();
    const std::span<const DrawVertex> vertices = skinnedMesh->DrawVertices();
    const std::span<const BoneWeight> weights = skinnedMesh->BoneWeights();
    constexpr float Far = std::numeric_limits<float>::infinity();
    // Each box starts inside out, so the first vertex sets both corners, and a bone that moves no
    // vertex can still be recognised by its least lying above its greatest.
    boneBoxes.assign(std::min(skinnedMesh->BindPoses().size(), DrawCall::MaxBones),
                     {{Far, Far, Far}, {-Far, -Far, -Far}});
    const int slots = skinnedMesh->SkinSlots() <= 2 ? 2 : 4;
    isEveryVertexBoxed = weights.size() >= vertices.size();
    for (size_t i = 0; i < vertices.size() && i < weights.size(); ++i) {
        const BoneWeight& w = weights[i];
        // The device moves a vertex by the weighted sum of its bones' places, which lies among those places only
        // while the weights that it reads add up to one.
        const std::array<std::pair<int, float>, 4> read{std::pair{w.boneIndex0, w.weight0},
                                                        {w.boneIndex1, w.weight1},
                                                        {w.boneIndex2, w.weight2},
                                                        {w.boneIndex3, w.weight3}};
        float held = 0;
        for (int slot = 0; slot < slots; ++slot)
            if (read[slot].first >= 0 && static_cast<size_t>(read[slot].first) < boneBoxes.size())
                held += read[slot].second;
        // One failing vertex settles it for the whole mesh. With two slots read, weights of 0.5,
        // 0.3 and 0.2 hold only 0.8, which is off by far more than the tolerance of 0.001.
        isEveryVertexBoxed &= std::abs(held - 1) < 1e-3f;
        for (const auto& [bone, weight] : {std::pair{w.boneIndex0, w.weight0}, std::pair{w.boneIndex1, w.weight1},
                                           std::pair{w.boneIndex2, w.weight2}, std::pair{w.boneIndex3, w.weight3}}) {
            if (weight == 0 || bone < 0 || static_cast<size_t>(bone) >= boneBoxes.size())
                continue;
            BoneBox& box = boneBoxes[bone];
            const Vector3 p = vertices[i].position;
            box.least = {std::min(box.least.x, p.x), std::min(box.least.y, p.y), std::min(box.least.z, p.z)};
            box.greatest = {std::max(box.greatest.x, p.x), std::max(box.greatest.y, p.y),
                            std::max(box.greatest.z, p.z)};
        }
    }
    return boneBoxes;
}

std::optional<Bounds> SkinnedMeshRenderer::ShadowBounds() const {
    if (!skinnedMesh)
        return Bounds();
    return PosedBounds();
}

std::optional<Bounds> SkinnedMeshRenderer::PlacedBounds() const {
    if (!skinnedMesh)
        return std::nullopt;
    // As Draw places it.
    if (skinnedMesh->SkinVertices().empty())
        return TransformedBounds(skinnedMesh->bounds(), transform()->localToWorldMatrix());
    // A vertex moved by a bone that the renderer lacks stays where the mesh has it, outside the boxes.
    const std::vector<Matrix4x4>& matrices = PosedMatrices();
    // BoneBoxes has to be called before isEveryVertexBoxed is read, since it is what brings that
    // flag up to date; the order of the operands ensures this.
    if (BoneBoxes().empty() || !isEveryVertexBoxed || matrices.size() < BoneBoxes().size())
        return std::nullopt;
    return PosedBounds();
}

std::optional<Bounds> SkinnedMeshRenderer::BoundsAsPosed(std::span<const Matrix4x4> matrices) const {
    // Vertices without weights, or moved by bones past those that the device holds, are drawn where the mesh has
    // them, and the boxes do not follow them.
    if (skinnedMesh->SkinVertices().empty() || skinnedMesh->BindPoses().size() > DrawCall::MaxBones)
        return std::nullopt;
    std::optional<Bounds> all;
    const std::vector<BoneBox>& boxes = BoneBoxes();
    for (size_t bone = 0; bone < boxes.size() && bone < matrices.size(); ++bone) {
        // Skips bones that move no vertex, whose infinite corners would spoil the centre below. A
        // box around a single vertex has equal corners and passes.
        if (!(boxes[bone].least.x <= boxes[bone].greatest.x))
            continue;
        // Bounds takes a centre and a size: corners (0, 0, 0) and (2, 4, 6) give centre (1, 2, 3)
        // and size (2, 4, 6).
        const Bounds local((boxes[bone].least + boxes[bone].greatest) / 2, boxes[bone].greatest - boxes[bone].least);
        const Bounds moved = TransformedBounds(local, matrices[bone]);
        all = all ? Enclosing(*all, moved) : moved;
    }
    // When no box held a vertex, the result is a default Bounds, because none is kept for a mesh
    // that the boxes cannot follow.
    return all ? all : Bounds();
}

void SkinnedMeshRenderer::Draw(const DrawPass& pass) {
    if (!skinnedMesh)
        return;
    const std::vector<Matrix4x4>& posed = PosedMatrices();
    // The count is the longer of bones and bind poses, so a mesh with too many bind poses warns
    // even when few bones are set.
    if (posed.size() > DrawCall::MaxBones) {
        if (!hasWarnedOfBones)
            Console::Warning(fmt::format("The skinned mesh renderer of \"{}\" has {} bones; the device moves only the "
                                         "first {}, and leaves the vertices of the others where they were bound.",
                                         sceneObject()->name(), posed.size(), DrawCall::MaxBones));
        hasWarnedOfBones = true;
    }
    // Borrows the kept matrices rather than copying them, cut to what the device holds.
    const std::span<const Matrix4x4> bones(posed.data(), std::min(posed.size(), DrawCall::MaxBones));
    // A mesh without weights is drawn as it stands, in the renderer's own space.
    const std::span<const SkinVertex> skin = skinnedMesh->SkinVertices();
    // Bone matrices already lead into the world, so adding the renderer's own transform to a
    // skinned mesh would place it twice.
    const Matrix4x4 placed = skin.empty() ? transform()->localToWorldMatrix() : Matrix4x4::identity();
    DrawWithMaterials(
        pass,
        {.vertices = skinnedMesh->DrawVertices(),
         .transform = placed,
         .skin = skin,
         .bones = bones,
         .boneSlots = skinnedMesh->SkinSlots(),
         .bounds = skin.empty() ? std::optional(TransformedBounds(skinnedMesh->bounds(), placed)) : PosedBounds()},
        *skinnedMesh);
}

}
