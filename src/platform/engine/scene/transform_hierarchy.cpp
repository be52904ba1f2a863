/*
 * Maintains the tree of transforms: parents, sibling order, lookup by path and the notices that
 * follow a change. `SetParent` checks the request, changes the links through `Link`, restores the
 * world placement if asked, and only then refreshes activation and notifies components. `TakeOver`
 * moves the links to a replacement transform without going through `Link`. Both ways, parent and
 * child have to be updated together, as each refers to the other.
 */
#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/scene/transform.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/threads/threads.h"

namespace qx::Engine {

namespace {

// Atomic because `HierarchyVersion` may be read without a thread check. Relaxed order suffices for
// a mere change counter, which publishes no other data.
constinit std::atomic<uint64_t> hierarchyVersion = 0;

template <class T>
int PlaceIn(const std::vector<Ref<T>>& siblings, const T* member) {
    // Gives the size of the list when the member is not in it.
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), member) - siblings.begin());
}

template <class T>
void MoveWithin(std::vector<Ref<T>>& siblings, int from, int to) {
    const Ref<T> moved = siblings.at(from);
    siblings.erase(siblings.begin() + from);
    // `to` counts in the list without the moved member. In A, B, C, moving A to 1 gives B, A, C;
    // moving it to 2, now the size of the shortened list, puts it at the end, as does a negative
    // index.
    siblings.insert(to >= 0 && to < std::ssize(siblings) ? siblings.begin() + to : siblings.end(), moved);
}

Vector3 DividedScale(Vector3 scale, Vector3 divisor) {
    // A zero divisor leaves the scale as it is: 6 over 3 gives 2, but 6 over 0 stays 6 and does
    // not become infinite.
    const auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
    return {divide(scale.x, divisor.x), divide(scale.y, divisor.y), divide(scale.z, divisor.z)};
}

}

Ref<Transform> Transform::parent() const {
    MainThread::Require("A transform");
    return parentTransform;
}

void Transform::SetParent(const Ref<Transform>& newParent, bool worldPositionStays) {
    const Ref<SceneObject> object = LivingOwner();
    const Ref<Transform> oldParent = parentTransform;
    const Ref<Transform> target = newParent ? newParent : nullptr;
    // Setting the same parent again keeps the sibling place and sends no notices.
    if (target == oldParent || object->IsBeingDestroyed())
        return;
    if (target)
        CheckNewParent(*target);

    // Read before `Link`, since afterwards these would be worked out from the new parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    // Only roots carry a scene, so a transform that gets a parent gives its scene up, and one that
    // becomes a root takes the scene it was in. That has to be looked up while the old parent is
    // still linked.
    object->MoveToScene(target ? nullptr : object->scene());
    Link(target);
    if (worldPositionStays) {
        localScale(target ? DividedScale(worldScale, target->lossyScale()) : worldScale);
        rotation(worldRotation);
        position(worldPosition);
    }

    // Needs the new links, and precedes the notices because these reach active scene objects only.
    object->RefreshActivation();
    NotifyParentChanged();
    for (const Ref<Transform>& changed : {oldParent, target})
        if (changed)
            changed->sceneObject()->NotifyComponents(&Component::OnTransformChildrenChanged);
}

Ref<Transform> Transform::root() {
    return parent() ? parent()->root() : this;
}

Ref<Transform> Transform::GetChild(int index) const {
    MainThread::Require("A transform");
    if (index < 0 || index >= childCount())
        ThrowIndexOutOfRange(index, children.size());
    return children[index];
}

Ref<Transform> Transform::Find(std::string_view path) {
    MainThread::Require("A transform");
    Ref<Transform> found = this;
    // Empty steps are dropped, so "A//B" equals "A/B" and an empty path finds this transform
    // itself. Among siblings of one name the first is taken, with no return to the others if the
    // rest of the path fails there.
    for (const std::string& step : Strings::Split(path, "/", Strings::EmptyFields::Drop)) {
        const auto child = std::ranges::find(found->children, step, [](const Ref<Transform>& t) { return t->name(); });
        if (child == found->children.end())
            return nullptr;
        found = *child;
    }
    return found;
}

bool Transform::IsChildOf(const Ref<Transform>& ancestor) const {
    return ancestor == this || (parent() && parent()->IsChildOf(ancestor));
}

