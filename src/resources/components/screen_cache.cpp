/*
 * Parks a screen by disabling chosen kinds of components below its scene object and wakes it by
 * restoring them. Parking records each state in two parallel lists, which waking reads by hash
 * code.
 */
#include "resources/components/screen_cache.h"

#include "app/components/lua_behaviour_forwarders.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/events/event_system.h"
#include "platform/engine/canvas/events/graphic_raycaster.h"
#include "platform/engine/canvas/surface/canvas.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/video/video_player.h"

namespace qx {

using namespace Engine;

void QrvGameObjectCache::SetEnabled(bool enabled) {
    const Ref<SceneObject> obj = sceneObject();
    if (!enabled) {
        // Both lists are emptied together, since an index found in one is used in the other.
        keys = {};
        values = {};
    }
    for (const Type* kind : {TypeOf<Animator>(), TypeOf<UI::EventSystem>(), TypeOf<UI::GraphicRaycaster>(),
                             TypeOf<LuaBehaviourBase>(), TypeOf<LuaBehaviour>(), TypeOf<Camera>(), TypeOf<Canvas>()})
        if (obj)
            SetItemsEnabled(obj->GetComponentsInChildren(kind, true), enabled);
    if (obj)
        for (const Ref<VideoPlayer>& player : obj->GetComponentsInChildren<VideoPlayer>(true))
            player->playbackSpeed *= enabled ? 1000 : 0.001f;
}

void QrvGameObjectCache::SetItemsEnabled(const Array<Ref<Component>>& components, bool enabled) {
    if (!components)
        return;
    for (const Ref<Component>& component : components) {
        const Ref<Behaviour> behaviour = Cast<Behaviour>(component);
        // If two kinds match one component, it is recorded twice, the second time as off. IndexOf
        // finds the first record, which holds the real state.
        const int recorded = keys.IndexOf(behaviour->GetHashCode());
        if (!enabled) {
            keys.Add(behaviour->GetHashCode());
            values.Add(behaviour->enabled());
            behaviour->enabled(false);
        } else if (recorded < 0 || values[recorded]) {
            behaviour->enabled(true);
        }
    }
}

}
