#include "platform/engine/render/caster_shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <queue>
#include <string>
#include <unordered_map>

namespace qx::Engine {

namespace {

/// How much of its weight a vertex may move between bones when it is merged into another; more would let the
/// merged surface stray from the posed one where the bones bend. Neighbouring rings of a limb whose weights blend
/// smoothly from bone to bone differ by less.
constexpr float MostWeightMoved = 0.4f;

/// What the simplifier may look at for each triangle of the mesh before it stops, and in all: half again what the
/// finest caster of the shadow tests needs, and about 4 s of work on the largest.
constexpr size_t WorkPerTriangle = 1 << 14;
constexpr size_t MostWork = size_t(1) << 30;

/// A plane of the surface as it was given: unit normal and offset.
using Plane = std::array<double, 4>;

double DistanceOf(Vector3 point, const Plane& plane) {
    return std::abs(plane[0] * point.x + plane[1] * point.y + plane[2] * point.z + plane[3]);
}

using Weights = std::map<int, float>;

Weights WeightsOf(std::span<const SkinVertex> skin, size_t vertex) {
    Weights weights;
    if (skin.empty())
        return weights;
    for (size_t slot = 0; slot < 4; ++slot)
        if (skin[vertex].weights[slot] > 0)
            weights[skin[vertex].bones[slot]] += skin[vertex].weights[slot];
    return weights;
}

/// Half the sum of the differences: the share of weight that moves from bone to bone.
float WeightMoved(const Weights& a, const Weights& b) {
    float moved = 0;
    for (const auto& [bone, weight] : a) {
        const auto other = b.find(bone);
        moved += std::abs(weight - (other == b.end() ? 0 : other->second));
    }
    for (const auto& [bone, weight] : b)
        if (!a.contains(bone))
            moved += weight;
    return moved / 2;
}

struct Collapse {
    double cost;
    uint32_t from;
    uint32_t onto;
    uint32_t stamp;
    bool operator>(const Collapse& other) const { return cost > other.cost; }
};

class Simplifier {
public:
    Simplifier(std::span<const DrawVertex> vertices, std::span<const SkinVertex> skin,
               std::span<const uint32_t> indices, float tolerance, bool keepsLook)
        : source(vertices), bones(skin), limit(tolerance), keepsLook(keepsLook) {
        Weld(indices);
        Measure();
    }

    CasterShape Result() {
        QueueAll();
        // Each collapse weighs the planes and the merged vertices at its ends, which grow as the points around them
        // are merged: past a fixed amount of that work for each triangle the shape stands as it is, or a large mesh
        // would take minutes at its first shadow.
        const size_t budget = std::min(MostWork, WorkPerTriangle * (triangles.size() + 1));
        while (!queue.empty() && work <= budget) {
            const Collapse next = queue.top();
            queue.pop();
            if (next.cost > limit)
                break;
            if (next.stamp == stamps[next.from] + stamps[next.onto] && IsAllowed(next.from, next.onto))
                Merge(next.from, next.onto);
        }
        return Compact();
    }

private:
    /// One point for the vertices at one place with the same bones, and when the look is kept the same colour,
    /// coordinates and normal too, so that a seam in any of them is an open edge, which stays; triangles over points.
    void Weld(std::span<const uint32_t> indices) {
        std::unordered_map<std::string, uint32_t> found;
        pointOf.resize(source.size());
        const auto append = [](std::string& key, const auto& value) {
            key.append(reinterpret_cast<const char*>(&value), sizeof value);
        };
        for (size_t i = 0; i < source.size(); ++i) {
            const DrawVertex& v = source[i];
            std::string key;
            append(key, v.position);
            if (keepsLook) {
                append(key, v.color);
                append(key, v.uv0);
                append(key, v.uv1);
                append(key, v.normal);
            }
            if (!bones.empty())
                key.append(reinterpret_cast<const char*>(&bones[i]), sizeof bones[i]);
            const auto [place, isNew] = found.try_emplace(std::move(key), static_cast<uint32_t>(firsts.size()));
            if (isNew)
                firsts.push_back(static_cast<uint32_t>(i));
            pointOf[i] = place->second;
        }
        for (size_t first = 0; first + 3 <= indices.size(); first += 3) {
            const std::span<const uint32_t> corners = indices.subspan(first, 3);
            if (std::ranges::any_of(corners, [&](uint32_t index) { return index >= source.size(); }))
                continue;
            const std::array<uint32_t, 3> t{pointOf[corners[0]], pointOf[corners[1]], pointOf[corners[2]]};
            if (t[0] != t[1] && t[1] != t[2] && t[0] != t[2])
                triangles.push_back(t);
        }
    }

