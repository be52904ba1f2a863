/*
 * Answers ray casts and bounds queries through one Bullet collision world. Join only lists a body,
 * without a shape or a place; each query first runs RefreshAll, which pulls the transform and
 * shape of every listed collider into its body, and then asks Bullet. A hit finds its way back to
 * the collider through the user pointer, which holds the body's address. Bullet keeps raw pointers
 * to objects and shapes, so a body is taken out of its world before it is destroyed or gets
 * another shape.
 */
#include "platform/engine/physics/collision_world.h"

#include "platform/engine/physics/bullet_maths.h"
#include "platform/runtime/threads/kept.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

namespace qx::Engine {

namespace {

/// Thinner boxes get this half thickness, so that a flat box still has an inside for the ray test.
constexpr float LeastHalfExtent = 1e-3f;
/// Boxes keep their size, but their edges are rounded off by this much at most, which the exact ray test needs.
constexpr float MostBoxRounding = 0.01f;

// Bullet points at `object`, `object` at `shape`, and a mesh shape at `triangles`. Members are
// destroyed in reverse order, so each goes before what it points at. Bodies are held by unique_ptr
// so that their addresses stay put when the list grows.
struct Body {
    Weak<Collider> collider;
    // Only compared as an address, so Leave can find the body without locking the weak reference.
    const Collider* key = nullptr;
    int layer = 0;
    ColliderShape described;
    Vector3 scale;
    // Also only compared. Null makes the next Refresh treat the body as moved.
    const Transform* transformSeen = nullptr;
    uint32_t versionSeen = 0;
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btCollisionShape> shape;
    btCollisionObject object;
    bool isInWorld = false;
};

struct World {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<Body>> bodies;

    World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    // Runs before the members are destroyed, so the bodies go while Bullet's world still stands;
    // that world's own destructor would otherwise visit objects already freed with `bodies`.
    ~World() {
        for (const std::unique_ptr<Body>& body : bodies)
            TakeOut(*body);
    }

