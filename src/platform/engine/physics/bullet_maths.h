#pragma once

// Only for the sources of this folder: it brings in the collision library's headers, which nothing outside needs.
#include "platform/engine/maths/quaternion.h"

#include <LinearMath/btTransform.h>

namespace qx::Engine {

inline btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}

inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

/// The rotation goes over as the matrix of its axes, which leaves no doubt about conventions.
inline btTransform ToBullet(Vector3 origin, Quaternion rotation) {
    const Vector3 x = rotation * Vector3::right();
    const Vector3 y = rotation * Vector3::up();
    const Vector3 z = rotation * Vector3::forward();
    const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    return btTransform(basis, ToBullet(origin));
}

}
