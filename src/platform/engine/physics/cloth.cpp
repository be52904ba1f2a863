/*
 * Simulates meshes as cloth with Bullet soft bodies, each in a private world whose kinematic
 * spheres push it. StepAll runs in the frame loop's physics phase and calls Step on the cloths
 * that are on. Step lets Prepare build a missing body, refreshes pins, rest places, forces and
 * pushers, advances the world in pieces and ends in Show, which writes the drawn mesh. The
 * simulation works on nodes, which are welded vertices in world space, so vertices reach it
 * through nodeOfVertex. Release drops what Prepare made and gives the renderer its mesh back.
 */
#include "platform/engine/physics/cloth.h"

#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/physics/bullet_maths.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/skinned_mesh_renderer.h"
#include "platform/runtime/console.h"
#include "platform/runtime/threads/kept.h"

#include <BulletSoftBody/btSoftBodyHelpers.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include <map>
#include <random>

namespace qx::Engine {

namespace {

constexpr float Gravity = 9.81f;
/// Steps are cut into pieces of at most this, and a frame into no more than `MostSubsteps` of them.
constexpr float LongestSubstep = 1.0f / 60;
constexpr int MostSubsteps = 8;
/// How near the cloth's vertices may come to what pushes it.
constexpr float Margin = 0.01f;
/// The cell of the distance fields that the pushing spheres are tested with; finer than the ball.
constexpr float FieldCell = 0.02f;

std::vector<Weak<Cloth>>& ClothsOn() {
    return Kept<std::vector<Weak<Cloth>>>();
}

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// No acceleration goes beyond this on an axis: more would only carry the vertices out of the numbers.
constexpr float StrongestAcceleration = 1e4f;

/// A setting that is no number counts as none, rather than spreading through the simulation.
Vector3 Finite(Vector3 v) {
    // One bad axis drops the whole vector: (NaN, 5, 0) becomes zero, while (50000, 1, 0) is only
    // cut to (10000, 1, 0).
    if (!IsFinite(v))
        return {};
    const auto limit = [](float a) { return std::clamp(a, -StrongestAcceleration, StrongestAcceleration); };
    return {limit(v.x), limit(v.y), limit(v.z)};
}

// Takes magnitudes, so a mirrored scale of (-2, 1, 0.5) counts as 2, not 1.
float Largest(Vector3 v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

}

/// A sphere collider as the soft body sees it: a body that moves as it is told.
struct Pusher {
    Weak<SphereCollider> collider;
    std::unique_ptr<btSphereShape> shape;
    // Declared after the shape it points to, so that it is destroyed first.
    std::unique_ptr<btRigidBody> body;
    Vector3 from;
    Vector3 to;
};

/// The simulation of one cloth, in the world's space, in a world of its own with only its own pushers.
struct ClothBody {
    // The order of these members matters: the dispatcher points to the configuration and the world
    // to all four before it, so each must be made before, and destroyed after, what uses it.
    btSoftBodyRigidBodyCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btSoftRigidDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::unique_ptr<btSoftBody> soft;
    std::vector<Pusher> pushers;
    /// The node of each vertex of the rest mesh.
    std::vector<int> nodeOfVertex;
    /// For each node: how far it may leave its rest place; 0 pins it.
    std::vector<float> reach;
    // By node, not by vertex, in world space; Step overwrites it with the current pose before
    // simulating.
    std::vector<Vector3> rest;
    std::minstd_rand random{20240611};

    ClothBody() = default;
    ClothBody(const ClothBody&) = delete;
    ClothBody& operator=(const ClothBody&) = delete;
    ~ClothBody() {
        // The world keeps bare pointers, and the pushers and the soft body, being later members,
        // are destroyed before it, so they must be taken out first.
        for (Pusher& pusher : pushers)
            world.removeRigidBody(pusher.body.get());
        if (soft)
            world.removeSoftBody(soft.get());
    }

