#include "match/hud/prefab_cache.h"

namespace qx {

Ref<Engine::SceneObject> PrefabPool::GetObject() {
    // A returned object that was destroyed meanwhile is dropped rather than handed out.
    while (!pool.empty()) {
        const Ref<Engine::SceneObject> object = pool.front();
        pool.pop_front();
        if (object)
            return object;
    }
    return prefab ? TryCast<Engine::SceneObject>(Engine::EngineObject::Instantiate(prefab)) : nullptr;
}

void PrefabPool::ReturnObject(const Ref<Engine::SceneObject>& obj) {
    if (obj)
        pool.push_back(obj);
}

}
