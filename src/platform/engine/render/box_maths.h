#pragma once

#include "platform/engine/maths/matrix4x4.h"
#include "platform/engine/maths/shapes.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace qx::Engine {

/// The box along the axes around both.
inline Bounds Enclosing(const Bounds& a, const Bounds& b) {
    const Vector3 least(std::min(a.min().x, b.min().x), std::min(a.min().y, b.min().y), std::min(a.min().z, b.min().z));
    const Vector3 most(std::max(a.max().x, b.max().x), std::max(a.max().y, b.max().y), std::max(a.max().z, b.max().z));
    return Bounds((least + most) / 2, most - least);
}

/// The box along the axes around the eight corners of `box`, each taken through `matrix`.
inline Bounds TransformedBounds(const Bounds& box, const Matrix4x4& matrix) {
    const Vector3 centre = matrix.MultiplyPoint3x4(box.center);
    Vector3 reach;
    // Each axis of the result reaches as far as the extents, through the absolute values of the matrix.
    const auto& e = matrix.elements;
    for (int row = 0; row < 3; ++row) {
        const float along = std::abs(e[row]) * box.extents.x + std::abs(e[4 + row]) * box.extents.y +
                            std::abs(e[8 + row]) * box.extents.z;
        (row == 0 ? reach.x : row == 1 ? reach.y : reach.z) = along;
    }
    return Bounds(centre, reach * 2);
}

/// A convex solid: the points p of the world with dot(h, (p, 1)) >= 0 for each of its half-spaces h.
using ConvexSolid = std::vector<Vector4>;

/// Where `casters` throw their shadow in light that travels along `direction`: the box, drawn out along it for ever.
ConvexSolid ShadowVolume(const Bounds& casters, Vector3 direction);

/// At most `most` boxes that between them hold every triangle of `indices` over `points`, three to a triangle.
/// Triangles that meet at a point make one piece, and where there are fewer pieces than `most` (of a mesh of a few
/// thousand triangles at most) each triangle is one; the pieces are joined in groups, the two whose box grows least
/// first, until no more than `most` are left and joining any two would take in more space (or, of flat boxes, more
/// surface); then, while there is room, a box far longer than it is wide is halved across its length. None where a
/// point is not finite or not there.
std::vector<Bounds> BoxesOfGroups(std::span<const Vector3> points, std::span<const uint32_t> indices, size_t most);

/// Whether every corner of `box` lies inside `solid`, and so all of it.
bool Holds(std::span<const Vector4> solid, const Bounds& box);
/// Whether all of `box` lies outside one of the half-spaces of `solid`, and so outside it.
bool Misses(std::span<const Vector4> solid, const Bounds& box);

/// Whether `viewProjection` shows none of `box`, as all of it lies beyond one of the planes that bound the view.
/// False for a box that is not finite.
bool OutsideView(const Bounds& box, const Matrix4x4& viewProjection);

/// The rectangle in normalised device coordinates, within -1 to 1, around what `viewProjection` shows of the part of
/// `box` that lies inside `solid`; none when it shows none of it.
std::optional<Rect> SeenExtent(const Bounds& box, std::span<const Vector4> solid, const Matrix4x4& viewProjection);

}