    void TakeOut(Body& body) {
        // The flag is cleared as it is read, so a second call does nothing.
        if (std::exchange(body.isInWorld, false))
            world.removeCollisionObject(&body.object);
    }
};

World& TheWorld() {
    std::unique_ptr<World>& world = Kept<std::unique_ptr<World>>();
    if (!world)
        world = std::make_unique<World>();
    return *world;
}

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float Largest(Vector3 v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

float Axis(Vector3 v, int axis) {
    return axis == 0 ? v.x : axis == 2 ? v.z : v.y;
}

// `size.x` is the radius and `size.y` the full height with both caps, while Bullet wants the
// length between the cap centres. Along y with size (0.5, 2) and scale (2, 3, 1), the radius is
// 0.5 * 2 = 1, the height 2 * 3 = 6 and the cylinder 6 - 2 = 4. A height below two radii gives a
// cylinder of 0, a ball.
std::unique_ptr<btCollisionShape> MakeCapsule(const ColliderShape& shape, Vector3 scale) {
    const int axis = std::clamp(shape.direction, 0, 2);
    float across = 0;
    for (int other = 0; other < 3; ++other)
        if (other != axis)
            across = std::max(across, std::abs(Axis(scale, other)));
    const float radius = std::max(0.0f, shape.size.x * across);
    const float height = std::max(2 * radius, shape.size.y * std::abs(Axis(scale, axis)));
    const float cylinder = height - 2 * radius;
    if (axis == 0)
        return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (axis == 2)
        return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

/// Scale goes into the vertices; a mirroring scale turns the triangles round, so that their fronts stay in front.
void MakeMesh(Body& body, const ColliderShape& shape, Vector3 scale) {
    const Ref<Mesh> mesh(const_cast<Mesh*>(shape.mesh));
    const Array<Vector3> vertices = mesh->vertices();
    const Array<int> corners = mesh->triangles();
    // An odd number of negative factors mirrors: (-1, 1, 1) does, (-1, -1, 1) does not.
    const bool isMirrored = scale.x * scale.y * scale.z < 0;
    auto triangles = std::make_unique<btTriangleMesh>();
    const int count = vertices.Count();
    for (int i = 0; i + 2 < corners.Count(); i += 3) {
        const int a = corners[i];
        const int b = corners[i + (isMirrored ? 2 : 1)];
        const int c = corners[i + (isMirrored ? 1 : 2)];
        // A bad triangle is left out by itself and the rest of the mesh still counts.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count || !IsFinite(vertices[a]) ||
            !IsFinite(vertices[b]) || !IsFinite(vertices[c]))
            continue;
        triangles->addTriangle(ToBullet(Vector3::Scale(vertices[a], scale)),
                               ToBullet(Vector3::Scale(vertices[b], scale)),
                               ToBullet(Vector3::Scale(vertices[c], scale)));
    }
    // Without a shape the body stays out of the world, and Refresh tries again at the next query.
    if (triangles->getNumTriangles() == 0)
        return;
    // The shape keeps a pointer to the triangles and no copy. Moving the unique_ptr afterwards
    // leaves their address as it was.
    body.shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    body.triangles = std::move(triangles);
}

// The body must be out of the world by now, because its old shape is freed here. The shape goes
// before the triangles that it points at. `body.shape` stays null for the kind None, for no mesh
// and for a mesh without a usable triangle.
void MakeShape(Body& body, const ColliderShape& shape, Vector3 scale) {
    body.shape.reset();
    body.triangles.reset();
    switch (shape.kind) {
    case ColliderShape::Kind::Box: {
        const Vector3 half = Vector3::Scale(shape.size, scale) / 2;
        const auto extent = [](float value) { return std::max(std::abs(value), LeastHalfExtent); };
        auto box = std::make_unique<btBoxShape>(btVector3(extent(half.x), extent(half.y), extent(half.z)));
        // At most half the thinnest half extent, so that something is left inside the rounding: a
        // box with no depth gets a half extent of 0.001 and a margin of 0.0005.
        box->setMargin(std::min({MostBoxRounding, extent(half.x) / 2, extent(half.y) / 2, extent(half.z) / 2}));
        body.shape = std::move(box);
        break;
    }
    case ColliderShape::Kind::Sphere:
        // A ball stays a ball under uneven scale: radius 0.5 at scale (1, -3, 2) becomes 1.5.
        body.shape = std::make_unique<btSphereShape>(std::max(0.0f, shape.size.x * Largest(scale)));
        break;
    case ColliderShape::Kind::Capsule:
        body.shape = MakeCapsule(shape, scale);
        break;
    case ColliderShape::Kind::Mesh:
        if (shape.mesh)
            MakeMesh(body, shape, scale);
        break;
    case ColliderShape::Kind::None:
        break;
    }
}

/// Brings one body in step with its collider. False when the collider no longer takes part.
bool Refresh(World& world, Body& body) {
    const Ref<Collider> collider = body.collider.Lock();
    if (!collider || !collider->isActiveAndEnabled())
        return false;
    // Read before the early return, since a change of layer shows in neither the transform's
    // version nor the shape.
    body.layer = collider->sceneObject()->layer();
    const Ref<Transform> transform = collider->transform();
    const ColliderShape shape = collider->Shape();
    const bool isMoved = transform.Get() != body.transformSeen || transform->WorldVersion() != body.versionSeen;
    // The last test lets a body through that should have a shape but got none, such as a mesh that
    // had no usable triangles.
    if (!isMoved && shape == body.described && (body.shape || shape.kind == ColliderShape::Kind::None))
        return true;

    const Matrix4x4& matrix = transform->localToWorldMatrix();
    const Vector3 scale = transform->lossyScale();
    // Mesh vertices are relative to the transform itself, while the other shapes sit around
    // `shape.center`.
    const Vector3 origin =
        shape.kind == ColliderShape::Kind::Mesh ? transform->position() : matrix.MultiplyPoint3x4(shape.center);
    // What a script made of no number stays out of the world, where it would spoil the tree of boxes for all.
    if (!IsFinite(origin) || !IsFinite(scale) || !IsFinite(shape.size) || !IsFinite(transform->forward()) ||
        !IsFinite(transform->up())) {
        // The body stays listed, and the cleared `transformSeen` has each later query look again
        // until the numbers are finite.
        world.TakeOut(body);
        body.described = {};
        body.transformSeen = nullptr;
        return true;
    }
    // A mere move skips this and keeps the shape, which spares rebuilding a mesh's tree. After a
    // rebuild the body is out of the world, so it is added afresh below.
    if (shape != body.described || scale != body.scale || (!body.shape && shape.kind != ColliderShape::Kind::None)) {
        world.TakeOut(body);
        MakeShape(body, shape, scale);
        body.described = shape;
        body.scale = scale;
        if (body.shape)
            body.object.setCollisionShape(body.shape.get());
    }
    // Position and rotation only, as the scale is already in the shape.
    body.object.setWorldTransform(ToBullet(origin, transform->rotation()));
    body.transformSeen = transform.Get();
    body.versionSeen = transform->WorldVersion();
    if (!body.shape)
        return true;
    // Bullet's tree does not follow a new transform by itself, so the body's box in it is updated
    // here.
    if (body.isInWorld)
        world.world.updateSingleAabb(&body.object);
    else {
        world.world.addCollisionObject(&body.object);
        body.isInWorld = true;
    }
    return true;
}

// A body dropped here is gone from the list until its collider joins again.
void RefreshAll(World& world) {
    std::erase_if(world.bodies, [&](std::unique_ptr<Body>& body) {
        if (Refresh(world, *body))
            return false;
        world.TakeOut(*body);
        return true;
    });
}

/// Keeps the nearest hit of each collider, or only the nearest of all.
class Hits final : public btCollisionWorld::RayResultCallback {
public:
    struct Found {
        Body* body;
        float fraction;
        btVector3 normal;
    };

    // Triangles hit from behind do not count, and convex shapes get the GJK cast instead of
    // Bullet's faster, approximate default.
    Hits(int layerMask, bool nearestOnly) : layerMask(layerMask), nearestOnly(nearestOnly) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    // Replaces Bullet's own group filter. With mask ~4, layer 2 gives bit 0 and is skipped, while
    // layer 0 gives 1. The layer must lie in 0 to 31 for the shift to be defined.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* body = static_cast<const Body*>(object->getUserPointer());
        return body && ((static_cast<unsigned>(layerMask) >> body->layer) & 1);
    }

    // The returned fraction is where Bullet cuts the ray for further tests. For the nearest hit it
    // shrinks, so a later report is nearer and may replace the last. Otherwise it stays at full
    // length, and a mesh may report several triangles: after 0.6 and then 0.4, its entry holds
    // 0.4.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        auto* body = static_cast<Body*>(result.m_collisionObject->getUserPointer());
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        m_collisionObject = result.m_collisionObject;
        if (nearestOnly) {
            found = {{body, result.m_hitFraction, normal}};
            m_closestHitFraction = result.m_hitFraction;
            return result.m_hitFraction;
        }
        const auto same = std::ranges::find(found, body, &Found::body);
        if (same == found.end())
            found.push_back({body, result.m_hitFraction, normal});
        else if (result.m_hitFraction < same->fraction)
            *same = {body, result.m_hitFraction, normal};
        return m_closestHitFraction;
    }

