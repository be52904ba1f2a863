#pragma once

#include "platform/engine/maths/mathf.h"
#include "platform/engine/physics/colliders.h"

namespace qx::Engine {

/// Where a ray met a collider.
struct REFLECT WRAPPED RaycastHit {
    Vector3 point;
    /// The surface's, facing the ray.
    Vector3 normal;
    /// From the ray's origin.
    float distance = 0;
    Ref<Collider> collider;

    /// The collider's transform; empty once it is destroyed.
    PROPERTY Ref<Transform> transform() const { return collider ? collider->transform() : nullptr; }
};

/// Ray casts against the colliders, by layer mask. They see every transform as it stands at the time of the call. A ray
/// that starts inside a shape does not hit that shape. Main thread only.
class REFLECT WRAPPED Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    /// Every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = -1;

    /// The nearest hit within `maxDistance` on a layer of `layerMask`. A ray without direction hits nothing.
    static bool Raycast(Ray ray, OUT RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, OUT RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(Ray ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
    /// One hit for each collider that the ray meets, the nearest first.
    static Array<RaycastHit> RaycastAll(Ray ray, float maxDistance = Mathf::Infinity,
                                        int layerMask = DefaultRaycastLayers);
};

}
