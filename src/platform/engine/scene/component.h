#pragma once

#include "platform/engine/scene/scene_object.h"

namespace qx::Engine {

/// Something attached to a scene object. Components are made by SceneObject::AddComponent, a content file or
/// cloning; one constructed in any other way belongs to nothing and raises when asked for its surroundings.
class REFLECT WRAPPED Component : public EngineObject {
public:
    /// Still answers for a frame after the component is destroyed.
    PROPERTY Ref<SceneObject> sceneObject() const { return owner; }
    /// Whether `sceneObject()` would test true, without taking a reference on the way.
    HIDDEN bool HasSceneObject() const { return static_cast<bool>(owner); }
    PROPERTY Ref<Transform> transform() const;
    /// The scene object's name and tag.
    PROPERTY std::string name() const override;
    void name(std::string value) override;
    PROPERTY std::string tag() const { return owner->tag(); }
    void tag(std::string value) { owner->tag(std::move(value)); }

    // These ask the scene object.
    Ref<Component> GetComponent(const Type* type) const { return owner->GetComponent(type); }
    Ref<Component> GetComponent(std::string_view typeName) const { return owner->GetComponent(typeName); }
    Ref<Component> GetComponentInChildren(const Type* type, bool includeInactive = false) const;
    Ref<Component> GetComponentInParent(const Type* type, bool includeInactive = false) const;
    Array<Ref<Component>> GetComponents(const Type* type) const;
    Array<Ref<Component>> GetComponentsInChildren(const Type* type, bool includeInactive = false) const;
    Array<Ref<Component>> GetComponentsInParent(const Type* type, bool includeInactive = false) const;

    template <class T>
    Ref<T> GetComponent() const {
        return owner->GetComponent<T>();
    }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        return owner->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    Ref<T> GetComponentInParent(bool includeInactive = false) const {
        return owner->GetComponentInParent<T>(includeInactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return owner->GetComponents<T>();
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return owner->GetComponentsInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInParent(bool includeInactive = false) const {
        return owner->GetComponentsInParent<T>(includeInactive);
    }

protected:
    Component() = default;

    /// Runs when the component joins its scene object, active or not, before its members are loaded or copied.
    /// The place to add what it cannot do without, through SceneObject::EnsureComponent.
    virtual void OnAttached() {}

    // Notices that reach the components of active scene objects.
    /// The scene object, or one above it, got another parent.
    virtual void OnTransformParentChanged() {}
    /// A direct child came, went, or changed its place among its siblings.
    virtual void OnTransformChildrenChanged() {}
    /// The scene object's rectangle changed its size.
    virtual void OnRectTransformDimensionsChange() {}

    /// Calls one of the hooks; an error in it is reported under this component's name.
    void Notify(void (Component::*hook)());
    void Report(const std::exception& error) const;
    /// Brings the component in step after its scene object was activated or hidden.
    virtual void FollowActivation() {}

    void TearDown() override;
    bool IsInPlay() const override;

private:
    friend class Cloner;
    friend class SceneObject;
    friend class Transform;

    Ref<SceneObject> owner;
};

}
