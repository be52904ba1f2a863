/*
 * Hands out kept objects by tag, oldest first.
 */
#include "ui/toolkit/lists/flowing/game_object_pool.h"

namespace qx::Vesper::UI {

using Engine::SceneObject;

Ref<SceneObject> GameObjectPool::GetFromPool(const std::string& tag) {
    Ref<SceneObject> found;
    // The pop follows each look, so the object found leaves the queue too.
    for (std::deque<Ref<SceneObject>>& queue = queues[tag]; !found && !queue.empty(); queue.pop_front())
        found = queue.front();
    return found ? found : nullptr;
}

void GameObjectPool::Clear() {
    // The pool is emptied before anything is destroyed.
    for (const auto& [tag, queue] : std::exchange(queues, {}))
        for (const Ref<SceneObject>& object : queue)
            Destroy(object);
}

}