    std::vector<Found> found;

private:
    int layerMask;
    bool nearestOnly;
};

/// An endless ray ends beyond everything in the world, so that the fractions that Bullet gives keep their precision.
float Reach(World& world, const Ray& ray, float maxDistance) {
    btVector3 low;
    btVector3 high;
    world.broadphase.getBroadphaseAabb(low, high);
    float farthest = 0;
    // The bits of `corner` choose low or high for x, y and z: 5 is high x, low y, high z. No point
    // of a box is farther off than its farthest corner, so the cut loses no hit.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 point(corner & 1 ? high.x() : low.x(), corner & 2 ? high.y() : low.y(),
                            corner & 4 ? high.z() : low.z());
        farthest = std::max(farthest, Vector3::Distance(point, ray.origin));
    }
    // For a box from -1 to 1 on each axis and an origin at (0, 0, -10), the farthest corner is
    // about 11.1 away, so an infinite distance becomes about 12.1, while 5 stays 5.
    return std::min(maxDistance, farthest + 1);
}

}

void CollisionWorld::Join(Collider& collider) {
    World& world = TheWorld();
    // Joining twice keeps the one body, so a collider is not hit twice.
    if (std::ranges::find(world.bodies, &collider, [](const auto& body) { return body->key; }) != world.bodies.end())
        return;
    auto body = std::make_unique<Body>();
    body->collider = Weak<Collider>(&collider);
    body->key = &collider;
    body->object.setUserPointer(body.get());
    world.bodies.push_back(std::move(body));
}

void CollisionWorld::Leave(const Collider& collider) {
    World& world = TheWorld();
    std::erase_if(world.bodies, [&](std::unique_ptr<Body>& body) {
        if (body->key != &collider)
            return false;
        world.TakeOut(*body);
        return true;
    });
}

std::vector<RaycastHit> CollisionWorld::Cast(const Ray& ray, float maxDistance, int layerMask, bool nearestOnly) {
    World& world = TheWorld();
    RefreshAll(world);
    // Reach needs at least one object to measure. The negated comparison also turns away a
    // distance that is not a number.
    if (world.world.getNumCollisionObjects() == 0 || ray.direction().sqrMagnitude() == 0 || !IsFinite(ray.origin) ||
        !(maxDistance > 0))
        return {};
    const float length = Reach(world, ray, maxDistance);
    if (!(length > 0))
        return {};
    Hits hits(layerMask, nearestOnly);
    world.world.rayTest(ToBullet(ray.origin), ToBullet(ray.GetPoint(length)), hits);
    // Bullet reports hits in the order of its tree, not by distance.
    std::ranges::sort(hits.found, {}, &Hits::Found::fraction);
    std::vector<RaycastHit> found;
    found.reserve(hits.found.size());
    for (const Hits::Found& hit : hits.found) {
        // Fractions are of the shortened ray: 0.25 of a length of 12 is a distance of 3.
        const float distance = hit.fraction * length;
        found.push_back(
            {ray.GetPoint(distance), FromBullet(hit.normal).normalized(), distance, hit.body->collider.Lock()});
    }
    return found;
}

// Gives empty bounds for a collider that has not joined or has no body in the world.
Bounds CollisionWorld::BoundsOf(const Collider& collider) {
    World& world = TheWorld();
    RefreshAll(world);
    for (const std::unique_ptr<Body>& body : world.bodies) {
        if (body->key != &collider || !body->isInWorld)
            continue;
        btVector3 low;
        btVector3 high;
        body->object.getCollisionShape()->getAabb(body->object.getWorldTransform(), low, high);
        // From corners to middle and full size: -1 and 3 on an axis give 1 and 4.
        return Bounds((FromBullet(low) + FromBullet(high)) / 2, FromBullet(high) - FromBullet(low));
    }
    return {};
}

}
