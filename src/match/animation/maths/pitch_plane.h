#pragma once

#include "platform/engine/maths/vector2.h"
#include "platform/engine/maths/vector3.h"

namespace qx {

/// A point of the scene as it stands on the pitch seen from above: its x and z.
inline Engine::Vector2 Ground(Engine::Vector3 point) {
    return {point.x, point.z};
}

/// A point or a direction of the scene brought down to the pitch's level, with no height.
inline Engine::Vector3 Levelled(Engine::Vector3 v) {
    return {v.x, 0, v.z};
}

}
