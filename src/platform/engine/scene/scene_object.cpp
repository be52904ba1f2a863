/*
 * Implements lookup, activation, scene membership and destruction of scene objects. Whether an
 * object is active is cached in isActiveInHierarchy and changes in two phases: MarkActivation
 * updates the whole subtree and collects the affected components, then FollowActivation tells
 * them, so that their code sees a finished state. Membership is read from the root of a tree, and
 * an object whose root has no scene is a template.
 */
#include "platform/engine/scene/scene_object.h"

#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/scene/transform.h"
#include "platform/runtime/threads/threads.h"

#include <fmt/format.h>

namespace qx::Engine {

namespace {

/// The first active scene object, depth first through all scenes, for which `pick` gives something.
template <class Pick>
Ref<SceneObject> FindActive(const Pick& pick) {
    MainThread::Require("Find");
    std::vector<SceneObject*> pending;
    for (const Ref<Scene>& scene : SceneManager::AllScenes())
        for (const Ref<SceneObject>& root : scene->Roots())
            pending.push_back(root.Get());
    // The stack is popped from the back, so roots and children are pushed in reverse to be visited
    // in their own order.
    std::ranges::reverse(pending);
    while (!pending.empty()) {
        SceneObject* object = pending.back();
        pending.pop_back();
        // The children are not pushed either, so a whole inactive subtree is passed over.
        if (!object->activeInHierarchy())
            continue;
        if (Ref<SceneObject> picked = pick(*object))
            return picked;
        const std::vector<Ref<Transform>>& children = object->transform()->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.push_back((*child)->sceneObject().Get());
    }
    return nullptr;
}

// Called while the base class argument is built, so a wrong thread is refused before any part of
// the object exists.
std::string OnMainThread(std::string name) {
    MainThread::Require("SceneObject");
    return name;
}

}

SceneObject::SceneObject() : SceneObject("New Scene Object") {}

SceneObject::SceneObject(std::string name) : SceneObject(std::move(name), AsTemplate()) {
    MoveToScene(SceneManager::GetActiveScene());
    // Set directly, because a new object has no children and no component but its transform that
    // would have to follow.
    isActiveInHierarchy = true;
}

// Leaves the object without a scene and inactive; it takes part only once it is moved to a scene
// and activated.
SceneObject::SceneObject(std::string name, AsTemplate)
    : EngineObject(OnMainThread(std::move(name))), ownTransform(New<Transform>()) {
    ownTransform->owner = this;
    components.emplace_back(ownTransform);
}

Ref<Transform> SceneObject::transform() const {
    RequireAlive();
    return ownTransform;
}

Ref<Scene> SceneObject::scene() const {
    return transform()->root()->owner->rootScene;
}

void SceneObject::layer(int value) {
    if (value < 0 || value > 31)
        throw ArgumentOutOfRangeException("A layer is a number from 0 to 31.");
    objectLayer = value;
    Transform::NoteHierarchyChange();
}

void SceneObject::SetActive(bool value) {
    RequireAlive();
    if (std::exchange(isActiveSelf, value) != value)
        RefreshActivation();
}

bool SceneObject::IsTemplate() const {
    return !scene();
}

// For "/Room/Door" the first part is "Room" and the rest "/Door" is looked up below each active
// object of that name. The leading slash restricts the first part to roots. If the rest is missing
// or inactive below one match, the search goes on to the next.
Ref<SceneObject> SceneObject::Find(std::string_view name) {
    const bool isRooted = name.starts_with('/');
    const std::string_view path = name.substr(isRooted);
    const std::string_view first = path.substr(0, path.find('/'));
    return FindActive([&](SceneObject& object) -> Ref<SceneObject> {
        if (object.name() != first || (isRooted && object.ownTransform->parent()))
            return nullptr;
        const Ref<Transform> found = object.ownTransform->Find(path.substr(first.size()));
        return found && found->owner->isActiveInHierarchy ? found->owner : nullptr;
    });
}

Ref<SceneObject> SceneObject::FindWithTag(std::string_view tag) {
    return FindActive([&](SceneObject& object) { return object.objectTag == tag ? &object : nullptr; });
}

Array<Ref<SceneObject>> SceneObject::FindAllWithTag(std::string_view tag) {
    const Array<Ref<SceneObject>> found;
    // Giving nothing for each object keeps the search going through all active ones.
    FindActive([&](SceneObject& object) {
        if (object.objectTag == tag)
            found.Items().emplace_back(&object);
        return nullptr;
    });
    return found;
}

void SceneObject::RequireAlive() const {
    MainThread::Require("A scene object");
    if (IsDestroyed())
        throw NullReferenceException(fmt::format("The scene object \"{}\" has been destroyed.", name()));
}

void SceneObject::RefreshActivation() {
    const Ref<Transform> parent = ownTransform->parentTransform;
    std::vector<Ref<Component>> affected;
    // A root has no parent to ask, so being in a scene stands in for an active parent.
    MarkActivation(parent ? parent->owner->isActiveInHierarchy : static_cast<bool>(rootScene), affected);
    FollowActivation(affected);
}

void SceneObject::FollowActivation(const std::vector<Ref<Component>>& affected) {
    Transform::NoteHierarchyChange();
    for (const Ref<Component>& component : affected)
        if (component)
            component->FollowActivation();
}

// Stops where the result does not change, as what lies below depends on this object only through
// that value. When a parent turns on, a child with isActiveSelf off stays off, and its subtree is
// not visited. No component is called here.
void SceneObject::MarkActivation(bool isParentActive, std::vector<Ref<Component>>& affected) {
    const bool isActive = isParentActive && isActiveSelf && !IsBeingDestroyed();
    if (std::exchange(isActiveInHierarchy, isActive) == isActive)
        return;
    affected.insert(affected.end(), components.begin(), components.end());
    for (const Ref<Transform>& child : ownTransform->children)
        child->owner->MarkActivation(isActive, affected);
}

void SceneObject::MoveToScene(const Ref<Scene>& destination) {
    if (rootScene == destination)
        return;
    // The list of roots may hold the last reference to this object.
    const Ref<SceneObject> self = this;
    if (rootScene) {
        // Most often the newest root, just made and now given a parent.
        std::vector<Ref<SceneObject>>& roots = rootScene->roots;
        // The base of a reverse iterator lies one past the element found, so prev leads back to
        // it. The object must be in the list whenever rootScene is set.
        roots.erase(std::prev(std::find(roots.rbegin(), roots.rend(), self).base()));
    }
    rootScene = destination;
    if (destination)
        destination->roots.push_back(self);
}

// The order matters: components are deactivated before they are destroyed, and the transform goes
// last because the children and the unlinking still need it.
void SceneObject::TearDown() {
    RefreshActivation();
    for (const Ref<Component>& component : std::vector(components))
        if (component != ownTransform)
            component->DestroyNow();
    // Erasing each child from the list as it goes would take time in the square of their number.
    ownTransform->isReleasingChildren = true;
    // Destroying one child may free or move another, so each is checked against a copy of the
    // list.
    for (const Ref<Transform>& child : std::vector(ownTransform->children))
        if (child->parentTransform == ownTransform)
            child->owner->DestroyNow();
    // A child whose own destruction led here goes on with it as a root, so that what it sets free stays in the scene.
    for (const Ref<Transform>& child : std::vector(ownTransform->children))
        if (child->parentTransform == ownTransform) {
            // The scene is asked for while this object is still linked; further down it leaves its
            // parent and its scene.
            child->owner->MoveToScene(scene());
            child->Link(nullptr);
        }
    // Sweeps out the released children in a single pass.
    std::erase_if(ownTransform->children,
                  [&](const Ref<Transform>& child) { return child->parentTransform != ownTransform; });
    ownTransform->isReleasingChildren = false;

    // Remembered for the notification at the end, since unlinking clears it.
    const Ref<Transform> parent = ownTransform->parentTransform;
    ownTransform->Link(nullptr);
    MoveToScene(nullptr);
    ownTransform->DestroyNow();
    if (parent)
        parent->owner->NotifyComponents(&Component::OnTransformChildrenChanged);
}

}
