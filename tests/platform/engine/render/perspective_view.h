#pragma once

#include "platform/engine/maths/mathf.h"
#include "platform/engine/maths/matrix4x4.h"
#include "platform/engine/maths/quaternion.h"

#include <cmath>

namespace qx::Engine::Testing {

/// The view and projection of a camera at `place`, turned by `pitch` and `yaw` degrees, with a vertical field of
/// `field` degrees at 16 by 9 between `near` and `far`. The camera's space looks along -z, as OpenGL's does.
inline Matrix4x4 PerspectiveView(Vector3 place, float pitch, float yaw, float field, float near, float far) {
    const float focal = 1 / std::tan(field / 2 * Mathf::Deg2Rad);
    Matrix4x4 projection;
    auto& e = projection.elements;
    e[0] = focal / (16.0f / 9);
    e[5] = focal;
    e[10] = -(far + near) / (far - near);
    e[11] = -1;
    e[14] = -2 * far * near / (far - near);
    return projection * Matrix4x4::TRS(place, Quaternion::Euler(pitch, yaw, 0), {1, 1, -1}).inverse();
}

}
