/*
 * Keeps a mesh as separate editable channels and packs them on demand into the vertices, indices
 * and skin data to draw. A change clears isPacked and raises version; the getters for drawing pass
 * through Pack, while bounds, group boxes and coarser shapes are kept beside the version they were
 * made at. New code that changes a channel must do both, or old data stays in use. partStarts cuts
 * the one list of corners into parts, and its first entry stays 0.
 */
#include "platform/engine/render/mesh.h"

#include "platform/engine/render/box_maths.h"

#include <cmath>

namespace qx::Engine {

namespace {

// Channels are set independently, so one may be shorter than the positions; the vertices past its
// end get the fallback.
template <class T>
T ItemOr(const std::vector<T>& channel, size_t index, T fallback = {}) {
    return index < channel.size() ? channel[index] : fallback;
}

/// A bone that the device cannot hold moves nothing: its weight goes to the others.
SkinVertex SkinOf(const BoneWeight& weight) {
    const std::array<std::pair<int, float>, 4> influences{{{weight.boneIndex0, weight.weight0},
                                                           {weight.boneIndex1, weight.weight1},
                                                           {weight.boneIndex2, weight.weight2},
                                                           {weight.boneIndex3, weight.weight3}}};
    SkinVertex skin;
    float total = 0;
    for (size_t i = 0; i < influences.size(); ++i) {
        const auto [bone, share] = influences[i];
        // Written as a negation so that a NaN weight is skipped as well.
        if (bone < 0 || bone >= static_cast<int>(DrawCall::MaxBones) || !(share > 0))
            continue;
        skin.bones[i] = static_cast<uint8_t>(bone);
        skin.weights[i] = share;
        total += share;
    }
    // Scales what is left to a sum of 1: of 0.5, 0.3 and 0.2 with the second bone refused, 0.5 /
    // 0.7 and 0.2 / 0.7 remain, about 0.71 and 0.29. The slots keep their places. With no usable
    // weight all stay 0, which avoids a division by zero.
    for (float& share : skin.weights)
        share = total > 0 ? share / total : 0;
    return skin;
}

}

Bounds Mesh::bounds() const {
    if (measured && measured->first == version)
        return measured->second;
    // Starts from the first point, since starting from zero would stretch each box to the origin.
    // A mesh without vertices gets a box of no size at the origin.
    Vector3 least = ItemOr(positions, 0);
    Vector3 greatest = least;
    for (const Vector3 point : positions) {
        least = {std::min(least.x, point.x), std::min(least.y, point.y), std::min(least.z, point.z)};
        greatest = {std::max(greatest.x, point.x), std::max(greatest.y, point.y), std::max(greatest.z, point.z)};
    }
    // Centre and size: points (1, 0, 0) and (3, 2, 0) give centre (2, 1, 0) and size (2, 2, 0).
    // Vertices that no triangle uses count too.
    measured.emplace(version, Bounds((least + greatest) / 2, greatest - least));
    return measured->second;
}

std::span<const Bounds> Mesh::GroupBoxes() const {
    if (!grouped || grouped->first != version)
        grouped.emplace(version, BoxesOfGroups(positions, DrawIndices(), MostGroupBoxes));
    return grouped->second;
}

void Mesh::Clear() {
    positions.clear();
    directions.clear();
    tints.clear();
    firstUVs.clear();
    secondUVs.clear();
    corners.clear();
    // One empty part remains, as the code for parts relies on there being at least one.
    partStarts = {0};
    weights.clear();
    bindPoses.clear();
    isPacked = false;
    ++version;
}

void Mesh::RecalculateNormals() {
    // Sized before the loop, which adds to it by vertex number.
    directions.assign(positions.size(), {});
    // The packed indices leave out triangles with missing vertices and come in whole threes, so
    // the lookups below stay in range.
    const std::span<const uint32_t> indices = DrawIndices();
    for (size_t first = 0; first < indices.size(); first += 3) {
        const std::span<const uint32_t> triangle = indices.subspan(first, 3);
        const Vector3 origin = positions[triangle[0]];
        // Left at its own length, which is twice the triangle's area, so large triangles turn a
        // shared vertex's normal more than small ones.
        const Vector3 normal = Vector3::Cross(positions[triangle[1]] - origin, positions[triangle[2]] - origin);
        for (const uint32_t index : triangle)
            directions[index] += normal;
    }
    for (Vector3& direction : directions)
        direction.Normalize();
    // Needed even though DrawIndices has just packed: that copy holds the normals from before the
    // loop.
    isPacked = false;
    ++version;
}

void Mesh::triangles(const Array<int>& value) {
    Assign(corners, value);
    partStarts = {0};
}

void Mesh::subMeshCount(int value) {
    // A count no mesh could use would only exhaust the memory.
    if (value < 1 || value > MaxSubMeshCount)
        throw ArgumentOutOfRangeException("value");
    const auto count = static_cast<size_t>(value);
    if (count < partStarts.size()) {
        // The corners are cut first, while the start of the first dropped part can still be read.
        // With starts 0, 6, 12 and a count of 2, 12 corners and the starts 0, 6 remain.
        corners.resize(partStarts[count]);
        partStarts.resize(count);
    } else {
        // New parts start at the end of the list and so are empty.
        partStarts.resize(count, corners.size());
    }
    isPacked = false;
    ++version;
}

Array<int> Mesh::GetTriangles(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount())
        throw ArgumentOutOfRangeException("submesh");
    // A part ends where the next one starts, and the last one at the end of the list.
    const size_t end = static_cast<size_t>(submesh) + 1 < partStarts.size() ? partStarts[submesh + 1] : corners.size();
    return Array<int>(std::vector<int>(corners.begin() + partStarts[submesh], corners.begin() + end));
}

