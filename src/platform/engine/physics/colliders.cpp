/*
 * Enters colliders into the collision world while they are enabled, and describes each one's
 * current fields, unscaled, as a ColliderShape that can be compared with an earlier one.
 */
#include "platform/engine/physics/colliders.h"

#include "platform/engine/physics/collision_world.h"
#include "platform/engine/render/mesh_renderer.h"

namespace qx::Engine {

Bounds Collider::bounds() const {
    return CollisionWorld::BoundsOf(*this);
}

void Collider::OnEnable() {
    CollisionWorld::Join(*this);
}

void Collider::OnDisable() {
    CollisionWorld::Leave(*this);
}

ColliderShape BoxCollider::Shape() const {
    return {.kind = ColliderShape::Kind::Box, .center = center, .size = size};
}

ColliderShape SphereCollider::Shape() const {
    return {.kind = ColliderShape::Kind::Sphere, .center = center, .size = {radius, 0, 0}};
}

ColliderShape CapsuleCollider::Shape() const {
    return {
        .kind = ColliderShape::Kind::Capsule, .center = center, .size = {radius, height, 0}, .direction = direction};
}

ColliderShape MeshCollider::Shape() const {
    if (!sharedMesh)
        return {.kind = ColliderShape::Kind::Mesh};
    // The version makes the description differ after a change to the mesh, although the pointer
    // stays the same. The pointer is borrowed; sharedMesh keeps the mesh alive.
    return {.kind = ColliderShape::Kind::Mesh, .mesh = sharedMesh.Get(), .meshVersion = sharedMesh->Version()};
}

// A mesh that is already set wins.
void MeshCollider::Awake() {
    if (!sharedMesh)
        if (const Ref<MeshFilter> filter = GetComponent<MeshFilter>())
            sharedMesh = filter->sharedMesh;
}

}
