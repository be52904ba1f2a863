#pragma once

#include "platform/engine/scene/behaviour.h"

namespace qx {

/// A placeholder that makes an instance of a template its child, when it starts or when it is asked to.
class REFLECT DynamicLoadPrefab final : public Engine::Behaviour {
public:
    Ref<Engine::SceneObject> Source;
    /// The template's asset path, for when there is no Source.
    std::string Path;

    PROPERTY Ref<Engine::SceneObject> Child() const { return _Child ? _Child : nullptr; }
    /// Makes the child, unless there is one. Its script's "OnDynamicLoad" gets the placeholder's script instance.
    void ApplySource();

private:
    void Start() override { ApplySource(); }

    SERIALIZED Ref<Engine::SceneObject> _Child;
};

/// Marks for the tools that edit content.
class REFLECT DynamicLoadPrefabCanvas final : public Engine::Behaviour {};
class REFLECT DynamicLoadPrefabChild final : public Engine::Behaviour {};

/// When it starts, destroys the scene object of ToBeDestroyed, or else its own.
class REFLECT DestroySelfGameObject final : public Engine::Behaviour {
public:
    Ref<Engine::EngineObject> ToBeDestroyed;

private:
    void Start() override;
};

}
