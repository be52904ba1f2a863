#pragma once

#include "platform/engine/render/device/device.h"

namespace qx::Engine {

class Camera;
class Light;

/// A box in the world around a caster, and boxes of its parts that lie apart, each inside it; none: the box is all
/// that is known.
struct CasterBoxes {
    Bounds whole;
    std::vector<Bounds> parts;
    const DrawSource* caster = nullptr;
};

/// Where the sun's shadow map lies in the world.
struct ShadowFit {
    /// From the world to the map's clip space.
    Matrix4x4 viewProjection;
    /// From the world to the map's texture coordinates, with depth from 0 to 1 as z.
    Matrix4x4 worldToShadow;
    /// The depth of the map in world units.
    float depthRange = 1;
    /// How many texels of each side of a map of `resolution` it uses, from the corner where the texture coordinates
    /// are 0; the rest is left as it was.
    int texels = 0;
    /// The same as a share of the side.
    float extent = 1;
    /// The side of a texel, in the world.
    float texelSize = 0;
    /// Where the casters' shadows can fall, when they are known: inside the map, from the casters away from the sun.
    std::optional<ConvexSolid> reach;
    /// The same for each caster on its own, and each of its parts, when there are several or it has parts; none
    /// otherwise.
    CasterReaches casterReaches;
};

/// A box that the sun looks through, holding what `viewer` sees up to the shadow distance of the quality settings
/// and whatever lies up to as far again toward the sun, in a square map of `resolution` texels a side; none when the
/// settings or the sun draw no shadows. With `casters`, the box around everything that casts a shadow, it covers
/// only where they throw their shadows into the view, in texels of the same size and place as the whole view's, so
/// that the shadows look the same; none also when they throw none into it. `each`, the boxes of the casters one by
/// one and of their parts, gives each its own reach as well.
std::optional<ShadowFit> FitShadow(const Camera& viewer, const Light& sun, int resolution,
                                   const std::optional<Bounds>& casters = std::nullopt,
                                   std::span<const CasterBoxes> each = {});

/// What lit shaders see in the picture of `camera` (none: the overlay), with the sun's shadow when it was drawn.
SceneLighting LightingFor(const Camera* camera, const Light* sun, const std::optional<ShadowFit>& shadow);

}
