#pragma once

#include "platform/engine/render/device/gpu_handle.h"
#include "platform/engine/render/shader_source.h"

#include <map>
#include <optional>

namespace qx::Engine {

/// A shader compiled for one set of features, with the places of its uniforms (-1 for an unused one).
struct Program {
    enum Feature : unsigned {
        Clip = 1,
        AlphaTexture = 2,
        DiscardTransparent = 4,
        Skinned = 8,
        /// The sun's shadow, hard or soft alike.
        Shadows = 16,
        // Two bits: no fog, linear, exponential or exponential squared.
        LinearFog = 64,
        Fog = 3 * LinearFog,
        /// Skinned, with weight in the first two of each vertex's bones only.
        TwoBoneSlots = 256,
        /// The sun's light and shadow worked out at the vertices and blended between them.
        VertexLighting = 512,
        /// How far the sun faces the surface worked out at the vertices, with the shadow still looked up at each pixel.
        VertexFacing = 1024,
        /// `_MainTex` is one white texel, which MainTexel gives without reading it.
        WhiteMainTexture = 2048,
    };
    /// The unit that the shadow map is bound to, apart from the shader's own textures.
    static constexpr int ShadowMapUnit = 15;

    struct PropertyPlaces {
        int value;
        int scaleAndOffset;
    };

    /// Logs why when it gives none.
    static std::optional<Program> Compile(const ShaderSource& source, unsigned features);
    /// Whether the shader's own code names any of the stages' ways to the sun's light and shadow. Of one that names
    /// none, the features of shadows and of lighting at the vertices change no pixel.
    static bool ReadsTheLight(const ShaderSource& source);
    /// Whether the shader's own code calls MainTexel. Of one that does not, WhiteMainTexture changes no pixel.
    static bool ReadsMainTexel(const ShaderSource& source);

    GpuHandle handle;
    int objectToWorld;
    int viewProjection;
    int normalMatrix;
    int bones;
    int clip;
    int alphaTexture;
    int time;
    int toLight;
    int lightColor;
    int ambient;
    int cameraPosition;
    int fogColor;
    int fog;
    int shadowMap;
    int worldToShadow;
    int shadow;
    /// In the order of the source's properties.
    std::vector<PropertyPlaces> properties;
};

struct ShaderPrograms {
    std::map<unsigned, std::optional<Program>> byFeatures;
    /// Program::ReadsTheLight of the shader.
    bool readsTheLight = true;
    /// Program::ReadsMainTexel of the shader.
    bool readsMainTexel = true;
};

}
