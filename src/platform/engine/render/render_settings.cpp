/*
 * Holds the skybox material in `Kept<Sky>`, which the getter and the setter both go through.
 */
#include "platform/engine/render/render_settings.h"

#include "platform/runtime/threads/kept.h"

namespace qx::Engine {

namespace {

struct Sky {
    Ref<Material> material;
};

}

Ref<Material> RenderSettings::skybox() {
    return Kept<Sky>().material;
}

void RenderSettings::skybox(const Ref<Material>& value) {
    Kept<Sky>().material = value;
}

}
