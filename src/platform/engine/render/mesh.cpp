#include "platform/engine/render/mesh.h"

namespace qx::Engine {

namespace {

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
        if (bone < 0 || bone >= static_cast<int>(DrawCall::MaxBones) || !(share > 0))
            continue;
        skin.bones[i] = static_cast<uint8_t>(bone);
        skin.weights[i] = share;
        total += share;
    }
    for (float& share : skin.weights)
        share = total > 0 ? share / total : 0;
    return skin;
}

}

Bounds Mesh::bounds() const {
    Vector3 least = ItemOr(positions, 0);
    Vector3 greatest = least;
    for (const Vector3 point : positions) {
        least = {std::min(least.x, point.x), std::min(least.y, point.y), std::min(least.z, point.z)};
        greatest = {std::max(greatest.x, point.x), std::max(greatest.y, point.y), std::max(greatest.z, point.z)};
    }
    return {(least + greatest) / 2, greatest - least};
}

void Mesh::Clear() {
    positions.clear();
    directions.clear();
    tints.clear();
    firstUVs.clear();
    secondUVs.clear();
    corners.clear();
    weights.clear();
    bindPoses.clear();
    isPacked = false;
    ++version;
}

void Mesh::RecalculateNormals() {
    directions.assign(positions.size(), {});
    const std::span<const uint32_t> indices = DrawIndices();
    for (size_t first = 0; first < indices.size(); first += 3) {
        const std::span<const uint32_t> triangle = indices.subspan(first, 3);
        const Vector3 origin = positions[triangle[0]];
        const Vector3 normal = Vector3::Cross(positions[triangle[1]] - origin, positions[triangle[2]] - origin);
        for (const uint32_t index : triangle)
            directions[index] += normal;
    }
    for (Vector3& direction : directions)
        direction.Normalize();
    isPacked = false;
    ++version;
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

void Mesh::TearDown() {
    Clear();
    gpuCopy = GpuMesh();
}

void Mesh::Pack() const {
    if (isPacked)
        return;
    packedVertices.clear();
    for (size_t i = 0; i < positions.size(); ++i)
        packedVertices.push_back({positions[i], ItemOr(tints, i, DrawVertex().color), ItemOr(firstUVs, i),
                                  ItemOr(secondUVs, i), ItemOr(directions, i)});
    packedSkin.clear();
    if (!weights.empty())
        for (size_t i = 0; i < positions.size(); ++i)
            packedSkin.push_back(SkinOf(ItemOr(weights, i)));
    packedIndices.clear();
    for (size_t first = 0; first + 3 <= corners.size(); first += 3) {
        const std::span<const int> triangle(&corners[first], 3);
        if (std::ranges::all_of(triangle, [this](int index) { return index >= 0 && index < vertexCount(); }))
            packedIndices.insert(packedIndices.end(), triangle.begin(), triangle.end());
    }
    isPacked = true;
}

}
