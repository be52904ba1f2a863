/*
 * Offers scripts and components small operations on scene objects: switching, finding, adding,
 * clearing and keeping them. The methods that work on children share ChildrenOf, which accepts a
 * component or a scene object and gives an empty list for anything else.
 */
#include "foundation/helpers/scene_helpers.h"

#include "foundation/connections.h"

namespace qx {

using namespace Engine;

namespace {

std::vector<Ref<SceneObject>> ChildrenOf(const Ref<EngineObject>& holder) {
    const Ref<Component> component = TryCast<Component>(holder);
    const Ref<SceneObject> parent = component ? component->sceneObject() : TryCast<SceneObject>(holder);
    // The children are copied into a list of their own, so callers can destroy them while looping
    // without disturbing the parent's list.
    std::vector<Ref<SceneObject>> children;
    if (parent)
        for (const Ref<Transform>& child : parent->transform()->Children())
            children.push_back(child->sceneObject());
    return children;
}

Ref<EngineObject> DestroyedFor(const Ref<EngineObject>& target) {
    const Ref<Transform> transform = TryCast<Transform>(target);
    // For a transform, the whole scene object is destroyed in its place; any other target is
    // passed on as it is.
    return transform ? Ref<EngineObject>(transform->sceneObject()) : target;
}

}

void VantelGameObjectExtension::FastSetActive(const Ref<SceneObject>& obj, bool isActive) {
    // An object already in the wanted state is left alone, which spares a needless SetActive.
    if (obj && obj->activeSelf() != isActive)
        obj->SetActive(isActive);
}

Ref<Component> ScriptUtilities::AddMissingComponent(const Ref<SceneObject>& obj, const Type* type) {
    if (!obj || !TypeOf<Component>()->IsAssignableFrom(type))
        return nullptr;
    // A component that is already there is returned, so repeated calls do not add a second one.
    const Ref<Component> present = obj->GetComponent(type);
    return present ? present : obj->AddComponent(type);
}

Array<Ref<Component>> ScriptUtilities::GetComponentsInChildrenExplicit(const Ref<EngineObject>& parent,
                                                                       const Type* type, bool includeInactive) {
    // Missing input gives a null array, while a search without matches gives an empty one.
    if (!parent || !type)
        return nullptr;
    const Array<Ref<Component>> found;
    // The search starts at the children, so components on the parent itself are left out.
    for (const Ref<SceneObject>& child : ChildrenOf(parent))
        for (const Ref<Component>& component : child->GetComponentsInChildren(type, includeInactive))
            found.Items().push_back(component);
    return found;
}

void GameUtil::ClearChildren(const Ref<EngineObject>& obj, float t) {
    for (const Ref<SceneObject>& child : ChildrenOf(obj))
        EngineObject::Destroy(child, t);
}

void GameUtil::ClearChildrenImmediate(const Ref<EngineObject>& obj) {
    for (const Ref<SceneObject>& child : ChildrenOf(obj))
        EngineObject::DestroyImmediate(child);
}

void GameUtil::Destroy(const Ref<EngineObject>& obj, float t) {
    EngineObject::Destroy(DestroyedFor(obj), t);
}

void GameUtil::DestroyImmediate(const Ref<EngineObject>& obj) {
    EngineObject::DestroyImmediate(DestroyedFor(obj));
}

void KeepAcrossScenes(const Ref<SceneObject>& obj) {
    EngineObject::DontDestroyOnLoad(obj);
    // The resource manager clears scenes by its own rules, so it has to be told as well; without
    // the connection only the engine's part is done.
    if (const auto& markPermanent = Foundation::TheConnections().markPermanent)
        markPermanent(obj);
}

void DontDestroyMono::Awake() {
    KeepAcrossScenes(sceneObject());
}

}
