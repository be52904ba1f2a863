#pragma once

#include "platform/engine/scene/engine_object.h"

namespace qx::Engine {

class Component;
class Scene;

/// A named node of a scene, with a transform and further components. A destroyed one keeps answering for its name,
/// tag, layer and own flag; anything that needs its components raises.
class REFLECT WRAPPED SceneObject final : public EngineObject {
public:
    /// A new, active root of the active scene.
    SceneObject();
    explicit SceneObject(std::string name);

    /// The root of an object template: it belongs to no scene and nothing on or below it wakes, but its clones do.
    /// It lives until it is destroyed.
    struct AsTemplate {};
    HIDDEN SceneObject(std::string name, AsTemplate);

    PROPERTY Ref<Transform> transform() const;
    PROPERTY Ref<SceneObject> sceneObject() { return this; }
    /// Empty for a template.
    PROPERTY Ref<Scene> scene() const;
    PROPERTY std::string tag() const { return objectTag; }
    void tag(std::string value) { objectTag = std::move(value); }
    /// 0 to 31; see LayerMask.
    PROPERTY int layer() const { return objectLayer; }
    void layer(int value);

    PROPERTY bool activeSelf() const { return isActiveSelf; }
    /// Active itself, like all above it, and in a scene.
    PROPERTY bool activeInHierarchy() const { return isActiveInHierarchy; }
    /// Components wake and are enabled, or are disabled, inside this call: parents first.
    void SetActive(bool value);
    HIDDEN bool IsTemplate() const;

    /// The first active scene object of that name; "A/B" names a child, and "/A" a root. Empty when there is none.
    static Ref<SceneObject> Find(std::string_view name);
    static Ref<SceneObject> FindWithTag(std::string_view tag);
    static Array<Ref<SceneObject>> FindAllWithTag(std::string_view tag);

    /// On an active scene object the component wakes inside this call. A class derived from Transform takes the
    /// place of the plain transform. Raises for a type that is no component or cannot be constructed.
    Ref<Component> AddComponent(const Type* type);

    // Searches take a class or an interface. They go in the order in which components were added; through children
    // depth first, and through parents upwards, in both cases starting with this scene object.
    Ref<Component> GetComponent(const Type* type) const;
    /// By the simple or the full name of the class or one of its bases.
    Ref<Component> GetComponent(std::string_view typeName) const;
    Ref<Component> GetComponentInChildren(const Type* type, bool includeInactive = false) const;
    Ref<Component> GetComponentInParent(const Type* type, bool includeInactive = false) const;
    Array<Ref<Component>> GetComponents(const Type* type) const;
    Array<Ref<Component>> GetComponentsInChildren(const Type* type, bool includeInactive = false) const;
    Array<Ref<Component>> GetComponentsInParent(const Type* type, bool includeInactive = false) const;

    /// Calls the method of that name, public or not, on every component here that has one which takes the argument
    /// or nothing. Errors are reported. False when none has it.
    bool SendMessage(std::string_view methodName, const Value& argument = nullptr);
    /// The same for a message that may carry any one of `candidates`: each component's method of that name gets the
    /// first of them that it takes, or else nothing.
    HIDDEN bool SendMessageChoosing(std::string_view methodName, std::span<const Value> candidates);

    template <class T>
    Ref<T> AddComponent() {
        const Ref<T> component = New<T>();
        Attach(component);
        return component;
    }
    /// The component of that class, added if there is none.
    template <class T>
    Ref<T> EnsureComponent() {
        const Ref<T> present = GetComponent<T>();
        return present ? present : AddComponent<T>();
    }
    template <class T>
    Ref<T> GetComponent() const {
        return First<T>(Reach::Self, true);
    }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        return First<T>(Reach::Children, includeInactive);
    }
    template <class T>
    Ref<T> GetComponentInParent(bool includeInactive = false) const {
        return First<T>(Reach::Parents, includeInactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return All<T>(Reach::Self, true);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return All<T>(Reach::Children, includeInactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInParent(bool includeInactive = false) const {
        return All<T>(Reach::Parents, includeInactive);
    }

    /// The components themselves, the transform first, for loops that call nothing which could change them.
    HIDDEN const std::vector<Ref<Component>>& Components() const { return components; }

private:
    friend class Cloner;
    friend class Component;
    friend class EngineObject;
    friend class SceneManager;
    friend class SceneReader;
    friend class Transform;

    enum class Reach { Self, Children, Parents };
    /// Returns true to end the search.
    using Visitor = std::function<bool(Object&)>;
    bool Search(Reach reach, bool includeInactive, const Visitor& visit) const;
    Ref<Component> FirstOfType(const Type* type, Reach reach, bool includeInactive) const;
    Array<Ref<Component>> AllOfType(const Type* type, Reach reach, bool includeInactive) const;

    template <class T>
    Ref<T> First(Reach reach, bool includeInactive) const {
        Ref<T> found;
        Search(reach, includeInactive, [&](Object& candidate) { return bool(found = dynamic_cast<T*>(&candidate)); });
        return found;
    }
    template <class T>
    std::vector<Ref<T>> All(Reach reach, bool includeInactive) const {
        std::vector<Ref<T>> found;
        Search(reach, includeInactive, [&](Object& candidate) {
            if (T* match = dynamic_cast<T*>(&candidate))
                found.emplace_back(match);
            return false;
        });
        return found;
    }

    void RequireAlive() const;
    static Ref<Component> Construct(const Type* type);
    /// Makes the component this scene object's, and calls nothing on it.
    void Adopt(const Ref<Component>& component);
    /// Adopts components, and then lets each add what it needs.
    void AdoptAll(const std::vector<Ref<Component>>& added);
    void Attach(const Ref<Component>& component);
    void ReplaceTransform(const Ref<Transform>& replacement);
    /// Sends a notice to the components, if the scene object is active.
    void NotifyComponents(void (Component::*hook)()) const;

    /// Recomputes the hierarchy flags from here down, and then has the components follow.
    void RefreshActivation();
    void MarkActivation(bool isParentActive, std::vector<Ref<Component>>& affected);
    static void FollowActivation(const std::vector<Ref<Component>>& affected);
    void MoveToScene(const Ref<Scene>& destination);

    void TearDown() override;
    bool IsInPlay() const override { return isActiveInHierarchy; }

    std::vector<Ref<Component>> components;
    Ref<Transform> ownTransform;
    /// Set on the roots of scenes only.
    Ref<Scene> rootScene;
    std::string objectTag = "Untagged";
    int objectLayer = 0;
    bool isActiveSelf = true;
    bool isActiveInHierarchy = false;
};

}
