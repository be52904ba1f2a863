#pragma once

#include "platform/engine/maths/matrix4x4.h"
#include "platform/engine/maths/shapes.h"

#include <algorithm>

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

}
