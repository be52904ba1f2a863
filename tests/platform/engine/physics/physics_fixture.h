#pragma once

#include "platform/engine/scene/scene.h"
#include "platform/engine/scene/scene_manager.h"
#include "support/testing.h"

namespace qx::Engine {

/// Leaves the active scene as empty as it found it, so that no collider of one test stands in another's way.
class EmptyScene : public ::testing::Test {
protected:
    void TearDown() override {
        for (const Ref<SceneObject>& root : SceneManager::GetActiveScene()->GetRootObjects())
            EngineObject::DestroyImmediate(root);
    }
};

}
