#pragma once

#include "platform/engine/scene/behaviour.h"

#include <deque>
#include <map>

namespace qx::Vesper::UI {

/// Idle scene objects by tag, first in, first out.
class REFLECT GameObjectPool final : public Engine::Behaviour {
public:
    /// None when there is none; those destroyed while they waited are skipped.
    Ref<Engine::SceneObject> GetFromPool(const std::string& tag);
    void ReturnToPool(const Ref<Engine::SceneObject>& go, const std::string& tag) { queues[tag].push_back(go); }
    /// Destroys them all.
    void Clear();

private:
    std::map<std::string, std::deque<Ref<Engine::SceneObject>>> queues;
};

}
