/*
 * Lists lights while they are enabled, in the order of enabling.
 */
#include "platform/engine/render/light.h"

#include "platform/runtime/threads/kept.h"

namespace qx::Engine {

namespace {

struct EnabledLights {
    std::vector<Ref<Light>> all;
};

}

Ref<Light> Light::Sun() {
    // The type is read on each call, so changing it on an enabled light can change the sun.
    for (const Ref<Light>& light : Kept<EnabledLights>().all)
        if (light->type == LightType::Directional)
            return light;
    return nullptr;
}

void Light::OnEnable() {
    Kept<EnabledLights>().all.emplace_back(this);
}

void Light::OnDisable() {
    std::erase(Kept<EnabledLights>().all, Ref(this));
}

}
