#pragma once

#include "platform/engine/maths/shapes.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/scene/behaviour.h"

namespace qx::Engine {

/// What a collider asks the collision world to build, in its transform's space before scaling.
struct ColliderShape {
    enum class Kind { None, Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::None;
    Vector3 center;
    /// The box's size; for a sphere and a capsule x is the radius, and for a capsule y its height.
    Vector3 size;
    /// The capsule's axis: 0 for x, 1 for y, 2 for z.
    int direction = 1;
    const Mesh* mesh = nullptr;
    uint32_t meshVersion = 0;

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

/// A shape that ray casts hit. It follows its transform's position, rotation and scale as they are at the time of a
/// query, between frames and at time scale 0 too, and takes part while its scene object is active and it is enabled.
/// Its layer is its scene object's.
class REFLECT WRAPPED Collider : public Behaviour {
public:
    /// Ray casts hit triggers too; the flag is kept for those who tell them apart.
    bool isTrigger = false;

    /// The box along the world's axes that holds the shape now; empty while it takes no part.
    PROPERTY Bounds bounds() const;

    HIDDEN virtual ColliderShape Shape() const = 0;

protected:
    Collider() = default;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Its edges are rounded off by a centimetre at most, and a flat one is a millimetre thick either way.
class REFLECT WRAPPED BoxCollider final : public Collider {
public:
    Vector3 center;
    Vector3 size = Vector3::one();

    HIDDEN ColliderShape Shape() const override;
};

/// The radius grows with the largest of the three scales.
class REFLECT WRAPPED SphereCollider final : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    HIDDEN ColliderShape Shape() const override;
};

/// A cylinder with a half sphere on each end. `height` counts the ends, and is at least twice the radius.
class REFLECT WRAPPED CapsuleCollider final : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2;
    /// The axis that it stands along: 0 for x, 1 for y, 2 for z.
    int direction = 1;

    HIDDEN ColliderShape Shape() const override;
};

/// The triangles of a mesh, which do not move against each other. A ray hits a triangle only from its front, the
/// side from which its corners run clockwise. Changing the mesh's vertices rebuilds the shape at the next query.
class REFLECT WRAPPED MeshCollider final : public Collider {
public:
    Ref<Mesh> sharedMesh;

    HIDDEN ColliderShape Shape() const override;

private:
    /// Takes the mesh of a MeshFilter beside it, as content usually wants.
    void Awake() override;
};

}
