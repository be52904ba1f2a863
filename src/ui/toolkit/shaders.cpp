#include "platform/engine/render/shader.h"

namespace qx {

namespace {

// Packed sheets keep all four channels, so a packed picture is sampled like any other. The switches tell the image
// sources which materials are theirs to adapt.
constexpr std::string_view packedSprites = R"(
#pragma name Custom/UI/Packed Sprites
uniform float _DynamicLoad = 1;
uniform float _PackedSprites = 1;

vec4 Shade() { return MainTexel(uv0) * color; }
)";

// An AlphaMask hands its texture only to a material whose mask switches it has to change, so both start at 1.
constexpr std::string_view alphaMask = R"(
#pragma name Custom/UI/Alpha Mask
uniform float _DynamicLoadMask = 1;
uniform float _PackedSpritesMask = 1;
uniform sampler2D _MaskTex;
uniform vec4 _MaskUV = 0, 0, 1, 1;

vec4 Shade() {
    vec2 inMask = uv0 * _MaskTex_ST.xy + _MaskTex_ST.zw;
    // Beyond a packed mask lie other sprites.
    if (_PackedSpritesMask != 0.0)
        inMask = clamp(inMask, 0.0, 1.0);
    float cover = texture(_MaskTex, mix(_MaskUV.xy, _MaskUV.zw, inMask)).a;
    return MainTexel(uv0) * color * vec4(1, 1, 1, cover);
}
)";

constexpr std::string_view scroll = R"(
#pragma name Custom/UI/Scroll Packed Sprites
uniform float _XScrollValue = 0;

vec4 Shade() { return MainTexel(vec2(fract(uv0.x + _XScrollValue), uv0.y)) * color; }
)";

[[maybe_unused]] const bool areRegistered =
    std::ranges::all_of(std::array{packedSprites, alphaMask, scroll}, Engine::Shader::Register);

}

}
