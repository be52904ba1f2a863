#pragma once

#include "platform/engine/scene/scene_object.h"

#include <unordered_map>

namespace qx::Engine {

/// Copies scene objects and assets through the registry.
class Cloner {
public:
    /// Adjusts the copy's transform once it is below its parent, before anything wakes.
    using Placement = std::function<void(Transform& copy, const Transform& source)>;

    static Ref<EngineObject> Instantiate(const Ref<EngineObject>& original, const Ref<Transform>& parent,
                                         const Placement& place);
    /// A new instance of the asset's class with its serialized members.
    static Ref<EngineObject> CopyMembersOf(const Ref<EngineObject>& asset);

private:
    Ref<SceneObject> CopyHierarchy(const Ref<SceneObject>& source, const Ref<Transform>& parent,
                                   const Placement& place);
    void CopyStructure(const Ref<SceneObject>& source, const Ref<SceneObject>& copy);
    void CopyMembers(Value source, Value& copy);
    /// None for an object that is neither data nor the engine's: a copy keeps what its constructor made.
    std::optional<Value> Copy(const Value& value);
    Value CopyList(const IList& list, const Type* type);
    Value CopyDictionary(const DictionaryBase& dictionary);

    std::unordered_map<const Object*, Ref<Object>> copies;
    std::vector<Ref<Component>> sourceComponents;
};

}
