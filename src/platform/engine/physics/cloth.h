#pragma once

#include "platform/engine/physics/colliders.h"

namespace qx::Engine {

struct ClothBody;

/// Makes the mesh of the SkinnedMeshRenderer, or of the MeshFilter, beside it hang and swing like cloth, on the frames'
/// scaled time, after the late updates. From its first step on, the renderer draws a mesh of the cloth's own; the
/// renderer's mesh stays untouched as the rest shape, posed as the renderer poses it, and is drawn again once the cloth
/// is off. Off, it costs nothing. The stiffnesses are read at the first step after it is switched on, the other
/// settings at every step.
///
/// A vertex is pinned to its rest place when its entry in `coefficients` is 0, or, without `coefficients`, when its
/// colour's alpha is 0; a positive entry is how far it may leave its rest place. Vertices at one place move as one.
class REFLECT WRAPPED Cloth final : public Behaviour {
public:
    /// For each vertex of the renderer's mesh; missing entries leave vertices free.
    Array<float> coefficients;
    /// Besides gravity, in metres per second squared.
    Vector3 externalAcceleration;
    /// Each step the cloth as a whole gets an acceleration drawn anew, up to this much either way on each axis.
    Vector3 randomAcceleration;
    bool useGravity = true;
    /// 0 to 1: how much of their speed the vertices lose.
    float damping = 0;
    /// 0 to 1: how firmly the edges keep their length.
    float stretchingStiffness = 1;
    /// 0 to 1: how firmly the cloth keeps from folding.
    float bendingStiffness = 0;
    /// What pushes the cloth, such as the ball.
    Array<Ref<SphereCollider>> sphereColliders;

    /// The drawn vertices, in the renderer's space: the mesh's own for a MeshFilter, the world's for a skinned mesh.
    PROPERTY Array<Vector3> vertices() const;

    /// Switches on or off over `interpolationTime` scaled seconds: switching off blends what is drawn back into the
    /// rest shape and then stops; switching on starts from the rest shape and blends into the simulated one.
    void SetEnabledFading(bool enabled, float interpolationTime);
    /// Puts the cloth back into its rest shape, standing still.
    void ClearTransformMotion();

    Cloth();
    ~Cloth() override;
    /// Steps every cloth that is on; the frame loop calls it.
    HIDDEN static void StepAll(float deltaTime);

private:
    void OnEnable() override;
    void OnDisable() override;
    void TearDown() override;

    bool Prepare();
    void Step(float deltaTime);
    void Show(float deltaTime);
    void Release();

    std::unique_ptr<ClothBody> body;
    /// What the renderer drew before the cloth took over.
    Ref<Mesh> restMesh;
    Ref<Mesh> drawnMesh;
    /// From 0, the rest shape, to 1, the simulated one, moving towards `fadeTarget` at `fadeRate` a second.
    float blend = 1;
    float fadeTarget = 1;
    float fadeRate = 0;
};

}