void Mesh::SetTriangles(const Array<int>& value, int submesh) {
    if (submesh < 0 || submesh >= subMeshCount())
        throw ArgumentOutOfRangeException("submesh");
    // Null empties the part but does not remove it.
    const std::vector<int> part = value == nullptr ? std::vector<int>() : value.Items();
    const size_t start = partStarts[submesh];
    const size_t end = static_cast<size_t>(submesh) + 1 < partStarts.size() ? partStarts[submesh + 1] : corners.size();
    corners.erase(corners.begin() + start, corners.begin() + end);
    corners.insert(corners.begin() + start, part.begin(), part.end());
    // Signed, because a part may shrink. With starts 0, 6, 12, giving part 0 nine corners instead
    // of six moves the later starts by 3, to 9 and 15.
    const ptrdiff_t growth = static_cast<ptrdiff_t>(part.size()) - static_cast<ptrdiff_t>(end - start);
    for (size_t later = submesh + 1; later < partStarts.size(); ++later)
        partStarts[later] += growth;
    isPacked = false;
    ++version;
}

std::span<const uint32_t> Mesh::DrawIndices(int submesh) const {
    // Packing must come first, as it fills packedPartStarts. Those starts differ from partStarts
    // once a triangle has been left out.
    Pack();
    if (submesh < 0 || static_cast<size_t>(submesh) >= packedPartStarts.size())
        return {};
    const size_t end = static_cast<size_t>(submesh) + 1 < packedPartStarts.size() ? packedPartStarts[submesh + 1]
                                                                                  : packedIndices.size();
    return std::span(packedIndices).subspan(packedPartStarts[submesh], end - packedPartStarts[submesh]);
}

std::span<const DrawVertex> Mesh::DrawVertices() const {
    Pack();
    return packedVertices;
}

std::span<const uint32_t> Mesh::DrawIndices() const {
    Pack();
    return packedIndices;
}

std::span<const SkinVertex> Mesh::SkinVertices() const {
    Pack();
    return packedSkin;
}

int Mesh::SkinSlots() const {
    Pack();
    return packedSkinSlots;
}

void Mesh::TearDown() {
    // Clear only makes the kept results stale; the lines after it let go of the device copy, the
    // coarser shapes and the boxes.
    Clear();
    gpuCopy = GpuMesh();
    casterShapes = {};
    surfaceShapes = {};
    grouped.reset();
}

namespace {

/// For each part. Many renderers may share one mesh, at other distances each from a camera that draws all of them.
constexpr size_t MostCasterShapes = 4;
constexpr size_t MostSurfaceShapes = 16;

}

const CasterShape* Mesh::SimplifiedCaster(float tolerance, uint64_t pass) const {
    return Coarse(casterShapes, -1, tolerance, pass);
}

const CasterShape* Mesh::SimplifiedPart(int part, float tolerance, uint64_t picture) const {
    if (part < 0 || part >= subMeshCount())
        return nullptr;
    // Surfaces have a store of their own, so the count of pictures is not compared with the count
    // of shadow passes.
    return Coarse(surfaceShapes, part, tolerance, picture);
}