int Transform::GetSiblingIndex() const {
    const Ref<SceneObject> object = LivingOwner();
    if (parentTransform)
        return PlaceIn(parentTransform->children, this);
    // A root without a scene, such as that of a template, has no siblings and reports 0.
    return object->rootScene ? PlaceIn(object->rootScene->roots, object.Get()) : 0;
}

void Transform::SetSiblingIndex(int index) {
    const int from = GetSiblingIndex();
    NoteHierarchyChange();
    if (parentTransform) {
        MoveWithin(parentTransform->children, from, index);
        parentTransform->sceneObject()->NotifyComponents(&Component::OnTransformChildrenChanged);
    } else if (const Ref<Scene> scene = sceneObject()->rootScene) {
        MoveWithin(scene->roots, from, index);
    }
}

Ref<IEnumerator> Transform::GetEnumerator() {
    MainThread::Require("A transform");
    // The array holds a copy of the children, so changes to the hierarchy during the loop do not
    // disturb it.
    return Value(Array<Ref<Transform>>(children)).As<Ref<IEnumerable>>()->GetEnumerator();
}

uint64_t Transform::HierarchyVersion() {
    return hierarchyVersion.load(std::memory_order_relaxed);
}

void Transform::NoteHierarchyChange() {
    hierarchyVersion.fetch_add(1, std::memory_order_relaxed);
    ++placesVersion;
}

Ref<SceneObject> Transform::LivingOwner() const {
    if (sceneObject()->transform() != this)
        throw NullReferenceException("The transform has been replaced.");
    return sceneObject();
}

void Transform::CheckNewParent(const Transform& newParent) const {
    if (newParent.LivingOwner()->IsBeingDestroyed())
        throw InvalidOperationException("A scene object that is being destroyed takes no more children.");
    // Adds the levels of the moved subtree to those from the new parent up to its root. A subtree
    // of height 3 put below a child of a root gives 3 + 2 = 5. The same walk finds this transform
    // among the ancestors, which would close a cycle.
    int depth = Height();
    for (const Transform* above = &newParent; above; above = above->parentTransform.Get(), ++depth)
        if (above == this)
            throw InvalidOperationException("A transform cannot be put below itself.");
    if (depth > MaxDepth)
        throw InvalidOperationException("The hierarchy would be too deep.");
}

int Transform::Height() const {
    int below = 0;
    for (const Ref<Transform>& child : children)
        below = std::max(below, child->Height());
    return below + 1;
}

void Transform::Link(const Ref<Transform>& newParent) {
    // Holds a reference of its own, because the parent's list may drop one before the new parent
    // takes it.
    const Ref<Transform> self = this;
    // A parent that is releasing its children clears its list itself, so the child must not erase
    // itself from it.
    if (parentTransform.AsObject() && !parentTransform->isReleasingChildren)
        std::erase(parentTransform->children, self);
    parentTransform = newParent;
    if (newParent)
        newParent->children.push_back(self);
    NoteHierarchyChange();
    InvalidateWorld();
    // Called last, so that a derived class sees the new parent and stale world values.
    OnReparented();
}

void Transform::NotifyParentChanged() {
    if (!IsInPlay())
        return;
    sceneObject()->NotifyComponents(&Component::OnTransformParentChanged);
    // The hooks may change the children, hence the copy.
    for (const Ref<Transform>& child : std::vector(children))
        child->NotifyParentChanged();
}

void Transform::TakeOver(Transform& old) {
    parentTransform = std::exchange(old.parentTransform, nullptr);
    // Takes the very slot of the old transform, so the sibling order stays.
    if (parentTransform)
        parentTransform->children.at(PlaceIn(parentTransform->children, &old)) = this;
    children = std::exchange(old.children, {});
    for (const Ref<Transform>& child : children) {
        child->parentTransform = this;
        // What the children had computed came from the old transform.
        child->InvalidateWorld();
    }
    // Goes through the virtual setter, so that a derived class can turn the position into its own
    // terms.
    localPosition(old.ownPosition);
    ownRotation = old.ownRotation;
    ownScale = old.ownScale;
    // Waits until position, rotation and scale are in place, since a child's hook may read them.
    // The replacement itself gets no such call here.
    for (const Ref<Transform>& child : std::vector(children))
        child->OnReparented();
}

}
