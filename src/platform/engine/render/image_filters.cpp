#include "platform/engine/render/image_filters.h"

#include "platform/engine/render/device/device.h"
#include "platform/engine/render/drawing.h"
#include "platform/engine/render/quad.h"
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

constexpr std::string_view LitRowsName = "Hidden/Lit Rows";
constexpr std::string_view LitSquaresName = "Hidden/Lit Squares";

// The brightest of a square's reads is found in two passes, each along one axis, so that the rasterizer shares the
// first among its threads: one pass over the glow's columns for each row of squares, then one for each square over
// those. A read at a pixel's centre takes the two pixels of the glow on either side of where it falls, each way; a
// hundredth of a pixel to spare keeps a read that falls on a pixel of the glow from leaving out a neighbour that
// rounding may bring in.
//
// One pixel for each column of the glow and row of squares: the brightest of the glow's pixels in that column that a
// filtered read at any of the row's pixels reaches.
constexpr std::string_view LitRowsText = R"(
#pragma name Hidden/Lit Rows
#pragma blend off
#pragma depth off
// The width and height of the picture and the side of a square, in its pixels.
uniform vec4 _Squares = 1, 1, 16, 0;

vec4 Shade() {
    ivec2 size = textureSize(_MainTex, 0);
    float scale = float(size.y) / _Squares.y;
    ivec2 at = ivec2(floor(gl_FragCoord.xy));
    float row = float(at.y);
    float low = (row * _Squares.z + 0.5) * scale - 0.5;
    float high = (min((row + 1.0) * _Squares.z, _Squares.y) - 0.5) * scale - 0.5;
    int first = clamp(int(floor(low - 0.01)), 0, size.y - 1);
    int last = clamp(int(floor(high + 0.01)) + 1, 0, size.y - 1);
    vec3 most = vec3(0);
    for (int y = first; y <= last; ++y)
        most = max(most, texelFetch(_MainTex, ivec2(at.x, y), 0).rgb);
    return vec4(most, 1);
}
)";

// One pixel for each square of the picture that the glow is stretched over, from Hidden/Lit Rows: red where a filtered
// read of the glow at any of the square's pixels reaches a pixel of it bright enough to add anything.
constexpr std::string_view LitSquaresText = R"(
#pragma name Hidden/Lit Squares
#pragma blend off
#pragma depth off
// The width and height of the picture and the side of a square, in its pixels, and the least of a channel of the glow
// that adds anything.
uniform vec4 _Squares = 1, 1, 16, 0;

vec4 Shade() {
    ivec2 size = textureSize(_MainTex, 0);
    float scale = float(size.x) / _Squares.x;
    ivec2 at = ivec2(floor(gl_FragCoord.xy));
    float square = float(at.x);
    float low = (square * _Squares.z + 0.5) * scale - 0.5;
    float high = (min((square + 1.0) * _Squares.z, _Squares.x) - 0.5) * scale - 0.5;
    int first = clamp(int(floor(low - 0.01)), 0, size.x - 1);
    int last = clamp(int(floor(high + 0.01)) + 1, 0, size.x - 1);
    vec3 most = vec3(0);
    for (int x = first; x <= last; ++x)
        most = max(most, texelFetch(_MainTex, ivec2(x, at.y), 0).rgb);
    return vec4(any(greaterThanEqual(most, vec3(_Squares.w))) ? 1.0 : 0.0, 0, 0, 1);
}
)";

constexpr std::string_view AddGlowName = "Hidden/Add Glow";

// The glow laid over the picture, square by square: the sum that adding it over the whole would write, without
// reading the picture in the shader.
constexpr std::string_view AddGlowText = R"(
#pragma name Hidden/Add Glow
#pragma blend additive
#pragma depth off
uniform float _Intensity = 1;
// What Hidden/Lit Squares found.
uniform sampler2D _Lit;

#pragma vertex
// The corners of a square carry its place among the squares; one where the glow is black becomes a point, which lays
// no pixel.
vec3 Move(vec3 world) {
    return texelFetch(_Lit, ivec2(vertexUV1), 0).r > 0.0 ? world : vec3(-2, -2, 0);
}

#pragma pixel
vec4 Shade() {
    return vec4(MainTexel(uv0).rgb * _Intensity, 1);
}
)";

[[maybe_unused]] const bool filtersAreRegistered = std::ranges::all_of(
    std::array{DownSampleText, BlurText, BlurOfOnePixelText, BlurOfHalfAPixelText, BlurOfHalfAPixelTwiceText,
               TintOverText, BrightPassText, AddBloomText, LitRowsText, LitSquaresText, AddGlowText},
    Shader::Register);