/// Part -1: every triangle, for the shadow pass.
const CasterShape* Mesh::Coarse(CoarseShapes& kept, int part, float tolerance, uint64_t pass) const {
    // The logarithm below needs a positive, finite number; the negation also turns NaN away.
    if (!(tolerance > 0) || !std::isfinite(tolerance))
        return nullptr;
    // The first request after a change only notes the version and the pass. Shapes are made from a
    // later pass on, so a mesh that changes before each pass never reaches the costly part.
    if (!kept.madeAt || kept.madeAt->first != version) {
        kept.shapes.clear();
        kept.madeAt.emplace(version, pass);
        return nullptr;
    }
    // Other requests in that same pass get none either, so the answer does not depend on who asks
    // first.
    if (kept.madeAt->second == pass)
        return nullptr;
    // In steps of a quarter of a power of two for the shadow and of half a power for a surface, at most what was asked
    // for, so that a tolerance that drifts from frame to frame finds a shape already made.
    const int steps = part < 0 ? 4 : 2;
    // Rounded down, so the allowed tolerance does not exceed the one asked for. For 0.3, a shadow
    // gets step -7 and 2^(-7/4), about 0.297; a surface gets step -4 and 2^(-4/2), which is 0.25.
    const int step = static_cast<int>(std::floor(std::log2(tolerance) * steps));
    const std::pair key(part, step);
    const auto found = std::ranges::find(kept.shapes, key, [](const auto& entry) { return entry.first; });
    if (found != kept.shapes.end())
        return found->second.get();
    // A camera that moves far changes the tolerance for good: the oldest shapes of the part go.
    if (std::ranges::count(kept.shapes, part, [](const auto& entry) { return entry.first.first; }) >=
        static_cast<std::ptrdiff_t>(part < 0 ? MostCasterShapes : MostSurfaceShapes))
        kept.shapes.erase(std::ranges::find(kept.shapes, part, [](const auto& entry) { return entry.first.first; }));
    const std::span<const uint32_t> indices = part < 0 ? DrawIndices() : DrawIndices(part);
    const float allowed = std::exp2(static_cast<float>(step) / static_cast<float>(steps));
    CasterShape shape = part < 0 ? Engine::SimplifiedCaster(DrawVertices(), SkinVertices(), indices, allowed)
                                 : Engine::SimplifiedSurface(DrawVertices(), SkinVertices(), indices, allowed);
    // Fewer triangles than three quarters are worth a copy of their own on the device.
    std::unique_ptr<CasterShape>& made = kept.shapes.emplace_back(key, nullptr).second;
    if (shape.indices.size() * 4 < indices.size() * 3)
        made = std::make_unique<CasterShape>(std::move(shape));
    // A null stays in the list as well, so a shape that spares too little is not worked out again
    // for this step. The pointer holds until the shape is dropped for a newer one or the mesh
    // changes.
    return made.get();
}

// Const because the getters call it; it writes only mutable members. Packing again refills the
// vectors, which ends the spans handed out before.
void Mesh::Pack() const {
    if (isPacked)
        return;
    packedVertices.clear();
    for (size_t i = 0; i < positions.size(); ++i)
        packedVertices.push_back({positions[i], ItemOr(tints, i, DrawVertex().color), ItemOr(firstUVs, i),
                                  ItemOr(secondUVs, i), ItemOr(directions, i)});
    packedSkin.clear();
    packedSkinSlots = 0;
    // Once there are bone weights, each vertex gets an entry so that both lists run in step. A
    // vertex beyond the end of the weights gets weights of 0.
    if (!weights.empty())
        for (size_t i = 0; i < positions.size(); ++i) {
            const SkinVertex& skin = packedSkin.emplace_back(SkinOf(ItemOr(weights, i)));
            // Looks only at slots above the highest one found so far. Weights in slots 0 and 2
            // alone give 3, as the count runs from the first slot.
            for (int slot = packedSkinSlots; slot < 4; ++slot)
                if (skin.weights[slot] > 0)
                    packedSkinSlots = slot + 1;
        }
    packedIndices.clear();
    packedPartStarts.clear();
    for (size_t part = 0; part < partStarts.size(); ++part) {
        // Noted before the part's triangles are added, so a part that loses all of them still has
        // a start and later parts keep their numbers.
        packedPartStarts.push_back(packedIndices.size());
        const size_t end = part + 1 < partStarts.size() ? partStarts[part + 1] : corners.size();
        // One or two corners left over at the end of a part are ignored.
        for (size_t first = partStarts[part]; first + 3 <= end; first += 3) {
            const std::span<const int> triangle(&corners[first], 3);
            if (std::ranges::all_of(triangle, [this](int index) { return index >= 0 && index < vertexCount(); }))
                packedIndices.insert(packedIndices.end(), triangle.begin(), triangle.end());
        }
    }
    isPacked = true;
}

}