    /// Nodes past the last that a triangle names are left out of the soft body, and stay at rest.
    int NodeCount() const { return soft->m_nodes.size(); }
    Vector3 Node(int node) const { return FromBullet(soft->m_nodes[node].m_x); }
};

namespace {

// Whichever renderer stands beside the cloth. The skinned one wins when both are found; with
// neither, Current gives null and Draw does nothing.
struct RendererMesh {
    Ref<SkinnedMeshRenderer> skinned;
    Ref<MeshFilter> filter;

    Ref<Mesh> Current() const { return skinned ? skinned->sharedMesh() : filter ? filter->sharedMesh : nullptr; }
    void Draw(const Ref<Mesh>& mesh) const {
        if (skinned)
            skinned->sharedMesh(mesh);
        else if (filter)
            filter->sharedMesh = mesh;
    }
};

RendererMesh FindRenderer(const Component& cloth) {
    return {cloth.GetComponent<SkinnedMeshRenderer>(), cloth.GetComponent<MeshFilter>()};
}

/// The rest shape in the world: posed by the bones for a skinned mesh, placed by the transform otherwise.
std::vector<Vector3> RestInWorld(const RendererMesh& renderer, const Ref<Mesh>& mesh, const Transform& transform) {
    if (renderer.skinned) {
        const Ref<SkinnedMeshRenderer> posing = renderer.skinned;
        const Ref<Mesh> shown = posing->sharedMesh();
        // The renderer holds the cloth's own mesh once Prepare is done, so the rest mesh is put in
        // just for the bake, and the shown one goes back after it.
        posing->sharedMesh(mesh);
        const auto posed = New<Mesh>();
        posing->BakeMesh(posed);
        posing->sharedMesh(shown);
        return posed->vertices().Items();
    }
    std::vector<Vector3> points = mesh->vertices().Items();
    const Matrix4x4& matrix = transform.localToWorldMatrix();
    for (Vector3& point : points)
        point = matrix.MultiplyPoint3x4(point);
    return points;
}

/// Vertices at one place become one node, so that seams do not tear.
std::vector<int> Weld(const std::vector<Vector3>& vertices, std::vector<Vector3>& nodes) {
    // Keys are exact positions, so even a tiny gap keeps two vertices apart. Positions A, B, B, C
    // give the nodes A, B, C and the result 0, 1, 1, 2.
    std::map<std::tuple<float, float, float>, int> places;
    std::vector<int> nodeOfVertex;
    nodeOfVertex.reserve(vertices.size());
    for (const Vector3& vertex : vertices) {
        const auto [place, isNew] = places.try_emplace({vertex.x, vertex.y, vertex.z}, static_cast<int>(nodes.size()));
        if (isNew)
            nodes.push_back(vertex);
        nodeOfVertex.push_back(place->second);
    }
    return nodeOfVertex;
}

// The strictest vertex decides for its node: welded vertices with 0.2 and 0 pin it. Once
// `coefficients` has entries, colours no longer count, even for vertices past its end.
std::vector<float> Reach(const Cloth& cloth, const Mesh& mesh, const std::vector<int>& nodeOfVertex, int nodes) {
    std::vector<float> reach(nodes, Mathf::Infinity);
    const Array<float>& coefficients = cloth.coefficients;
    const Array<Color32> colours = mesh.colors32();
    for (size_t vertex = 0; vertex < nodeOfVertex.size(); ++vertex) {
        float limit = Mathf::Infinity;
        if (coefficients != nullptr && coefficients.Count() > 0) {
            // Negative entries pin like 0, and so does NaN, because the comparison inside std::max
            // fails and leaves 0.
            if (vertex < static_cast<size_t>(coefficients.Count()))
                limit = std::max(0.0f, coefficients[static_cast<int>(vertex)]);
        } else if (vertex < static_cast<size_t>(colours.Count()) && colours[static_cast<int>(vertex)].a == 0)
            limit = 0;
        float& node = reach[nodeOfVertex[vertex]];
        node = std::min(node, limit);
    }
    return reach;
}

void Configure(btSoftBody& soft, const Cloth& cloth) {
    soft.m_materials[0]->m_kLST =
        std::isfinite(cloth.stretchingStiffness) ? Mathf::Clamp01(cloth.stretchingStiffness) : 1;
    // Bending links join nodes two edges apart. They are created only here, so a later change of
    // the setting does not reach this body.
    if (cloth.bendingStiffness > 0 && std::isfinite(cloth.bendingStiffness)) {
        btSoftBody::Material* bending = soft.appendMaterial();
        bending->m_kLST = Mathf::Clamp01(cloth.bendingStiffness);
        soft.generateBendingConstraints(2, bending);
    }
    soft.m_cfg.kCHR = 1;
    soft.m_cfg.kKHR = 1;
    soft.m_cfg.piterations = 4;
    // Only contacts with rigid bodies, through distance fields, are switched on; the cloth does
    // not collide with itself.
    soft.m_cfg.collisions = btSoftBody::fCollision::SDF_RS;
    // Lasts only for a body without links; otherwise Prepare replaces it with a margin taken from
    // the edges.
    soft.getCollisionShape()->setMargin(Margin);
    // A cloth at rest must stay awake, as its rest places, forces and pushers may change at the
    // next step.
    soft.setActivationState(DISABLE_DEACTIVATION);
}

/// Pinned nodes weigh nothing, so that nothing moves them.
void FollowCoefficients(ClothBody& body, std::vector<float> reach) {
    // Only a change between pinned and not pinned touches the mass. A fresh body starts with
    // infinite reach, so its first step pins nodes here.
    for (int node = 0; node < body.NodeCount(); ++node)
        if ((reach[node] == 0) != (body.reach[node] == 0))
            body.soft->setMass(node, reach[node] == 0 ? 0 : 1);
    body.reach = std::move(reach);
}

btTransform At(Vector3 point) {
    return ToBullet(point, Quaternion::identity());
}

/// Brings the pushers in line with the cloth's list: new ones start where they stand, without speed.
void FollowPushers(ClothBody& body, const Array<Ref<SphereCollider>>& colliders) {
    std::vector<Pusher> kept;
    for (const Ref<SphereCollider>& collider :
         colliders == nullptr ? std::vector<Ref<SphereCollider>>() : colliders.Items()) {
        if (!collider || !collider->isActiveAndEnabled())
            continue;
        const Ref<Transform> transform = collider->transform();
        const Vector3 center = transform->TransformPoint(collider->center);
        // Radius 0.1 under scale (1, 3, 2) gives 0.3; the lower bound keeps a zero scale from
        // making an empty sphere.
        const float radius = std::max(1e-4f, collider->radius * Largest(transform->lossyScale()));
        if (!IsFinite(center) || !std::isfinite(radius))
            continue;
        auto found = std::ranges::find_if(body.pushers, [&](const Pusher& p) { return p.collider.Lock() == collider; });
        if (found != body.pushers.end() && found->shape->getRadius() == radius) {
            found->to = center;
            // Moved out of the old list, so that what remains there at the end is what the cloth
            // must drop.
            kept.push_back(std::move(*found));
            body.pushers.erase(found);
            continue;
        }
        Pusher pusher{Weak<SphereCollider>(collider), std::make_unique<btSphereShape>(radius), nullptr, center, center};
        if (found != body.pushers.end()) {
            // A changed radius takes a new shape and body, but the motion goes on from where the
            // old one ended.
            pusher.from = found->to;
            body.world.removeRigidBody(found->body.get());
            body.pushers.erase(found);
        }
        pusher.body = std::make_unique<btRigidBody>(0, nullptr, pusher.shape.get());
        pusher.body->setCollisionFlags(pusher.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        pusher.body->setActivationState(DISABLE_DEACTIVATION);
        pusher.body->setWorldTransform(At(pusher.from));
        // Bullet derives a kinematic body's speed from the difference between these two
        // transforms, so unequal ones would give the first step a false speed.
        pusher.body->setInterpolationWorldTransform(At(pusher.from));
        body.world.addRigidBody(pusher.body.get());
        kept.push_back(std::move(pusher));
    }
    for (Pusher& gone : body.pushers)
        body.world.removeRigidBody(gone.body.get());
    body.pushers = std::move(kept);
}

/// Pinned nodes sit at their rest places; limited ones stay within reach of them.
void HoldNodes(ClothBody& body, bool pinnedOnly) {
    for (int node = 0; node < body.NodeCount(); ++node) {
        btSoftBody::Node& n = body.soft->m_nodes[node];
        const float reach = body.reach[node];
        if (reach == 0) {
            // The previous position is set too, so that the move to the rest place does not count
            // as motion.
            n.m_x = n.m_q = ToBullet(body.rest[node]);
            n.m_v.setZero();
        } else if (!pinnedOnly && std::isfinite(reach)) {
            const Vector3 away = FromBullet(n.m_x) - body.rest[node];
            if (away.magnitude() > reach) {
                const Vector3 out = away.normalized();
                n.m_x = ToBullet(body.rest[node] + out * reach);
                // Only the outward part of the speed goes. With reach 0.1, a node 0.3 away and
                // moving outwards at 2 lands at 0.1 with no outward speed; one already coming back
                // keeps its speed.
                n.m_v -= ToBullet(out) * std::max(0.0f, static_cast<float>(n.m_v.dot(ToBullet(out))));
            }
        }
    }
}

}

// Defined here, where ClothBody is complete, since the unique_ptr in the header needs the full
// type to destroy it.
Cloth::Cloth() = default;
Cloth::~Cloth() = default;

Array<Vector3> Cloth::vertices() const {
    if (drawnMesh)
        return drawnMesh->vertices();
    const RendererMesh renderer = FindRenderer(*this);
    const Ref<Mesh> mesh = renderer.Current();
    if (!mesh)
        return Array<Vector3>(std::vector<Vector3>());
    return renderer.skinned ? Array<Vector3>(RestInWorld(renderer, mesh, *transform())) : mesh->vertices();
}

void Cloth::SetEnabledFading(bool enabled, float interpolationTime) {
    const bool isFading = interpolationTime > 0;
    if (enabled) {
        const bool wasOff = !this->enabled();
        this->enabled(true);
        // Must follow enabled(true), since OnEnable sets blend to 1. A cloth still fading out
        // keeps its blend: from 0.4 over 2 seconds the rate is 0.5, and 1 is reached after 1.2
        // seconds.
        if (wasOff && isFading)
            blend = 0;
        fadeTarget = 1;
        fadeRate = isFading ? 1 / interpolationTime : 0;
        if (!isFading)
            blend = 1;
        return;
    }
    if (!this->enabled())
        return;
    // An inactive cloth gets no steps, so a fade would not move on; it is switched off at once.
    if (!isFading || !isActiveAndEnabled()) {
        this->enabled(false);
        return;
    }
    fadeTarget = 0;
    fadeRate = 1 / interpolationTime;
}

void Cloth::ClearTransformMotion() {
    if (!body)
        return;
    for (int node = 0; node < body->NodeCount(); ++node) {
        body->soft->m_nodes[node].m_x = body->soft->m_nodes[node].m_q = ToBullet(body->rest[node]);
        body->soft->m_nodes[node].m_v.setZero();
    }
    Show(0);
}

void Cloth::StepAll(float deltaTime) {
    std::vector<Weak<Cloth>>& cloths = ClothsOn();
    std::erase_if(cloths, [](const Weak<Cloth>& cloth) { return !cloth.Lock(); });
    // Runs over a copy, as a finished fade disables the cloth inside Step, and OnDisable then
    // erases it from the list.
    for (const Weak<Cloth>& entry : std::vector<Weak<Cloth>>(cloths))
        if (const Ref<Cloth> cloth = entry.Lock(); cloth && cloth->isActiveAndEnabled())
            Guarded("a cloth", [&] { cloth->Step(deltaTime); });
}

void Cloth::OnEnable() {
    // A static is initialised once, so the first cloth switched on adds StepAll to the loop and
    // later ones do not add it again.
    [[maybe_unused]] static const bool isInLoop =
        (FrameLoop::Add(FrameLoop::Phase::Physics, "cloth", [] { StepAll(Time::deltaTime()); }), true);
    blend = fadeTarget = 1;
    fadeRate = 0;
    ClothsOn().emplace_back(this);
}

void Cloth::OnDisable() {
    std::erase_if(ClothsOn(), [this](const Weak<Cloth>& cloth) { return cloth.Lock() == this; });
    Release();
}

void Cloth::TearDown() {
    // Comes before the base class's part, because Release still looks up the renderer beside the
    // cloth.
    Release();
    Behaviour::TearDown();
}

// Without a mesh, vertices or a single valid triangle this gives false, and the next step tries
// again.
bool Cloth::Prepare() {
    if (body)
        return true;
    const RendererMesh renderer = FindRenderer(*this);
    const Ref<Mesh> mesh = renderer.Current();
    if (!mesh || mesh->vertexCount() == 0)
        return false;
    restMesh = mesh;
    auto made = std::make_unique<ClothBody>();
    std::vector<Vector3> nodes;
    made->nodeOfVertex = Weld(RestInWorld(renderer, mesh, *transform()), nodes);
    std::vector<int> corners;
    const Array<int> triangles = mesh->triangles();
    for (int i = 0; i + 2 < triangles.Count(); i += 3) {
        if (std::ranges::any_of(std::array{triangles[i], triangles[i + 1], triangles[i + 2]},
                                [&](int vertex) { return vertex < 0 || vertex >= mesh->vertexCount(); }))
            continue;
        for (int corner = 0; corner < 3; ++corner)
            corners.push_back(made->nodeOfVertex[triangles[i + corner]]);
    }
    if (corners.empty())
        return false;
    std::vector<btScalar> points;
    for (const Vector3& node : nodes)
        points.insert(points.end(), {node.x, node.y, node.z});
    // The soft body keeps a pointer to this info, through which the gravity set in Step reaches
    // it.
    btSoftBodyWorldInfo& info = made->world.getWorldInfo();
    info.m_sparsesdf.setDefaultVoxelsz(FieldCell);
    info.m_sparsesdf.Reset();
    made->soft.reset(btSoftBodyHelpers::CreateFromTriMesh(info, points.data(), corners.data(),
                                                          static_cast<int>(corners.size() / 3), false));
    made->rest = nodes;
    made->reach.assign(nodes.size(), Mathf::Infinity);
    Configure(*made->soft, *this);
    // Each node is as thick as half the mesh's mean edge, so that a ball smaller than the holes of a net cannot slip
    // through between its nodes.
    double edges = 0;
    for (int link = 0; link < made->soft->m_links.size(); ++link)
        edges += made->soft->m_links[link].m_rl;
    // A mean edge of 0.1 gives 0.05; the result stays between 0.01 and 0.25.
    if (made->soft->m_links.size() > 0)
        made->soft->getCollisionShape()->setMargin(
            std::clamp(static_cast<float>(edges / made->soft->m_links.size()) * 0.5f, 0.01f, 0.25f));
    made->world.addSoftBody(made->soft.get());
    body = std::move(made);

    drawnMesh = Clone(mesh);
    drawnMesh->name(mesh->name() + " (Cloth)");
    // The vertices written by Show are already posed; with weights and bind poses left, a skinned
    // renderer would pose them again.
    drawnMesh->boneWeights(nullptr);
    drawnMesh->bindposes(nullptr);
    renderer.Draw(drawnMesh);
    Show(0);
    return true;
}

void Cloth::Step(float deltaTime) {
    // Prepare comes first, so at time scale 0 a cloth is still built and drawn, though it does not
    // move.
    if (!Prepare() || deltaTime <= 0)
        return;
    const RendererMesh renderer = FindRenderer(*this);
    FollowCoefficients(*body, Reach(*this, *restMesh, body->nodeOfVertex, static_cast<int>(body->rest.size())));
    const std::vector<Vector3> rest = RestInWorld(renderer, restMesh, *transform());
    // A pose with a bad number skips the step before it can reach the nodes; the shape drawn last
    // stays.
    if (!std::ranges::all_of(rest, IsFinite))
        return;
    for (size_t vertex = 0; vertex < rest.size() && vertex < body->nodeOfVertex.size(); ++vertex)
        body->rest[body->nodeOfVertex[vertex]] = rest[vertex];

    std::uniform_real_distribution<float> spread(-1, 1);
    const Vector3 random = Finite(randomAcceleration);
    // One draw per axis serves the whole cloth: a setting of 4 gives something between -4 and 4.
    const Vector3 gust(random.x * spread(body->random), random.y * spread(body->random),
                       random.z * spread(body->random));
    const Vector3 acceleration =
        (useGravity ? Vector3(0, -Gravity, 0) : Vector3()) + Finite(externalAcceleration) + gust;
    body->world.getWorldInfo().m_gravity = ToBullet(acceleration);
    body->world.setGravity(ToBullet(acceleration));
    body->soft->m_cfg.kDP = std::isfinite(damping) ? std::clamp(damping, 0.0f, 1.0f) : 0;

    FollowPushers(*body, sphereColliders);
    // 0.04 s makes 3 pieces of about 0.013 s. Past 8/60 s the pieces grow longer instead of more
    // numerous: 0.2 s makes 8 of 0.025 s.
    const int substeps = std::clamp(static_cast<int>(std::ceil(deltaTime / LongestSubstep)), 1, MostSubsteps);
    for (int substep = 1; substep <= substeps; ++substep) {
        // With 3 pieces a ball covers 1/3, 2/3 and then all of its way, so that a fast one meets
        // the cloth in between instead of jumping over it.
        const float share = static_cast<float>(substep) / substeps;
        for (Pusher& pusher : body->pushers)
            pusher.body->setWorldTransform(At(Vector3::Lerp(pusher.from, pusher.to, share)));
        // Pinned nodes take their new places before the piece, so that the links pull the rest
        // along within it; the limits come after it, when the solver may have carried nodes too
        // far.
        HoldNodes(*body, true);
        // With 0 as the most substeps, Bullet advances by exactly the time given, not by fixed
        // steps of its own.
        body->world.stepSimulation(deltaTime / substeps, 0);
        HoldNodes(*body, false);
    }
    for (Pusher& pusher : body->pushers)
        pusher.from = pusher.to;
    // One node that is no longer finite puts the whole cloth back to rest, since the links would
    // spread it.
    for (int node = 0; node < body->NodeCount(); ++node)
        if (!IsFinite(body->Node(node))) {
            ClearTransformMotion();
            break;
        }
    Show(deltaTime);
}

// Prepare and ClearTransformMotion pass 0, which leaves blend where it is.
void Cloth::Show(float deltaTime) {
    if (fadeRate > 0) {
        blend = blend < fadeTarget ? std::min(fadeTarget, blend + fadeRate * deltaTime)
                                   : std::max(fadeTarget, blend - fadeRate * deltaTime);
        if (blend == fadeTarget)
            fadeRate = 0;
        // Disabling leads through OnDisable to Release, which drops the body and the drawn mesh,
        // so nothing below may run afterwards.
        if (blend == 0 && fadeTarget == 0) {
            enabled(false);
            return;
        }
    }
    const RendererMesh renderer = FindRenderer(*this);
    std::vector<Vector3> shown;
    shown.reserve(body->nodeOfVertex.size());
    const Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    for (const int node : body->nodeOfVertex) {
        // Nodes outside the soft body have only a rest place. At blend 0.25, a node hanging 0.2
        // below its rest place is drawn 0.05 below it.
        const Vector3 place =
            node < body->NodeCount() ? Vector3::Lerp(body->rest[node], body->Node(node), blend) : body->rest[node];
        shown.push_back(renderer.skinned ? place : toLocal.MultiplyPoint3x4(place));
    }
    drawnMesh->vertices(Array<Vector3>(std::move(shown)));
    drawnMesh->RecalculateNormals();
}

void Cloth::Release() {
    if (drawnMesh && sceneObject()) {
        const RendererMesh renderer = FindRenderer(*this);
        // The rest mesh goes back only while the renderer still draws the cloth's own; a mesh set
        // by other code in the meantime stays.
        if (renderer.Current() == drawnMesh)
            renderer.Draw(restMesh);
    }
    drawnMesh = nullptr;
    restMesh = nullptr;
    body.reset();
    blend = fadeTarget = 1;
    fadeRate = 0;
}

}
