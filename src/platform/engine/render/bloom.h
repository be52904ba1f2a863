#pragma once

#include "platform/engine/maths/shapes.h"
#include "platform/engine/maths/vector2.h"
#include "platform/engine/render/graphics.h"
#include "platform/engine/scene/behaviour.h"

#include <optional>

namespace qx::Engine {

/// The post-processing of the camera beside it, for small devices: up to three passes, each with its own switch, in
/// this order. Depth of field keeps the picture sharp over what the focus transform shows on the screen, the box
/// around the solid things that it and its children draw, and blurs it further out; radial blur smears the picture away
/// from a centre; bloom makes what is brighter than the threshold glow into its surroundings. With every switch off the
/// picture passes unchanged.
class REFLECT WRAPPED Bloom final : public Behaviour, public IImageEffect {
public:
    bool EnableBloom = true;
    bool EnableDOF = false;
    bool EnableRadialBlur = false;
    /// What depth of field keeps sharp: what it and its children draw, or its own place where they draw nothing;
    /// without it, the middle of the screen.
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

    /// Depth of field: around what is in focus, as fractions of the screen's height, the picture stays sharp up to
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
    /// With bloom alone: the glow is then blended onto the picture where it stands, which spares a copy of the picture
    /// and a read of each of its pixels.
    HIDDEN bool WorksInPlace() const override;

private:
    void RenderDepthOfField(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination);
    void RenderRadialBlur(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination);
    void RenderBloom(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination);
    /// A rectangle on the screen in viewport units: its middle, and half its width and height.
    struct FocusArea {
        Vector2 middle;
        Vector2 halfSize;
    };
    /// Where the focus lies on the screen.
    FocusArea FocusOnScreen() const;
    /// The box in the world around the solid things that the focus transform and its children draw, or around all
    /// that they draw where none of it is solid; none where they draw nothing that can be bounded.
    std::optional<Bounds> FocusBounds() const;

    Ref<Material> brightPass;
    Ref<Material> addBloom;
    Ref<Material> focusMix;
    Ref<Material> radialBlur;
};

}
