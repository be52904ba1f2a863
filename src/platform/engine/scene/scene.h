#pragma once

#include "platform/engine/scene/scene_object.h"

namespace qx::Engine {

/// A set of root scene objects that were loaded, and go away, together.
class REFLECT Scene final : public Object {
public:
    HIDDEN explicit Scene(std::string name) : sceneName(std::move(name)) {}

    PROPERTY std::string name() const { return sceneName; }
    PROPERTY bool isLoaded() const { return !isUnloaded; }
    Array<Ref<SceneObject>> GetRootObjects() const { return Array<Ref<SceneObject>>(roots); }
    /// Copy these before a loop that may change the scene.
    HIDDEN const std::vector<Ref<SceneObject>>& Roots() const { return roots; }

private:
    friend class SceneManager;
    friend class SceneObject;
    friend class Transform;

    std::string sceneName;
    std::vector<Ref<SceneObject>> roots;
    bool isUnloaded = false;
};

}
