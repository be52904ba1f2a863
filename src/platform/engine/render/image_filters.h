#pragma once

#include "platform/engine/render/graphics.h"

namespace qx::Engine {

/// The shaders of the picture filters, for Graphics::Blit. They replace the destination's pixels.
namespace ImageShaders {
/// The average of four taps around each pixel, `_Spread` source pixels out along both diagonals: scaling down by
/// half with it leaves no pixel out.
inline constexpr std::string_view DownSample = "Hidden/Down Sample";
/// Seven taps along `_Direction` (x and y), `_Spread` pixels apart, weighed as a bell: one pass of a separable blur.
inline constexpr std::string_view Blur = "Hidden/Blur";
/// The same pass at a spread of one pixel over a filtered picture, in four filtered taps, each between two of the
/// seven.
inline constexpr std::string_view BlurOfOnePixel = "Hidden/Blur Of One Pixel";
/// The same pass at a spread of half a pixel over a filtered picture, in three filtered taps.
inline constexpr std::string_view BlurOfHalfAPixel = "Hidden/Blur Of Half A Pixel";
/// Two rounds of that pass in one, each way, in five filtered taps.
inline constexpr std::string_view BlurOfHalfAPixelTwice = "Hidden/Blur Of Half A Pixel Twice";
/// Lays the colour `_Tint` over the picture by its alpha.
inline constexpr std::string_view TintOver = "Hidden/Tint Over";
/// Scales down as DownSample does, keeping of each tap only what lies above `_Threshold`, channel by channel.
inline constexpr std::string_view BrightPass = "Hidden/Bright Pass";
/// Adds the texture `_Bloom` times `_Intensity` to the picture.
inline constexpr std::string_view AddBloom = "Hidden/Add Bloom";
}

/// Whole-picture filters made of blits through temporary render textures.
class REFLECT WRAPPED ImageFilters {
public:
    /// Scales the source down by 2 to the power `downSample` (from 0 to 10), blurs that `iterations` times across and
    /// then up with taps `spread` of its pixels apart, and stretches it over the destination (none: the screen) with
    /// `tint` laid over by its alpha. The two may be one texture: the source is read before the destination is written.
    static void Blur(const Ref<Texture>& source, const Ref<RenderTexture>& destination, int downSample, float spread,
                     int iterations, Color tint = Color::clear());
    /// Blurs the render texture in place, both ways, `iterations` times.
    HIDDEN static void BlurInPlace(const Ref<RenderTexture>& picture, float spread, int iterations);
    /// Blurs a glow in place as BlurInPlace does, with two rounds of a spread of half a pixel over a filtered picture
    /// made as one pass each way: half the passes, and a sixth fewer reads. Within 1 of 255 of the rounds one by one,
    /// but for the two pixels along each edge, where one pass reads beyond the edge once and two passes twice.
    HIDDEN static void BlurGlowInPlace(const Ref<RenderTexture>& glow, float spread, int iterations);
    /// Adds the glow, stretched over the destination (none: the screen) with filtering and times `intensity`, to what
    /// the destination holds, without reading the destination in the shader.
    HIDDEN static void AddGlow(const Ref<RenderTexture>& glow, const Ref<RenderTexture>& destination, float intensity);
    /// A copy of the shared material of that filter shader, for a caller that sets its properties.
    HIDDEN static Ref<Material> MaterialFor(std::string_view shaderName);
};

}
