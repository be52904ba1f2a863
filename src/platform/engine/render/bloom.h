#pragma once

#include "platform/engine/maths/vector2.h"
#include "platform/engine/render/graphics.h"
#include "platform/engine/scene/behaviour.h"

namespace qx::Engine {

/// The post-processing of the camera beside it, for small devices: up to three passes, each with its own switch, in
/// this order. Depth of field keeps the picture sharp around the point that the focus transform shows on the screen
/// and blurs it further out; radial blur smears the picture away from a centre; bloom makes what is brighter than the
/// threshold glow into its surroundings. With every switch off the picture passes unchanged.
class REFLECT WRAPPED Bloom final : public Behaviour, public IImageEffect {
public:
    bool EnableBloom = true;
    bool EnableDOF = false;
    bool EnableRadialBlur = false;
    /// What depth of field keeps sharp; without it, the middle of the screen.
    Ref<Transform> DOFFocalTransform;

    /// Of each channel, only what lies above this glows.
    float threshold = 0.5f;
    /// How strongly the glow is added to the picture.
    float intensity = 1;
    /// How far the glow spreads: the distance between the taps of the blur, in pixels of a picture of half the
    /// camera's size (the glow is blurred at a quarter of it, with its taps as far apart on the screen).
    float radius = 1;
    /// How often the glow is blurred; more spread it wider and softer.
    int blurIterations = 2;

    /// Depth of field: around the focus, as fractions of the screen's height, the picture stays sharp up to
    /// `focalSize` and is wholly blurred beyond `focalSize` + `focalBlend`.
    float focalSize = 0.15f;
    float focalBlend = 0.2f;
    /// The blur of what is out of focus, as for the glow.
    float dofBlurSize = 2;
    int dofIterations = 2;

    /// Radial blur: the centre in viewport points (0 to 1), and how much of each pixel's way to the centre is smeared
    /// over, from 0 to 1, in `radialSamples` taps (1 to 32).
    Vector2 radialCenter{0.5f, 0.5f};
    float radialStrength = 0.1f;
    int radialSamples = 8;

    void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;
    /// With bloom alone: the glow is then added over the picture where it is not black, which spares a copy of the
    /// picture and a read of each of its pixels.
    HIDDEN bool WorksInPlace() const override;

private:
    void RenderDepthOfField(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination);
    void RenderRadialBlur(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination);
    void RenderBloom(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination);
    /// Where the focus lies on the screen, in viewport points.
    Vector2 FocusPoint() const;

    Ref<Material> brightPass;
    Ref<Material> addBloom;
    Ref<Material> focusMix;
    Ref<Material> radialBlur;
};

}
