#include "platform/engine/render/image_filters.h"

#include "platform/engine/render/device/device.h"
#include "platform/engine/render/drawing.h"
#include "platform/runtime/threads/kept.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace qx::Engine {

namespace {

constexpr int MaxDownSample = 10;
constexpr int MaxIterations = 64;

constexpr std::string_view DownSampleText = R"(
#pragma name Hidden/Down Sample
#pragma blend off
#pragma depth off
uniform float _Spread = 1;

vec4 Shade() {
    vec2 offset = _Spread / vec2(textureSize(_MainTex, 0));
    return (MainTexel(uv0 - offset) + MainTexel(uv0 + offset) + MainTexel(uv0 + vec2(offset.x, -offset.y)) +
            MainTexel(uv0 + vec2(-offset.x, offset.y))) / 4.0;
}
)";

constexpr std::string_view BlurText = R"(
#pragma name Hidden/Blur
#pragma blend off
#pragma depth off
uniform vec4 _Direction = 1, 0, 0, 0;
uniform float _Spread = 1;

vec4 Shade() {
    vec2 offset = _Direction.xy * _Spread / vec2(textureSize(_MainTex, 0));
    vec4 sum = MainTexel(uv0) * 20.0;
    sum += (MainTexel(uv0 - offset) + MainTexel(uv0 + offset)) * 15.0;
    sum += (MainTexel(uv0 - 2.0 * offset) + MainTexel(uv0 + 2.0 * offset)) * 6.0;
    sum += MainTexel(uv0 - 3.0 * offset) + MainTexel(uv0 + 3.0 * offset);
    return sum / 64.0;
}
)";

// Each tap reads between two neighbouring pixels of the seven, at the share of their weights, so that the filtering
// sums them as the seven taps would: 1 and 6 at -3 and -2, 15 and 20 at -1 and 0, 15 and 6 at 1 and 2, and 1 at 3.
constexpr std::string_view BlurOfOnePixelText = R"(
#pragma name Hidden/Blur Of One Pixel
#pragma blend off
#pragma depth off
uniform vec4 _Direction = 1, 0, 0, 0;

vec4 Shade() {
    vec2 offset = _Direction.xy / vec2(textureSize(_MainTex, 0));
    vec4 sum = MainTexel(uv0 - offset * (15.0 / 7.0)) * 7.0 + MainTexel(uv0 - offset * (3.0 / 7.0)) * 35.0;
    sum += MainTexel(uv0 + offset * (9.0 / 7.0)) * 21.0 + MainTexel(uv0 + 3.0 * offset);
    return sum / 64.0;
}
)";

// At a spread of half a pixel the seven taps fall on pixels and between them, which filtering sums as five pixels
// weighed 0.5, 14, 35, 14 and 0.5: the outer two of each side in one tap, at their share, and the middle one alone.
constexpr std::string_view BlurOfHalfAPixelText = R"(
#pragma name Hidden/Blur Of Half A Pixel
#pragma blend off
#pragma depth off
uniform vec4 _Direction = 1, 0, 0, 0;

vec4 Shade() {
    vec2 offset = _Direction.xy * (30.0 / 29.0) / vec2(textureSize(_MainTex, 0));
    vec4 sum = (MainTexel(uv0 - offset) + MainTexel(uv0 + offset)) * 14.5 + MainTexel(uv0) * 35.0;
    return sum / 64.0;
}
)";

// Two rounds of the blur of half a pixel in one pass: the five pixels weighed 0.5, 14, 35, 14 and 0.5 of 64, taken
// twice, weigh nine pixels 0.25, 14, 231, 994, 1617.5, 994, 231, 14 and 0.25 of 4096. The filtering reads them in five
// taps: the middle one alone, and on each side the pixels two by two, at the share of their weights.
constexpr std::string_view BlurOfHalfAPixelTwiceText = R"(
#pragma name Hidden/Blur Of Half A Pixel Twice
#pragma blend off
#pragma depth off
uniform vec4 _Direction = 1, 0, 0, 0;

