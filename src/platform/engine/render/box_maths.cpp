#include "platform/engine/render/box_maths.h"

#include <cmath>

namespace qx::Engine {

namespace {

float Side(Vector4 half, Vector3 point) {
    return half.x * point.x + half.y * point.y + half.z * point.z + half.w;
}

/// Corner `bits` lies on the greater side of axis a where bit a is set.
Vector3 Corner(const Bounds& box, int bits) {
    return {bits & 1 ? box.max().x : box.min().x, bits & 2 ? box.max().y : box.min().y,
            bits & 4 ? box.max().z : box.min().z};
}

/// Cuts the rectangle between the two points to the view; none when it lies outside.
std::optional<Rect> InView(Vector2 least, Vector2 greatest) {
    if (!(least.x <= greatest.x && least.y <= greatest.y) || greatest.x < -1 || greatest.y < -1 || least.x > 1 ||
        least.y > 1)
        return std::nullopt;
    least = {std::clamp(least.x, -1.0f, 1.0f), std::clamp(least.y, -1.0f, 1.0f)};
    greatest = {std::clamp(greatest.x, -1.0f, 1.0f), std::clamp(greatest.y, -1.0f, 1.0f)};
    return Rect(least, greatest - least);
}

/// Where the view shows the box, from its corners; none when one of them lies behind the camera.
std::optional<std::pair<Vector2, Vector2>> SeenCorners(const Bounds& box, const Matrix4x4& viewProjection) {
    Vector2 least(INFINITY, INFINITY);
    Vector2 greatest(-INFINITY, -INFINITY);
    for (int bits = 0; bits < 8; ++bits) {
        const Vector3 corner = Corner(box, bits);
        const Vector4 clip = viewProjection * Vector4(corner.x, corner.y, corner.z, 1);
        if (!(clip.w > 1e-3f))
            return std::nullopt;
        const Vector2 seen(clip.x / clip.w, clip.y / clip.w);
        least = {std::min(least.x, seen.x), std::min(least.y, seen.y)};
        greatest = {std::max(greatest.x, seen.x), std::max(greatest.y, seen.y)};
    }
    return std::pair(least, greatest);
}

/// The inner side of the plane through `point` whose outward normal is `outward`.
Vector4 Behind(Vector3 outward, Vector3 point) {
    return {-outward.x, -outward.y, -outward.z, Vector3::Dot(outward, point)};
}

/// Row `row` of the matrix, as a linear function of homogeneous points.
Vector4 Row(const Matrix4x4& matrix, int row) {
    const auto& e = matrix.elements;
    return {e[row], e[4 + row], e[8 + row], e[12 + row]};
}

Vector3 Axis(int axis) {
    return {axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f};
}

float Along(Vector3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

/// How far outside a half-space of unit normal a point may lie and still count as inside, so that rounding never
/// cuts away a face that lies on a plane of the other solid.
constexpr float Tolerance = 1e-4f;

/// Keeps the part of the convex polygon on the inner side of a half-space of unit normal.
void Clip(std::vector<Vector3>& polygon, Vector4 half, std::vector<Vector3>& scratch) {
    scratch.clear();
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector3 a = polygon[i];
        const Vector3 b = polygon[(i + 1) % polygon.size()];
        const float sideA = Side(half, a) + Tolerance;
        const float sideB = Side(half, b) + Tolerance;
        if (sideA >= 0)
            scratch.push_back(a);
        if ((sideA >= 0) != (sideB >= 0))
            scratch.push_back(a + (b - a) * (sideA / (sideA - sideB)));
    }
    polygon.swap(scratch);
}

/// The same half-space, with a normal of length 1; none for one without a normal.
std::optional<Vector4> Normalised(Vector4 half) {
    const float length = Vector3(half.x, half.y, half.z).magnitude();
    if (!(length > 0) || !std::isfinite(length))
        return std::nullopt;
    return Vector4(half.x / length, half.y / length, half.z / length, half.w / length);
}

/// A square on the plane of `half`, of unit normal, about the point of the plane nearest to `centre`, `reach` from it
/// to each side.
std::vector<Vector3> SquareOn(Vector4 half, Vector3 centre, float reach) {
    const Vector3 unit(half.x, half.y, half.z);
    const Vector3 on = centre - unit * Side(half, centre);
    const Vector3 across = Vector3::Cross(unit, std::abs(unit.x) < 0.9f ? Axis(0) : Axis(1)).normalized() * reach;
    const Vector3 up = Vector3::Cross(unit, across);
    return {on - across - up, on + across - up, on + across + up, on - across + up};
}

}

ConvexSolid ShadowVolume(const Bounds& casters, Vector3 direction) {
    ConvexSolid solid;
    const Vector3 least = casters.min();
    const Vector3 most = casters.max();
    // The faces that the light meets bound the volume; those that it leaves are drawn out along it.
    for (int axis = 0; axis < 3; ++axis) {
        const float toward = Along(direction, axis);
        if (toward >= 0)
            solid.push_back(Behind(-Axis(axis), least));
        if (toward <= 0)
            solid.push_back(Behind(Axis(axis), most));
    }
    // Each edge between a face that the light meets and one that it leaves draws out a side of the volume.
    for (int axis = 0; axis < 3; ++axis) {
        const int a = (axis + 1) % 3;
        const int b = (axis + 2) % 3;
        for (const float signA : {-1.0f, 1.0f})
            for (const float signB : {-1.0f, 1.0f}) {
                const float meetsA = signA * Along(direction, a);
                const float meetsB = signB * Along(direction, b);
                if (!((meetsA < 0 && meetsB > 0) || (meetsA > 0 && meetsB < 0)))
                    continue;
                Vector3 corner = casters.center + Axis(a) * (signA * Along(casters.extents, a)) +
                                 Axis(b) * (signB * Along(casters.extents, b));
                Vector3 outward = Vector3::Cross(Axis(axis), direction);
                if (Vector3::Dot(outward, corner - casters.center) < 0)
                    outward = -outward;
                solid.push_back(Behind(outward, corner));
            }
    }
    return solid;
}

bool Holds(std::span<const Vector4> solid, const Bounds& box) {
    for (int bits = 0; bits < 8; ++bits)
        for (const Vector4 half : solid)
            if (Side(half, Corner(box, bits)) < 0)
                return false;
    return true;
}

bool Misses(std::span<const Vector4> solid, const Bounds& box) {
    return std::ranges::any_of(solid, [&](Vector4 half) {
        for (int bits = 0; bits < 8; ++bits)
            if (Side(half, Corner(box, bits)) >= 0)
                return false;
        return true;
    });
}

bool OutsideView(const Bounds& box, const Matrix4x4& viewProjection) {
    const Vector3 least = box.min();
    const Vector3 most = box.max();
    if (!std::isfinite(least.x + least.y + least.z + most.x + most.y + most.z))
        return false;
    // What the device keeps lies within -w to w on each of x, y and z of its clip space.
    const Vector4 w = Row(viewProjection, 3);
    std::array<Vector4, 6> view;
    for (int row = 0; row < 3; ++row) {
        const Vector4 along = Row(viewProjection, row);
        view[row * 2] = {w.x + along.x, w.y + along.y, w.z + along.z, w.w + along.w};
        view[row * 2 + 1] = {w.x - along.x, w.y - along.y, w.z - along.z, w.w - along.w};
    }
    return Misses(view, box);
}

std::optional<Rect> SeenExtent(const Bounds& box, std::span<const Vector4> solid, const Matrix4x4& viewProjection) {
    // A box wholly before the camera is seen within its corners.
    if (solid.empty())
        if (const auto corners = SeenCorners(box, viewProjection))
            return InView(corners->first, corners->second);
    // Each corner of the part that is seen lies on three of the planes that bound it, so the planes, each cut by all
    // the other half-spaces, hold all its corners. The box holds that part, so a square on a plane as wide as the box
    // holds the plane's share of it.
    std::vector<Vector4> given(solid.begin(), solid.end());
    for (int axis = 0; axis < 3; ++axis) {
        given.push_back(Behind(-Axis(axis), box.min()));
        given.push_back(Behind(Axis(axis), box.max()));
    }
    const Vector4 w = Row(viewProjection, 3);
    // Before the camera, and inside the four sides of the view.
    given.push_back({w.x, w.y, w.z, w.w - 1e-3f});
    for (const int row : {0, 1}) {
        const Vector4 along = Row(viewProjection, row);
        given.push_back({w.x + along.x, w.y + along.y, w.z + along.z, w.w + along.w});
        given.push_back({w.x - along.x, w.y - along.y, w.z - along.z, w.w - along.w});
    }
    std::vector<Vector4> halves;
    for (const Vector4 half : given)
        if (const std::optional<Vector4> unit = Normalised(half))
            halves.push_back(*unit);
    const float reach = box.extents.magnitude() * 2 + 1;
    Vector2 least(INFINITY, INFINITY);
    Vector2 greatest(-INFINITY, -INFINITY);
    std::vector<Vector3> face;
    std::vector<Vector3> scratch;
    for (size_t plane = 0; plane < halves.size(); ++plane) {
        face = SquareOn(halves[plane], box.center, reach);
        // Its own plane, which rounding could cut it by, is skipped.
        for (size_t other = 0; other < halves.size() && !face.empty(); ++other)
            if (other != plane)
                Clip(face, halves[other], scratch);
        for (const Vector3 point : face) {
            const Vector4 clip = viewProjection * Vector4(point.x, point.y, point.z, 1);
            const Vector2 seen(clip.x / clip.w, clip.y / clip.w);
            least = {std::min(least.x, seen.x), std::min(least.y, seen.y)};
            greatest = {std::max(greatest.x, seen.x), std::max(greatest.y, seen.y)};
        }
    }
    return InView(least, greatest);
}

}
