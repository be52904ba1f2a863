#pragma once

#include "platform/engine/render/graphics.h"
#include "platform/engine/scene/behaviour.h"

namespace qx::Engine {

/// An image effect for the camera beside it: what is brighter than the threshold glows into its surroundings.
class REFLECT WRAPPED Bloom final : public Behaviour, public IImageEffect {
public:
    /// Of each channel, only what lies above this glows.
    float threshold = 0.5f;
    /// How strongly the glow is added to the picture.
    float intensity = 1;
    /// How far the glow spreads: the distance between the taps of the blur, in pixels of the half-sized picture that
    /// is blurred.
    float radius = 1;
    /// How often the glow is blurred; more spread it wider and softer.
    int blurIterations = 2;

    void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;

private:
    Ref<Material> brightPass;
    Ref<Material> addBloom;
};

}