vec4 Shade() {
    vec2 offset = _Direction.xy / vec2(textureSize(_MainTex, 0));
    vec2 near = offset * (1.0 + 231.0 / 1225.0);
    vec2 far = offset * (3.0 + 0.25 / 14.25);
    vec4 sum = MainTexel(uv0) * 1617.5 + (MainTexel(uv0 - near) + MainTexel(uv0 + near)) * 1225.0;
    sum += (MainTexel(uv0 - far) + MainTexel(uv0 + far)) * 14.25;
    return sum / 4096.0;
}
)";

constexpr std::string_view TintOverText = R"(
#pragma name Hidden/Tint Over
#pragma blend off
#pragma depth off
uniform vec4 _Tint = 0, 0, 0, 0;

vec4 Shade() {
    vec4 texel = MainTexel(uv0);
    return vec4(mix(texel.rgb, _Tint.rgb, clamp(_Tint.a, 0.0, 1.0)), texel.a);
}
)";

constexpr std::string_view BrightPassText = R"(
#pragma name Hidden/Bright Pass
#pragma blend off
#pragma depth off
uniform float _Threshold = 0.8;
uniform float _Spread = 1;

vec3 Bright(vec2 uv) { return max(MainTexel(uv).rgb - vec3(_Threshold), vec3(0)); }

vec4 Shade() {
    vec2 offset = _Spread / vec2(textureSize(_MainTex, 0));
    vec3 sum = Bright(uv0 - offset) + Bright(uv0 + offset) + Bright(uv0 + vec2(offset.x, -offset.y)) +
               Bright(uv0 + vec2(-offset.x, offset.y));
    return vec4(sum / 4.0, 1);
}
)";

constexpr std::string_view AddBloomText = R"(
#pragma name Hidden/Add Bloom
#pragma blend off
#pragma depth off
uniform sampler2D _Bloom;
uniform float _Intensity = 1;

vec4 Shade() {
    vec4 texel = MainTexel(uv0);
    return vec4(texel.rgb + texture(_Bloom, uv0).rgb * _Intensity, texel.a);
}
)";

constexpr std::string_view AddGlowName = "Hidden/Add Glow";

// Over the whole picture: with the rasterizer's threads sharing its pixels, one pass costs less than finding first
// where the glow shows, which takes two passes more that each wait for the one before.
constexpr std::string_view AddGlowText = R"(
#pragma name Hidden/Add Glow
#pragma blend additive
#pragma depth off
uniform float _Intensity = 1;

vec4 Shade() {
    return vec4(MainTexel(uv0).rgb * _Intensity, 1);
}
)";

[[maybe_unused]] const bool filtersAreRegistered =
    std::ranges::all_of(std::array{DownSampleText, BlurText, BlurOfOnePixelText, BlurOfHalfAPixelText,
                                   BlurOfHalfAPixelTwiceText, TintOverText, BrightPassText, AddBloomText, AddGlowText},
                        Shader::Register);

/// Takes a temporary and gives it back, whatever happens in between.
class Temporary {
public:
    Temporary(int width, int height) : texture(RenderTexture::GetTemporary(width, height)) {}
    ~Temporary() { RenderTexture::ReleaseTemporary(texture); }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    const Ref<RenderTexture> texture;
};

}

