#pragma once

#include "platform/engine/scene/behaviour.h"

// An absent or destroyed argument means that there is nothing to do.
namespace qx {

class REFLECT WRAPPED VantelGameObjectExtension {
public:
    /// Shows or hides the object, unless its own flag is right already.
    EXTENSION static void FastSetActive(const Ref<Engine::SceneObject>& obj, bool isActive);
};

class REFLECT ScriptUtilities {
public:
    /// The component of that type, added if there is none; none when the type is no component.
    static Ref<Engine::Component> AddMissingComponent(const Ref<Engine::SceneObject>& obj, const Type* type);
    /// The components below the parent (a scene object or any component of it), without its own.
    static Array<Ref<Engine::Component>> GetComponentsInChildrenExplicit(const Ref<Engine::EngineObject>& parent,
                                                                         const Type* type,
                                                                         bool includeInactive = false);

    template <class T>
    static Ref<T> AddMissingComponent(const Ref<Engine::SceneObject>& obj) {
        return Cast<T>(AddMissingComponent(obj, TypeOf<T>()));
    }
    template <class T>
    static std::vector<Ref<T>> GetComponentsInChildrenExplicit(const Ref<Engine::EngineObject>& parent,
                                                               bool includeInactive = false) {
        std::vector<Ref<T>> found;
        for (const auto& component : GetComponentsInChildrenExplicit(parent, TypeOf<T>(), includeInactive))
            found.push_back(Cast<T>(component));
        return found;
    }
};

class REFLECT WRAPPED GameUtil {
public:
    /// Destroy the children of a scene object, or of a component's.
    static void ClearChildren(const Ref<Engine::EngineObject>& obj, float t = 0);
    static void ClearChildrenImmediate(const Ref<Engine::EngineObject>& obj);
    /// A transform stands for its scene object; anything else is destroyed itself.
    static void Destroy(const Ref<Engine::EngineObject>& obj, float t = 0);
    static void DestroyImmediate(const Ref<Engine::EngineObject>& obj);
};

/// Keeps the object across scene loads, and when the resource manager clears the scene.
void KeepAcrossScenes(const Ref<Engine::SceneObject>& obj);

/// Keeps its scene object across scene loads.
class REFLECT DontDestroyMono final : public Engine::Behaviour {
private:
    void Awake() override;
};

}
