/*
 * Copies scene objects with their children and components, or single assets. For a hierarchy,
 * CopyStructure first builds all the objects and components and records each original with its
 * copy in `copies`; only then does CopyMembers fill in the values. Copy uses that record to turn
 * references within the hierarchy towards the copies, while references to other engine objects
 * stay shared. Activation comes last, when the copy is complete.
 */
#include "platform/engine/scene/cloner.h"

#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/scene/serialized_members.h"
#include "platform/engine/scene/transform.h"
#include "platform/runtime/threads/threads.h"

namespace qx::Engine {

Ref<EngineObject> Cloner::Instantiate(const Ref<EngineObject>& original, const Ref<Transform>& parent,
                                      const Placement& place) {
    MainThread::Require("Instantiate");
    if (!original)
        throw ArgumentException("The object to instantiate is missing or destroyed.");
    const Ref<Component> component = TryCast<Component>(original);
    // A component stands for its whole scene object: everything is copied, and the caller gets the
    // copy of that component.
    const Ref<SceneObject> source = component ? component->sceneObject() : TryCast<SceneObject>(original);
    if (!component && !source) {
        const Ref<EngineObject> asset = original->CopyAsset();
        asset->name(original->name() + "(Clone)");
        return asset;
    }

    Cloner cloner;
    cloner.CopyHierarchy(source, parent, place)->RefreshActivation();
    if (parent)
        parent->sceneObject()->NotifyComponents(&Component::OnTransformChildrenChanged);
    return Cast<EngineObject>(cloner.copies.at(original.AsObject()));
}

// Uses a fresh Cloner whose record is empty, so every engine object that the asset refers to is
// shared with the copy.
Ref<EngineObject> Cloner::CopyMembersOf(const Ref<EngineObject>& asset) {
    Value copy = asset->GetType()->CreateInstance();
    Cloner().CopyMembers(asset, copy);
    return copy.As<Ref<EngineObject>>();
}

Ref<SceneObject> Cloner::CopyHierarchy(const Ref<SceneObject>& source, const Ref<Transform>& parent,
                                       const Placement& place) {
    const Ref<Transform> sourceTransform = source->transform();
    const Ref<SceneObject> root = New<SceneObject>(source->name() + "(Clone)", SceneObject::AsTemplate());
    try {
        CopyStructure(source, root);
        // Has to follow the whole structure: a component on the root may refer to one on a child,
        // whose copy must be on record by now. Linking to the parent comes later still, so a
        // parent inside the source does not draw the copy into itself.
        for (const Ref<Component>& component : sourceComponents) {
            Value copy = copies.at(component.AsObject());
            CopyMembers(component, copy);
        }
        if (parent) {
            root->transform()->CheckNewParent(*parent);
            root->transform()->Link(parent);
        } else {
            root->MoveToScene(SceneManager::GetActiveScene());
        }
        // Runs once the parent or scene is set, so it works on a transform in its final place in
        // the hierarchy.
        place(*root->transform(), *sourceTransform);
    } catch (const std::exception&) {
        // Removes the half-built copy before the error goes on to the caller.
        root->DestroyNow();
        throw;
    }
    return root;
}

void Cloner::CopyStructure(const Ref<SceneObject>& source, const Ref<SceneObject>& copy) {
    copies[source.AsObject()] = copy;
    copy->objectTag = source->objectTag;
    copy->objectLayer = source->objectLayer;
    copy->isActiveSelf = source->isActiveSelf;

    // All components are constructed and recorded first, then adopted together, in the order of
    // the source.
    std::vector<Ref<Component>> added;
    for (const Ref<Component>& component : std::vector(source->components)) {
        added.push_back(SceneObject::Construct(component->GetType()));
        copies[component.AsObject()] = added.back();
        sourceComponents.push_back(component);
    }
    copy->AdoptAll(added);

    for (const Ref<Transform>& child : std::vector(source->transform()->children)) {
        const Ref<SceneObject> childCopy = New<SceneObject>(child->name(), SceneObject::AsTemplate());
        childCopy->transform()->Link(copy->transform());
        CopyStructure(child->sceneObject(), childCopy);
    }
}

// A member whose value cannot be copied is left as the new instance's construction set it.
void Cloner::CopyMembers(Value source, Value& copy) {
    for (const SerializedMember& member : SerializedMembersOf(source.GetType()))
        if (std::optional<Value> value = Copy(member.Get(source)))
            member.Set(copy, std::move(*value));
}

// The order of the cases matters. Recorded objects are looked up before the test for engine
// objects, which would otherwise share them. Plain objects are not recorded, so two members that
// refer to the same one get separate copies. An empty result means that the type is not
// serialized.
std::optional<Value> Cloner::Copy(const Value& value) {
    const RecursionGuard guard;
    if (value.Kind() == ValueKind::LargeStruct) {
        Value copy = value;
        CopyMembers(value, copy);
        return copy;
    }
    const Object* object = value.AsObject();
    if (const auto known = copies.find(object); known != copies.end())
        return Value(known->second);
    if (!object || value.Is<EngineObject>() || value.Is<Type>())
        return value;
    if (const auto* list = dynamic_cast<const SequenceBase*>(object))
        return CopyList(*list, object->GetType());
    if (const auto* dictionary = dynamic_cast<const DictionaryBase*>(object))
        return CopyDictionary(*dictionary);
    if (!object->GetType()->IsSerialized())
        return std::nullopt;
    Value copy = object->GetType()->CreateInstance();
    CopyMembers(value, copy);
    return copy;
}

Value Cloner::CopyList(const IList& list, const Type* type) {
    const Ref<SequenceBase> copy = NewSequence(type, list.Count());
    // An element that cannot be copied becomes null and is not skipped, so the others keep their
    // indices and the count stays the same.
    for (int i = 0; i < copy->Count(); ++i)
        copy->set_Item(i, Copy(list.get_Item(i)).value_or(nullptr));
    return copy;
}

Value Cloner::CopyDictionary(const DictionaryBase& dictionary) {
    const Ref<IDictionary> copy = dictionary.GetType()->CreateInstance().As<Ref<IDictionary>>();
    Value key;
    Value value;
    for (size_t position = 0; dictionary.NextEntry(position, key, value);)
        copy->set_Item(Copy(key).value_or(key), Copy(value).value_or(nullptr));
    return copy;
}

}
