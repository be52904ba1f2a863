/*
 * Keeps local position, rotation and scale, and derives the world matrix and rotation from them
 * when they are read. A change marks both as stale from the transform down; a later read
 * recomputes what is stale, asking the parents first. A pose that an animator still owes is
 * written before values are used, so reads see it and later writes are not overwritten by it.
 */
#include "platform/engine/scene/transform.h"

#include "platform/runtime/threads/threads.h"

namespace qx::Engine {

namespace {

// While this is null, a due mark is cleared without anything being written.
void (*pendingPoseWriter)(const Transform&) = nullptr;

}

void Transform::WritesPendingPoses(void (*writer)(const Transform&)) {
    pendingPoseWriter = writer;
}

void Transform::WriteDuePose() const {
    if (pendingPoseWriter)
        pendingPoseWriter(*this);
    // The pose clears the marks before it writes; one that no animator above claims any more goes here.
    isPoseDue = false;
}

void Transform::localPosition(Vector3 value) {
    WritePendingPose();
    // Comes before the assignment, so that a call from the wrong thread raises with the value
    // unchanged.
    InvalidateWorld();
    ownPosition = value;
}

void Transform::localRotation(Quaternion value) {
    WritePendingPose();
    InvalidateWorld();
    ownRotation = value.normalized();
}

void Transform::localScale(Vector3 value) {
    WritePendingPose();
    InvalidateWorld();
    ownScale = value;
}

Vector3 Transform::position() const {
    return TransformPoint(Vector3::zero());
}

void Transform::position(Vector3 value) {
    MainThread::Require("A transform");
    // Brings the point into the parent's space. Below an unrotated parent at x = 10 with scale 2,
    // a world x of 14 becomes a local x of 2.
    localPosition(parentTransform ? parentTransform->WorldMatrix().inverse().MultiplyPoint3x4(value) : value);
}

Quaternion Transform::rotation() const {
    MainThread::Require("A transform");
    return WorldRotation();
}

Quaternion Transform::WorldRotation() const {
    WritePendingPose();
    // Has its own mark apart from the matrix, so reading one of the two leaves the other stale.
    if (isRotationStale) {
        worldRotation = parentTransform ? parentTransform->WorldRotation() * ownRotation : ownRotation;
        isRotationStale = false;
    }
    return worldRotation;
}

void Transform::rotation(Quaternion value) {
    MainThread::Require("A transform");
    localRotation(parentTransform ? Quaternion::Inverse(parentTransform->WorldRotation()) * value : value);
}

Vector3 Transform::lossyScale() const {
    WritePendingPose();
    return parent() ? Vector3::Scale(parent()->lossyScale(), ownScale) : ownScale;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    MainThread::Require("A transform");
    return WorldMatrix();
}

const Matrix4x4& Transform::WorldMatrix() const {
    WritePendingPose();
    if (isWorldStale) {
        // Uses the virtual getter, since a derived class may work out its local position from
        // something else.
        const Matrix4x4 local = Matrix4x4::TRS(localPosition(), ownRotation, ownScale);
        worldMatrix = parentTransform ? parentTransform->WorldMatrix() * local : local;
        isWorldStale = false;
    }
    return worldMatrix;
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    position(point + turn * (position() - point));
    rotation(turn * rotation());
}

void Transform::LookAt(Vector3 point, Vector3 worldUp) {
    // A point at the transform's own position gives no direction, so the rotation then stays.
    if (point != position())
        rotation(Quaternion::LookRotation(point - position(), worldUp));
}

void Transform::InvalidateWorld() const {
    MainThread::Require("A transform");
    MarkWorldStale();
}

void Transform::MarkWorldStale() const {
    // Below a transform whose matrix and rotation are both stale, everything is stale already.
    const bool wasMatrixStale = std::exchange(isWorldStale, true);
    const bool wasRotationStale = std::exchange(isRotationStale, true);
    // One stale mark is not enough to stop: with only the matrix stale, a child may still hold a
    // fresh rotation that has to be marked.
    if (wasMatrixStale && wasRotationStale)
        return;
    // The versions count only the step from fresh to stale, so three moves with no read of the
    // matrix between them raise them once.
    if (!wasMatrixStale) {
        ++worldVersion;
        ++placesVersion;
    }
    for (const Ref<Transform>& child : children)
        child->MarkWorldStale();
}

void Transform::NotifyDimensionsChanged() const {
    sceneObject()->NotifyComponents(&Component::OnRectTransformDimensionsChange);
}

}
