#pragma once

#include "platform/engine/maths/color.h"
#include "platform/engine/render/material.h"

namespace qx::Engine {

enum class REFLECT FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

/// How the scene is lit and fogged as a whole. Main thread only.
class REFLECT WRAPPED RenderSettings {
public:
    /// Added to what lit shaders receive from the sun, times `ambientIntensity`.
    static inline Color ambientLight{0.212f, 0.227f, 0.259f, 1};
    static inline float ambientIntensity = 1;

    /// Shaders that heed fog fade what they draw toward `fogColor` with the distance from the camera: Linear from
    /// none at `fogStartDistance` to all at `fogEndDistance`, Exponential by e^-(density d), ExponentialSquared by
    /// e^-(density d)^2.
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 0;
    static inline float fogEndDistance = 300;

    /// What cameras that clear to the skybox draw behind everything: the material's shader colours a cube around the
    /// camera, and can take the direction of each pixel from `ViewDirection()`. None: they clear to their background
    /// colour.
    PROPERTY static Ref<Material> skybox();
    static void skybox(const Ref<Material>& value);
};

}
