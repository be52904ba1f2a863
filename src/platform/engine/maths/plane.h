#pragma once

#include "platform/engine/maths/shapes.h"

#include <cmath>

namespace qx::Engine {

/// The points p with Dot(normal, p) + distance = 0.
struct REFLECT WRAPPED Plane {
    Vector3 normal;
    float distance = 0;

    constexpr Plane() = default;
    /// Through the point, facing the normal, which is normalised.
    Plane(Vector3 inNormal, Vector3 inPoint)
        : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}

    /// Where the ray meets the plane, as a distance along it: true when that lies in front of the origin. A ray
    /// parallel to the plane gives 0 and false; one that meets it behind its origin gives that negative distance
    /// and false.
    bool Raycast(Ray ray, OUT float& enter) const {
        const float along = Vector3::Dot(ray.direction(), normal);
        const float from = -Vector3::Dot(ray.origin, normal) - distance;
        if (std::abs(along) < 1e-6f) {
            enter = 0;
            return false;
        }
        enter = from / along;
        return enter > 0;
    }
};

}