    Vector3 At(uint32_t point) const { return source[firsts[point]].position; }

    void Measure() {
        const size_t points = firsts.size();
        planesOf.resize(points);
        around.resize(points);
        stamps.assign(points, 0);
        isAlive.assign(points, true);
        isLocked.assign(points, false);
        weights.resize(points);
        members.resize(points);
        for (uint32_t point = 0; point < points; ++point) {
            weights[point] = WeightsOf(bones, firsts[point]);
            members[point] = {point};
        }
        isLive.assign(triangles.size(), true);
        std::map<std::pair<uint32_t, uint32_t>, int> edgeUses;
        for (uint32_t t = 0; t < triangles.size(); ++t) {
            const std::array<uint32_t, 3>& c = triangles[t];
            const Vector3 normal = Vector3::Cross(At(c[1]) - At(c[0]), At(c[2]) - At(c[0]));
            if (const double length = normal.magnitude(); length > 0) {
                const Plane plane{normal.x / length, normal.y / length, normal.z / length, 0};
                planes.push_back(plane);
                planes.back()[3] = -(plane[0] * At(c[0]).x + plane[1] * At(c[0]).y + plane[2] * At(c[0]).z);
                for (const uint32_t point : c)
                    planesOf[point].push_back(static_cast<uint32_t>(planes.size() - 1));
            }
            for (int k = 0; k < 3; ++k) {
                around[c[k]].push_back(t);
                ++edgeUses[std::pair(std::min(c[k], c[(k + 1) % 3]), std::max(c[k], c[(k + 1) % 3]))];
            }
        }
        // An end of an edge that is not shared by exactly two triangles stays: the surface is open or split there. So
        // do the ends of an edge across which the bones change sharply, where the surface bends when they do.
        for (const auto& [edge, uses] : edgeUses)
            if (uses != 2 || WeightMoved(weights[edge.first], weights[edge.second]) > MostWeightMoved)
                isLocked[edge.first] = isLocked[edge.second] = true;
    }

    std::vector<uint32_t> Neighbours(uint32_t point) const {
        work += around[point].size();
        std::vector<uint32_t> next;
        for (const uint32_t t : around[point])
            if (isLive[t])
                for (const uint32_t other : triangles[t])
                    if (other != point && std::ranges::find(next, other) == next.end())
                        next.push_back(other);
        return next;
    }

    /// How far `onto` lies from the planes of the triangles that met at either end, as they were given.
    double Straying(uint32_t from, uint32_t onto) const {
        double farthest = 0;
        work += planesOf[from].size() + planesOf[onto].size();
        for (const uint32_t end : {from, onto})
            for (const uint32_t plane : planesOf[end])
                farthest = std::max(farthest, DistanceOf(At(onto), planes[plane]));
        return farthest;
    }

    void Queue(uint32_t from, uint32_t onto) {
        if (!isLocked[from])
            queue.push({Straying(from, onto), from, onto, stamps[from] + stamps[onto]});
    }

    void QueueAll() {
        for (uint32_t point = 0; point < firsts.size(); ++point)
            for (const uint32_t next : Neighbours(point))
                Queue(point, next);
    }

