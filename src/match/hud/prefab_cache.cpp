#include "match/hud/prefab_cache.h"

namespace qx {

using namespace Engine;

Ref<SceneObject> PrefabPool::GetObject() {
    // An object destroyed with its parent while it was out of the pool is dropped, not handed out again.
    while (!pool.empty()) {
        const Ref<SceneObject> object = pool.front();
        pool.pop_front();
        if (object)
            return object;
    }
    return prefab ? Cast<SceneObject>(EngineObject::Instantiate(prefab)) : nullptr;
}

void PrefabPool::ReturnObject(const Ref<SceneObject>& obj) {
    if (obj)
        pool.push_back(obj);
}

}