/// The squares that a glow is added in, over a picture of one size, as a blit draws: in the device's space from -1 to
/// 1, with the picture's texture coordinates, and each square's column and row as its second ones.
struct GlowSquares {
    int width = 0;
    int height = 0;
    int side = 0;
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    GpuMesh copy;
    uint32_t version = 0;
    Ref<Material> findingRows;
    Ref<Material> finding;
    Ref<Material> adding;
};

GlowSquares& GlowSquaresOver(int width, int height, int side) {
    GlowSquares& squares = Kept<GlowSquares>();
    if (!squares.finding) {
        squares.findingRows = ImageFilters::MaterialFor(LitRowsName);
        squares.finding = ImageFilters::MaterialFor(LitSquaresName);
        squares.adding = ImageFilters::MaterialFor(AddGlowName);
    }
    if (squares.width == width && squares.height == height && squares.side == side)
        return squares;
    squares.width = width;
    squares.height = height;
    squares.side = side;
    squares.vertices.clear();
    squares.indices.clear();
    const auto corner = [&](int x, int y, int column, int row) {
        const float u = static_cast<float>(std::min(x, width)) / static_cast<float>(width);
        const float v = static_cast<float>(std::min(y, height)) / static_cast<float>(height);
        squares.vertices.push_back({.position = {u * 2 - 1, v * 2 - 1, 0},
                                    .uv0 = {u, v},
                                    .uv1 = {static_cast<float>(column), static_cast<float>(row)}});
    };
    for (int row = 0; row * side < height; ++row)
        for (int column = 0; column * side < width; ++column) {
            const auto first = static_cast<uint32_t>(squares.vertices.size());
            const int x = column * side;
            const int y = row * side;
            corner(x, y, column, row);
            corner(x, y + side, column, row);
            corner(x + side, y + side, column, row);
            corner(x + side, y, column, row);
            for (const uint32_t index : QuadIndices)
                squares.indices.push_back(first + index);
        }
    ++squares.version;
    return squares;
}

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
    const Ref<RenderTexture> target = destination.AsObject() ? destination : Drawing::ScreenTexture();
    if (glow == target)
        throw ArgumentException("A texture cannot be drawn into itself.");
    Drawing::CatchUpFor(*target);
    Drawing::CatchUpFor(*glow);
    const int width = target->width();
    const int height = target->height();
    // A square spans about eight pixels of the glow each way, and its filtered reads ten: smaller squares lay fewer
    // pixels, but their corners, each of which reads what was found, cost more than those spare.
    const float stretch = std::max(static_cast<float>(width) / static_cast<float>(glow->width()),
                                   static_cast<float>(height) / static_cast<float>(glow->height()));
    const int side = std::max(static_cast<int>(std::lround(8 * stretch)), 1);
    GlowSquares& squares = GlowSquaresOver(width, height, side);
    const int rows = (height + side - 1) / side;
    const Temporary rowsLit(glow->width(), rows);
    const Temporary lit((width + side - 1) / side, rows);
    // A filtered read gives at most the brightest of the pixels that it blends, and the adding keeps 8 bits: what
    // comes to less than half of a step of them rounds to nothing.
    const float leastShown = intensity > 0 ? 0.49f / (255 * intensity) : 2;
    const Vector4 measures(static_cast<float>(width), static_cast<float>(height), static_cast<float>(side), leastShown);
    squares.findingRows->SetVector("_Squares", measures);
    squares.finding->SetVector("_Squares", measures);
    Graphics::Blit(glow, rowsLit.texture, squares.findingRows);
    Graphics::Blit(rowsLit.texture, lit.texture, squares.finding);
    squares.adding->SetFloat("_Intensity", intensity);
    squares.adding->SetTexture("_Lit", lit.texture);
    Device& device = Device::Get();
    try {
        device.SetTarget(*target, PixelArea::Of(*target));
        // The vertex stage reads what was found as the draw is made, while the rasterizer may still be finding it.
        device.AwaitTargetBefore();
        device.Draw({.vertices = squares.vertices,
                     .indices = squares.indices,
                     .material = squares.adding.Get(),
                     .texture = glow.Get(),
                     .cache = &squares.copy,
                     .version = squares.version},
                    Matrix4x4::identity(), Device::DepthUse::Ignore);
    } catch (...) {
        squares.adding->SetTexture("_Lit", nullptr);
        throw;
    }
    squares.adding->SetTexture("_Lit", nullptr);
}

Ref<Material> ImageFilters::MaterialFor(std::string_view shaderName) {
    return New<Material>(Material::BuiltIn(shaderName));
}

}
