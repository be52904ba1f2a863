#include "platform/engine/render/bloom.h"

#include "platform/engine/maths/mathf.h"
#include "platform/engine/render/box_maths.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/image_filters.h"
#include "platform/engine/render/render_texture.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/shader.h"
#include "platform/engine/scene/scene_object.h"

#include <algorithm>
#include <array>

namespace qx::Engine {

namespace {

constexpr std::string_view FocusMixName = "Hidden/Focus Mix";
constexpr std::string_view RadialBlurName = "Hidden/Radial Blur";

// Sharp within _Focal.x of the focus, blurred beyond _Focal.x + _Focal.y; distances in heights of the picture.
// The focus is a rectangle: its middle in _Focus.xy, the picture's width over its height in _Focus.z, and its half
// width and half height in _FocusBox.xy, all in viewport units.
constexpr std::string_view FocusMixText = R"(
#pragma name Hidden/Focus Mix
#pragma blend off
#pragma depth off
uniform sampler2D _Blurred;
uniform vec4 _Focus = 0.5, 0.5, 1, 0;
uniform vec4 _FocusBox = 0, 0, 0, 0;
uniform vec4 _Focal = 0.15, 0.2, 0, 0;

vec4 Shade() {
    vec2 away = max(abs(uv0 - _Focus.xy) - _FocusBox.xy, vec2(0.0)) * vec2(_Focus.z, 1.0);
    float blur = smoothstep(_Focal.x, _Focal.x + max(_Focal.y, 0.0001), length(away));
    vec4 sharp = MainTexel(uv0);
    return vec4(mix(sharp.rgb, texture(_Blurred, uv0).rgb, blur), sharp.a);
}
)";

constexpr std::string_view RadialBlurText = R"(
#pragma name Hidden/Radial Blur
#pragma blend off
#pragma depth off
uniform vec4 _Center = 0.5, 0.5, 0, 0;
uniform float _Strength = 0.1;
uniform float _Samples = 8;

vec4 Shade() {
    vec2 toCenter = _Center.xy - uv0;
    vec4 sum = vec4(0);
    for (int i = 0; i < 32; ++i) {
        if (float(i) >= _Samples)
            break;
        sum += MainTexel(uv0 + toCenter * _Strength * float(i) / _Samples);
    }
    return sum / _Samples;
}
)";

[[maybe_unused]] const bool areRegistered =
    std::ranges::all_of(std::array{FocusMixText, RadialBlurText}, Shader::Register);

/// A temporary of the source's size, given back whatever happens.
class SameSize {
public:
    explicit SameSize(const Ref<RenderTexture>& like)
        : texture(RenderTexture::GetTemporary(like->width(), like->height())) {}
    ~SameSize() { RenderTexture::ReleaseTemporary(texture); }
    SameSize(const SameSize&) = delete;
    SameSize& operator=(const SameSize&) = delete;

    const Ref<RenderTexture> texture;
};

}

bool Bloom::WorksInPlace() const {
    return EnableBloom && !EnableDOF && !EnableRadialBlur;
}

void Bloom::OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    using Pass = void (Bloom::*)(const Ref<RenderTexture>&, const Ref<RenderTexture>&);
    std::vector<Pass> passes;
    if (EnableDOF)
        passes.push_back(&Bloom::RenderDepthOfField);
    if (EnableRadialBlur)
        passes.push_back(&Bloom::RenderRadialBlur);
    if (EnableBloom)
        passes.push_back(&Bloom::RenderBloom);
    if (passes.empty()) {
        Graphics::Blit(source, destination);
        return;
    }
    // Each pass but the last writes a temporary, which the next one reads.
    std::array<std::unique_ptr<SameSize>, 2> between;
    Ref<RenderTexture> input = source;
    for (size_t index = 0; index < passes.size(); ++index) {
        Ref<RenderTexture> output = destination;
        if (index + 1 < passes.size()) {
            auto& slot = between[index % 2];
            slot = std::make_unique<SameSize>(source);
            output = slot->texture;
        }
        (this->*passes[index])(input, output);
        input = output;
    }
}

std::optional<Bounds> Bloom::FocusBounds() const {
    std::optional<Bounds> solid;
    std::optional<Bounds> any;
    for (const Ref<Renderer>& renderer : DOFFocalTransform->GetComponentsInChildren<Renderer>()) {
        const DrawSource& source = *renderer;
        if (!renderer->enabled())
            continue;
        const std::optional<Bounds> seen = source.SeenBounds();
        if (!seen)
            continue;
        any = any ? Enclosing(*any, *seen) : *seen;
        // A figure's shadow laid flat on the ground is seen through, and lies beside what it is the shadow of.
        if (source.DrawsOnlyOpaque())
            solid = solid ? Enclosing(*solid, *seen) : *seen;
    }
    return solid ? solid : any;
}

