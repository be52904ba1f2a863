/*
 * Shrinks particle effects on screens narrower in proportion than the design, starting from the
 * scales noted in Awake.
 */
#include "ui/toolkit/screen/ui_particle_scale.h"

#include "platform/engine/render/particle_system.h"
#include "platform/engine/render/screen.h"

namespace qx {

using namespace Engine;

void UIParticleScale::Awake() {
    // Inactive effects are included, so that one shown later has the right size too.
    for (const Ref<ParticleSystem>& effect : GetComponentsInChildren<ParticleSystem>(true))
        scaleDatas.push_back({effect->transform(), effect->transform()->localScale()});
}

void UIParticleScale::Start() {
    if (currCanvasScaler) {
        designWidth = currCanvasScaler->referenceResolution.x;
        designHeight = currCanvasScaler->referenceResolution.y;
    }
    const float designAspect = designWidth / designHeight;
    const float screenAspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    // A design of 1920 by 1080 on a screen of 1024 by 768 gives 0.75; wider screens leave the
    // scale alone.
    const float factor = designAspect > screenAspect ? screenAspect / designAspect : 1;
    for (const ScaleData& data : scaleDatas)
        if (const Ref<Transform> effect = data.transform.Lock())
            effect->localScale(data.beginScale * factor);
}

}
