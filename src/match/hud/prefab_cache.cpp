#include "match/hud/prefab_cache.h"

namespace qx {

Ref<Engine::SceneObject> PrefabPool::GetObject() {
    return nullptr;
}

void PrefabPool::ReturnObject(const Ref<Engine::SceneObject>&) {}

}
