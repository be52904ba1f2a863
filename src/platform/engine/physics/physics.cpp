/*
 * Thin fronts for CollisionWorld::Cast: the Raycast overloads ask for the nearest hit alone and
 * turn an empty result into false, while RaycastAll asks for every collider's hit.
 */
#include "platform/engine/physics/physics.h"

#include "platform/engine/physics/collision_world.h"

namespace qx::Engine {

bool Physics::Raycast(Ray ray, RaycastHit& hitInfo, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits = CollisionWorld::Cast(ray, maxDistance, layerMask, true);
    // On a miss `hitInfo` keeps what the caller had in it.
    if (hits.empty())
        return false;
    hitInfo = std::move(hits.front());
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance, int layerMask) {
    return Raycast(Ray(origin, direction), hitInfo, maxDistance, layerMask);
}

bool Physics::Raycast(Ray ray, float maxDistance, int layerMask) {
    return !CollisionWorld::Cast(ray, maxDistance, layerMask, true).empty();
}

Array<RaycastHit> Physics::RaycastAll(Ray ray, float maxDistance, int layerMask) {
    return Array<RaycastHit>(CollisionWorld::Cast(ray, maxDistance, layerMask, false));
}

}