Bloom::FocusArea Bloom::FocusOnScreen() const {
    const Ref<Camera> camera = TryCast<Camera>(GetComponent(TypeOf<Camera>()));
    if (!DOFFocalTransform || !camera)
        return {{0.5f, 0.5f}, {}};
    const Vector3 place = camera->WorldToViewportPoint(DOFFocalTransform->position());
    const FocusArea point{{place.x, place.y}, {}};
    const std::optional<Bounds> bounds = FocusBounds();
    if (!bounds)
        return point;
    Vector2 least(Mathf::Infinity, Mathf::Infinity);
    Vector2 most(-Mathf::Infinity, -Mathf::Infinity);
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        const Vector3 seen = camera->WorldToViewportPoint(bounds->center + Vector3::Scale(bounds->extents, sign));
        // A corner behind the camera has no place on the screen: keep to the object's own place.
        if (!(seen.z > 0))
            return point;
        least = {std::min(least.x, seen.x), std::min(least.y, seen.y)};
        most = {std::max(most.x, seen.x), std::max(most.y, seen.y)};
    }
    return {(least + most) / 2, (most - least) / 2};
}

void Bloom::RenderDepthOfField(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    if (!focusMix)
        focusMix = ImageFilters::MaterialFor(FocusMixName);
    const Ref<RenderTexture> blurred =
        RenderTexture::GetTemporary(std::max(source->width() / 2, 1), std::max(source->height() / 2, 1));
    try {
        Graphics::Blit(source, blurred);
        ImageFilters::BlurInPlace(blurred, dofBlurSize, dofIterations);
        const FocusArea focus = FocusOnScreen();
        const float aspect = static_cast<float>(source->width()) / static_cast<float>(std::max(source->height(), 1));
        focusMix->SetTexture("_Blurred", blurred);
        focusMix->SetVector("_Focus", {focus.middle.x, focus.middle.y, aspect, 0});
        focusMix->SetVector("_FocusBox", {focus.halfSize.x, focus.halfSize.y, 0, 0});
        focusMix->SetVector("_Focal", {focalSize, focalBlend, 0, 0});
        Graphics::Blit(source, destination, focusMix);
    } catch (...) {
        focusMix->SetTexture("_Blurred", nullptr);
        RenderTexture::ReleaseTemporary(blurred);
        throw;
    }
    focusMix->SetTexture("_Blurred", nullptr);
    RenderTexture::ReleaseTemporary(blurred);
}

void Bloom::RenderRadialBlur(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    if (!radialBlur)
        radialBlur = ImageFilters::MaterialFor(RadialBlurName);
    radialBlur->SetVector("_Center", {radialCenter.x, radialCenter.y, 0, 0});
    radialBlur->SetFloat("_Strength", std::clamp(radialStrength, 0.0f, 1.0f));
    radialBlur->SetFloat("_Samples", static_cast<float>(std::clamp(radialSamples, 1, 32)));
    Graphics::Blit(source, destination, radialBlur);
}

void Bloom::RenderBloom(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    if (!brightPass)
        brightPass = ImageFilters::MaterialFor(ImageShaders::BrightPass);
    if (!addBloom)
        addBloom = ImageFilters::MaterialFor(ImageShaders::AddBloom);
    // The glow is made at a quarter of the picture's size: the bright pass's four filtered taps then cover each of its
    // pixels' four by four exactly, and the blur's taps, half as many of its pixels apart, lie where they lay on a
    // picture of half the size, at a quarter of the pixels.
    const Ref<RenderTexture> glow =
        RenderTexture::GetTemporary(std::max(source->width() / 4, 1), std::max(source->height() / 4, 1));
    try {
        brightPass->SetFloat("_Threshold", threshold);
        Graphics::Blit(source, glow, brightPass);
        ImageFilters::BlurGlowInPlace(glow, radius / 2, blurIterations);
        if (source == destination) {
            ImageFilters::AddGlow(glow, destination, intensity);
            RenderTexture::ReleaseTemporary(glow);
            return;
        }
        addBloom->SetTexture("_Bloom", glow);
        addBloom->SetFloat("_Intensity", intensity);
        Graphics::Blit(source, destination, addBloom);
    } catch (...) {
        addBloom->SetTexture("_Bloom", nullptr);
        RenderTexture::ReleaseTemporary(glow);
        throw;
    }
    addBloom->SetTexture("_Bloom", nullptr);
    RenderTexture::ReleaseTemporary(glow);
}

}
