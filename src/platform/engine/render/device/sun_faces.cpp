#include "platform/engine/render/device/sun_faces.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qx::Engine {

namespace {

struct Point {
    float u = 0;
    float v = 0;
};

/// Twice the area, positive where the corners turn counter-clockwise.
float TurnOf(Point a, Point b, Point c) {
    return (b.u - a.u) * (c.v - a.v) - (c.u - a.u) * (b.v - a.v);
}

/// A triangle seen along the sun's rays: its corners across them, and how near each lies to the sun.
struct Seen {
    std::array<Point, 3> corners;
    std::array<float, 3> heights;
    float turn = 0;
    Point least;
    Point most;
    float lowest = 0;
    float highest = 0;

    /// How near the sun the plane of the triangle lies at a place across the rays, beyond its edges too.
    float HeightAt(Point at) const {
        const float first = TurnOf(at, corners[1], corners[2]) / turn;
        const float second = TurnOf(corners[0], at, corners[2]) / turn;
        return first * heights[0] + second * heights[1] + (1 - first - second) * heights[2];
    }
};

/// A convex polygon cut from a triangle: three corners and at most one more for each cut.
struct Polygon {
    std::array<Point, 6> corners;
    size_t count = 0;
};

/// Keeps the part of the polygon on the left of the line from `a` to `b`, moved `margin` to its right.
Polygon CutBy(const Polygon& polygon, Point a, Point b, float margin) {
    const float length = std::hypot(b.u - a.u, b.v - a.v);
    const auto distance = [&](Point p) { return TurnOf(a, b, p) + margin * length; };
    Polygon kept;
    for (size_t i = 0; i < polygon.count; ++i) {
        const Point p = polygon.corners[i];
        const Point q = polygon.corners[(i + 1) % polygon.count];
        const float dp = distance(p);
        const float dq = distance(q);
        if (dp >= 0 && kept.count < kept.corners.size())
            kept.corners[kept.count++] = p;
        if ((dp >= 0) != (dq >= 0) && kept.count < kept.corners.size()) {
            const float share = dp / (dp - dq);
            kept.corners[kept.count++] = {p.u + (q.u - p.u) * share, p.v + (q.v - p.v) * share};
        }
    }
    return kept;
}

/// Whether `by` may stand between `of` and the sun somewhere, counted `margin` larger across the rays.
bool MayShadow(const Seen& by, const Seen& of, float margin, float depthTolerance) {
    if (by.highest <= of.lowest + depthTolerance)
        return false;
    if (by.least.u - margin > of.most.u || by.most.u + margin < of.least.u || by.least.v - margin > of.most.v ||
        by.most.v + margin < of.least.v)
        return false;
    // Seen edge on, a face still darkens the texels along its line.
    if (by.turn == 0)
        return true;
    Polygon overlap{{of.corners[0], of.corners[1], of.corners[2]}, 3};
    for (size_t edge = 0; edge < 3 && overlap.count >= 3; ++edge) {
        Point a = by.corners[edge];
        Point b = by.corners[(edge + 1) % 3];
        if (by.turn < 0)
            std::swap(a, b);
        overlap = CutBy(overlap, a, b, margin);
    }
    if (overlap.count < 3)
        return false;
    // Both heights change along straight lines across the overlap, so they differ most at its corners.
    for (size_t i = 0; i < overlap.count; ++i)
        if (by.HeightAt(overlap.corners[i]) > of.HeightAt(overlap.corners[i]) + depthTolerance)
            return true;
    return false;
}

}

std::vector<SunFace> FacesToTheSun(std::span<const Vector3> world, std::span<const Vector3> normals,
                                   std::span<const uint32_t> drawn, std::span<const uint32_t> casting, Vector3 toLight,
                                   float margin) {
    const Vector3 light = toLight.normalized();
    const Vector3 aside = std::abs(light.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    const Vector3 across = Vector3::Cross(light, aside).normalized();
    const Vector3 up = Vector3::Cross(light, across);
    float size = 0;
    for (const Vector3 point : world)
        size = std::max(size, std::max({std::abs(point.x), std::abs(point.y), std::abs(point.z)}));
    // Far below the bias that keeps a caster from shadowing its own surface, and far above the rounding of floats.
    const float depthTolerance = 1e-4f * size + 1e-6f;
    const float edgeOn = 1e-9f * size * size;
    const auto seen = [&](std::span<const uint32_t> triangle) {
        Seen each;
        for (size_t i = 0; i < 3; ++i) {
            const Vector3 point = world[triangle[i]];
            each.corners[i] = {Vector3::Dot(point, across), Vector3::Dot(point, up)};
            each.heights[i] = Vector3::Dot(point, light);
        }
        each.turn = TurnOf(each.corners[0], each.corners[1], each.corners[2]);
        if (std::abs(each.turn) <= edgeOn)
            each.turn = 0;
        each.least = {std::min({each.corners[0].u, each.corners[1].u, each.corners[2].u}),
                      std::min({each.corners[0].v, each.corners[1].v, each.corners[2].v})};
        each.most = {std::max({each.corners[0].u, each.corners[1].u, each.corners[2].u}),
                     std::max({each.corners[0].v, each.corners[1].v, each.corners[2].v})};
        each.lowest = std::min({each.heights[0], each.heights[1], each.heights[2]});
        each.highest = std::max({each.heights[0], each.heights[1], each.heights[2]});
        return each;
    };
    std::vector<Seen> casters;
    casters.reserve(casting.size() / 3);
    for (size_t first = 0; first + 2 < casting.size(); first += 3)
        casters.push_back(seen(casting.subspan(first, 3)));
    std::vector<SunFace> faces;
    faces.reserve(drawn.size() / 3);
    for (size_t first = 0; first + 2 < drawn.size(); first += 3) {
        const std::span<const uint32_t> triangle = drawn.subspan(first, 3);
        const Vector3 normal = normals[triangle[0]];
        // As the lit shaders take it: what has no normal faces the sun. A face nearly along the rays may come out on
        // either side of them.
        const float facing = normal.sqrMagnitude() > 0 ? Vector3::Dot(normal.normalized(), light) : 1;
        if (facing < -1e-3f) {
            faces.push_back(SunFace::Away);
            continue;
        }
        const Seen face = seen(triangle);
        const auto touches = [&](std::span<const uint32_t> caster) {
            for (const uint32_t one : caster)
                for (const uint32_t other : triangle)
                    if (world[one] == world[other])
                        return true;
            return false;
        };
        bool mayBeShadowed = facing <= 1e-3f || face.turn == 0;
        for (size_t other = 0; other < casters.size() && !mayBeShadowed; ++other) {
            const std::span<const uint32_t> caster = casting.subspan(other * 3, 3);
            if (std::ranges::equal(caster, triangle))
                continue;
            // Faces that meet are kept apart by the bias of the shadow's lookup along the edge or corner that they
            // share, where their surfaces lie at one depth; only their own outlines count.
            mayBeShadowed = MayShadow(casters[other], face, touches(caster) ? 0 : margin, depthTolerance);
        }
        faces.push_back(mayBeShadowed ? SunFace::Shadowable : SunFace::Open);
    }
    return faces;
}

}
