#pragma once

#include "platform/engine/physics/physics.h"

namespace qx::Engine {

/// The one collision world behind the ray casts. Colliders join it when they are enabled on an active scene object and
/// leave it when that ends. Their shapes and places are brought up to date only when a query comes, and only for
/// those whose transform or shape changed since the last one.
class CollisionWorld {
public:
    static void Join(Collider& collider);
    static void Leave(const Collider& collider);

    /// Hits ordered by distance; with `nearestOnly` at most one.
    static std::vector<RaycastHit> Cast(const Ray& ray, float maxDistance, int layerMask, bool nearestOnly);
    static Bounds BoundsOf(const Collider& collider);
};

}