    bool IsAllowed(uint32_t from, uint32_t onto) const {
        if (!isAlive[from] || !isAlive[onto] || isLocked[from])
            return false;
        work += members[from].size();
        for (const uint32_t member : members[from])
            if (WeightMoved(weights[member], weights[onto]) > MostWeightMoved)
                return false;
        // The two ends share exactly the two neighbours across the edge, or the surface would fold onto itself.
        const std::vector<uint32_t> fromNext = Neighbours(from);
        const std::vector<uint32_t> ontoNext = Neighbours(onto);
        if (std::ranges::find(fromNext, onto) == fromNext.end())
            return false;
        int shared = 0;
        for (const uint32_t point : fromNext)
            shared += std::ranges::find(ontoNext, point) != ontoNext.end();
        if (shared != 2)
            return false;
        for (const uint32_t t : around[from]) {
            const std::array<uint32_t, 3>& c = triangles[t];
            if (!isLive[t] || std::ranges::find(c, onto) != c.end())
                continue;
            std::array<Vector3, 3> moved{At(c[0]), At(c[1]), At(c[2])};
            const Vector3 before = Vector3::Cross(moved[1] - moved[0], moved[2] - moved[0]);
            for (int k = 0; k < 3; ++k)
                if (c[k] == from)
                    moved[k] = At(onto);
            const Vector3 after = Vector3::Cross(moved[1] - moved[0], moved[2] - moved[0]);
            // Neither turned over nor tilted far, which would change which way it faces the sun.
            if (Vector3::Dot(before, after) <= 0.5f * before.magnitude() * after.magnitude())
                return false;
        }
        return true;
    }

    void Merge(uint32_t from, uint32_t onto) {
        for (const uint32_t t : around[from]) {
            if (!isLive[t])
                continue;
            std::array<uint32_t, 3>& c = triangles[t];
            if (std::ranges::find(c, onto) != c.end()) {
                isLive[t] = false;
                continue;
            }
            std::ranges::replace(c, from, onto);
            around[onto].push_back(t);
        }
        isAlive[from] = false;
        std::vector<uint32_t>& kept = planesOf[onto];
        kept.insert(kept.end(), planesOf[from].begin(), planesOf[from].end());
        std::ranges::sort(kept);
        kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
        members[onto].insert(members[onto].end(), members[from].begin(), members[from].end());
        ++stamps[onto];
        const std::vector<uint32_t> next = Neighbours(onto);
        for (const uint32_t point : next)
            ++stamps[point];
        for (const uint32_t point : next) {
            Queue(onto, point);
            Queue(point, onto);
            for (const uint32_t further : Neighbours(point))
                if (further != onto) {
                    Queue(point, further);
                    Queue(further, point);
                }
        }
    }

    CasterShape Compact() const {
        CasterShape shape;
        std::vector<int64_t> placed(firsts.size(), -1);
        for (size_t t = 0; t < triangles.size(); ++t) {
            if (!isLive[t])
                continue;
            for (const uint32_t point : triangles[t]) {
                if (placed[point] < 0) {
                    placed[point] = static_cast<int64_t>(shape.vertices.size());
                    shape.vertices.push_back(keepsLook ? source[firsts[point]] : DrawVertex{.position = At(point)});
                    if (!bones.empty())
                        shape.skin.push_back(bones[firsts[point]]);
                }
                shape.indices.push_back(static_cast<uint32_t>(placed[point]));
            }
        }
        return shape;
    }

    std::span<const DrawVertex> source;
    std::span<const SkinVertex> bones;
    double limit;
    bool keepsLook;
    std::vector<uint32_t> pointOf;
    /// The first vertex at each point.
    std::vector<uint32_t> firsts;
    std::vector<std::array<uint32_t, 3>> triangles;
    std::vector<bool> isLive;
    std::vector<Plane> planes;
    /// The planes that met at each point, and at the points merged into it.
    std::vector<std::vector<uint32_t>> planesOf;
    std::vector<std::vector<uint32_t>> around;
    std::vector<uint32_t> stamps;
    std::vector<bool> isAlive;
    std::vector<bool> isLocked;
    std::vector<Weights> weights;
    /// The points merged into each, itself first.
    std::vector<std::vector<uint32_t>> members;
    std::priority_queue<Collapse, std::vector<Collapse>, std::greater<>> queue;
    /// The planes, triangles and merged vertices looked at so far.
    mutable size_t work = 0;
};

}

CasterShape SimplifiedCaster(std::span<const DrawVertex> vertices, std::span<const SkinVertex> skin,
                             std::span<const uint32_t> indices, float tolerance) {
    if (!skin.empty() && skin.size() != vertices.size())
        skin = {};
    return Simplifier(vertices, skin, indices, tolerance, false).Result();
}

CasterShape SimplifiedSurface(std::span<const DrawVertex> vertices, std::span<const SkinVertex> skin,
                              std::span<const uint32_t> indices, float tolerance) {
    if (!skin.empty() && skin.size() != vertices.size())
        skin = {};
    return Simplifier(vertices, skin, indices, tolerance, true).Result();
}

}
