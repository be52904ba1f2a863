/*
 * Fills a placeholder with a clone of its template and introduces their scripts to each other; a
 * second component destroys a chosen scene object on start.
 */
#include "resources/components/dynamic_load_prefab.h"

#include "app/components/lua_behaviour.h"
#include "resources/res_manager.h"

namespace qx {

using namespace Engine;

void DynamicLoadPrefab::ApplySource() {
    if (_Child)
        return;
    const Ref<SceneObject> source = Source ? Source : ResManager::LoadRes<SceneObject>(Path);
    const Ref<SceneObject> child = source ? Clone(source) : nullptr;
    if (!child)
        return;
    child->transform()->SetParent(transform(), false);
    child->name(source->name());
    // Set before the script call, so a callback that asks for ApplySource again stops at the guard
    // above.
    _Child = child;

    const Ref<LuaBehaviour> own = GetComponent<LuaBehaviour>();
    if (const Ref<LuaBehaviour> childs = child->GetComponent<LuaBehaviour>(); own && childs)
        childs->CallLuaFunc("OnDynamicLoad", {own->lua()});
}

void DestroySelfGameObject::Start() {
    const Ref<Component> component = ToBeDestroyed ? TryCast<Component>(ToBeDestroyed) : this;
    // Something that is not a component is taken as the scene object itself.
    Destroy(component ? component->sceneObject() : TryCast<SceneObject>(ToBeDestroyed));
}

}
