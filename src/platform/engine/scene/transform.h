#pragma once

#include "platform/engine/maths/matrix4x4.h"
#include "platform/engine/scene/component.h"

namespace qx::Engine {

/// A scene object's place: its parent and children, and its position, rotation and scale.
class REFLECT WRAPPED Transform : public Component, public IEnumerable {
public:
    /// No hierarchy is deeper, so that walking one by recursion is safe.
    static constexpr int MaxDepth = 200;

    PROPERTY SERIALIZED virtual Vector3 localPosition() const {
        WritePendingPose();
        return ownPosition;
    }
    virtual void localPosition(Vector3 value);
    PROPERTY SERIALIZED Quaternion localRotation() const {
        WritePendingPose();
        return ownRotation;
    }
    void localRotation(Quaternion value);
    PROPERTY SERIALIZED Vector3 localScale() const {
        WritePendingPose();
        return ownScale;
    }
    void localScale(Vector3 value);
    PROPERTY Vector3 localEulerAngles() const { return localRotation().eulerAngles(); }
    void localEulerAngles(Vector3 value) { localRotation(Quaternion::Euler(value)); }

    PROPERTY Vector3 position() const;
    void position(Vector3 value);
    PROPERTY Quaternion rotation() const;
    void rotation(Quaternion value);
    PROPERTY Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void eulerAngles(Vector3 value) { rotation(Quaternion::Euler(value)); }
    /// The product of the scales from the root down.
    PROPERTY Vector3 lossyScale() const;
    PROPERTY Vector3 right() const { return rotation() * Vector3::right(); }
    PROPERTY Vector3 up() const { return rotation() * Vector3::up(); }
    PROPERTY Vector3 forward() const { return rotation() * Vector3::forward(); }
    void forward(Vector3 value) { rotation(Quaternion::LookRotation(value, Vector3::up())); }
    PROPERTY const Matrix4x4& localToWorldMatrix() const;
    PROPERTY Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Vector3 TransformPoint(Vector3 point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(Vector3 point) const { return worldToLocalMatrix().MultiplyPoint3x4(point); }
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const { return Quaternion::Inverse(rotation()) * direction; }
    /// Moves along, and turns about, the transform's own axes.
    void Translate(Vector3 distance) { position(position() + TransformDirection(distance)); }
    void Rotate(Vector3 degrees) { localRotation(localRotation() * Quaternion::Euler(degrees)); }
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 point, Vector3 worldUp = Vector3::up());
    void LookAt(const Ref<Transform>& target) { LookAt(target->position()); }

    /// Setting it keeps the world position.
    PROPERTY Ref<Transform> parent() const;
    void parent(const Ref<Transform>& value) { SetParent(value); }
    /// Makes this the last child of `newParent`, or a root. Raises when that is this transform or lies below it.
    void SetParent(const Ref<Transform>& newParent, bool worldPositionStays = true);
    PROPERTY Ref<Transform> root();
    PROPERTY int childCount() const { return static_cast<int>(children.size()); }
    Ref<Transform> GetChild(int index) const;
    /// A child, active or not, by a path of names joined with "/"; empty when there is none.
    Ref<Transform> Find(std::string_view path);
    /// True for the transform itself too.
    bool IsChildOf(const Ref<Transform>& ancestor) const;
    int GetSiblingIndex() const;
    /// An index outside the siblings means the last place.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    /// Over the children as they are now.
    Ref<IEnumerator> GetEnumerator() override;

    /// Copy these before a loop that may change the hierarchy.
    HIDDEN const std::vector<Ref<Transform>>& Children() const { return children; }
    /// Changes whenever the world matrix may have, given that it was read since the last change.
    HIDDEN uint32_t WorldVersion() const { return worldVersion; }
    /// Changes whenever any transform gets another parent or sibling place, or any scene object another component,
    /// layer or active state.
    HIDDEN static uint64_t HierarchyVersion();
    /// Changes whenever any transform's world version does, one is marked as waiting for its pose, the hierarchy
    /// changes or an object is destroyed: while it stands, so does whatever was found of where the transforms are
    /// and of which are there. Main thread only.
    HIDDEN static uint64_t PlacesVersion() { return placesVersion; }
    /// For the destruction of an object, once it is destroyed.
    HIDDEN static void NoteDestruction() { ++placesVersion; }

    /// An animator that has moved on without writing its pose marks the transforms below it: the first use of one of
    /// them, to read or to write, has `writer` write that pose first. Set once, by the animators.
    HIDDEN static void WritesPendingPoses(void (*writer)(const Transform&));
    HIDDEN void MarkPoseDue(bool isDue) const {
        isPoseDue = isDue;
        placesVersion += isDue ? 1 : 0;
    }
    HIDDEN bool IsPoseDue() const { return isPoseDue; }

protected:
    /// For a derived class whose local position follows from something else.
    void InvalidateWorld() const;
    /// Runs after the parent changed or its transform was replaced, on inactive scene objects too.
    virtual void OnReparented() {}
    void NotifyDimensionsChanged() const;

private:
    friend class Cloner;
    friend class Component;
    friend class SceneObject;

    static void NoteHierarchyChange();
    /// Raises unless this is the transform of a scene object that is not destroyed.
    Ref<SceneObject> LivingOwner() const;
    void CheckNewParent(const Transform& newParent) const;
    int Height() const;
    /// Changes the links only; notices and activation are the caller's.
    void Link(const Ref<Transform>& newParent);
    void NotifyParentChanged();
    void TakeOver(Transform& old);
    void WritePendingPose() const {
        if (isPoseDue) [[unlikely]]
            WriteDuePose();
    }
    void WriteDuePose() const;
    // As `rotation`, `localToWorldMatrix` and `InvalidateWorld`, for the walk up or down the tree that they start:
    // their entry has checked the thread once for all of it.
    Quaternion WorldRotation() const;
    const Matrix4x4& WorldMatrix() const;
    void MarkWorldStale() const;

    Vector3 ownPosition;
    Quaternion ownRotation = Quaternion::identity();
    Vector3 ownScale = Vector3::one();
    Ref<Transform> parentTransform;
    std::vector<Ref<Transform>> children;
    mutable Matrix4x4 worldMatrix;
    mutable bool isWorldStale = true;
    mutable uint32_t worldVersion = 0;
    /// The rotation in the world, kept as the matrix is: fresh here means fresh all the way up.
    mutable Quaternion worldRotation;
    mutable bool isRotationStale = true;
    mutable bool isPoseDue = false;
    /// Set while its scene object is torn down: the children that go with it leave its list all at once, after.
    bool isReleasingChildren = false;

    static inline uint64_t placesVersion = 0;
};

}