void ImageFilters::Blur(const Ref<Texture>& source, const Ref<RenderTexture>& destination, int downSample, float spread,
                        int iterations, Color tint) {
    Ref<Texture> picture = source;
    const Ref<Material> halving = MaterialFor(ImageShaders::DownSample);
    std::vector<std::unique_ptr<Temporary>> steps;
    int width = picture->width();
    int height = picture->height();
    // At least one step, so that the blur never works on the caller's texture.
    for (int step = 0; step < std::max(std::clamp(downSample, 0, MaxDownSample), 1); ++step) {
        if (step < downSample) {
            width = std::max(width / 2, 1);
            height = std::max(height / 2, 1);
        }
        steps.push_back(std::make_unique<Temporary>(width, height));
        // The first halving of a render texture is a filtered copy: each pixel the mean of the four below it, which
        // leaves none out, at a fraction of a shader's cost on a full picture.
        if (const Ref<RenderTexture> rendered = TryCast<RenderTexture>(picture);
            rendered && step == 0 && downSample > 0) {
            Drawing::CatchUpFor(*rendered);
            Device::Get().Copy(*rendered, PixelArea::Of(*rendered), *steps.back()->texture,
                               PixelArea::Of(*steps.back()->texture));
        } else {
            Graphics::Blit(picture, steps.back()->texture, step < downSample ? halving : nullptr);
        }
        picture = steps.back()->texture;
    }
    const Ref<RenderTexture> small = steps.back()->texture;
    BlurInPlace(small, spread, iterations);
    if (tint.a <= 0 && destination) {
        // Nothing to lay over: a filtered copy stretches it.
        Device::Get().Copy(*small, PixelArea::Of(*small), *destination, PixelArea::Of(*destination));
        return;
    }
    const Ref<Material> tinting = MaterialFor(ImageShaders::TintOver);
    tinting->SetVector("_Tint", {tint.r, tint.g, tint.b, tint.a});
    Graphics::Blit(small, destination, tinting);
}

void ImageFilters::BlurInPlace(const Ref<RenderTexture>& picture, float spread, int iterations) {
    const Temporary across(picture->width(), picture->height());
    // Filtering that reads between pixels sums two taps in one, where the taps lie on pixels.
    const bool isFiltered = picture->filterMode != FilterMode::Point && across.texture->filterMode != FilterMode::Point;
    std::string_view shader = ImageShaders::Blur;
    if (isFiltered && spread == 1)
        shader = ImageShaders::BlurOfOnePixel;
    else if (isFiltered && spread == 0.5f)
        shader = ImageShaders::BlurOfHalfAPixel;
    const Ref<Material> blur = MaterialFor(shader);
    blur->SetFloat("_Spread", spread);
    for (int i = 0; i < std::clamp(iterations, 0, MaxIterations); ++i) {
        blur->SetVector("_Direction", {1, 0});
        Graphics::Blit(picture, across.texture, blur);
        blur->SetVector("_Direction", {0, 1});
        Graphics::Blit(across.texture, picture, blur);
    }
}

void ImageFilters::BlurGlowInPlace(const Ref<RenderTexture>& glow, float spread, int iterations) {
    const int rounds = std::clamp(iterations, 0, MaxIterations);
    if (spread != 0.5f || rounds < 2 || glow->filterMode == FilterMode::Point) {
        BlurInPlace(glow, spread, rounds);
        return;
    }
    {
        const Temporary across(glow->width(), glow->height());
        if (across.texture->filterMode == FilterMode::Point) {
            BlurInPlace(glow, spread, rounds);
            return;
        }
        const Ref<Material> twice = MaterialFor(ImageShaders::BlurOfHalfAPixelTwice);
        for (int round = 0; round + 1 < rounds; round += 2) {
            twice->SetVector("_Direction", {1, 0});
            Graphics::Blit(glow, across.texture, twice);
            twice->SetVector("_Direction", {0, 1});
            Graphics::Blit(across.texture, glow, twice);
        }
    }
    if (rounds % 2 != 0)
        BlurInPlace(glow, spread, 1);
}

void ImageFilters::AddGlow(const Ref<RenderTexture>& glow, const Ref<RenderTexture>& destination, float intensity) {
    struct Adding {
        Ref<Material> material;
    };
    Ref<Material>& adding = Kept<Adding>().material;
    if (!adding)
        adding = MaterialFor(AddGlowName);
    adding->SetFloat("_Intensity", intensity);
    Graphics::Blit(glow, destination, adding);
}

Ref<Material> ImageFilters::MaterialFor(std::string_view shaderName) {
    return New<Material>(Material::BuiltIn(shaderName));
}

}
