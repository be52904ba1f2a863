#pragma once

#include "platform/engine/render/texture.h"

namespace qx::Engine {

/// The colour formats that a render texture can be asked for. SystemInfo::SupportsRenderTextureFormat tells which
/// the device has.
enum class REFLECT RenderTextureFormat {
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    Shadowmap = 3,
    RGB565 = 4,
    ARGB4444 = 5,
    ARGB1555 = 6,
    Default = 7,
};

/// A texture that cameras and Graphics::Blit draw into, with 8 bits for each of four channels.
class REFLECT WRAPPED RenderTexture final : public Texture {
public:
    /// Any positive `depth` gives it a depth and a stencil buffer. It starts as transparent black, and is clamped. A
    /// format that the device does not have, and Default, become ARGB32.
    RenderTexture(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::Default);

    /// Reuses a released one of the same shape where there is one, with whatever that holds.
    static Ref<RenderTexture> GetTemporary(int width, int height, int depth = 0,
                                           RenderTextureFormat format = RenderTextureFormat::Default);
    /// Whether a render texture can keep its pixels in that format.
    HIDDEN static bool Supports(RenderTextureFormat format);
    static void ReleaseTemporary(const Ref<RenderTexture>& texture);
    /// Lets every released temporary go at once, as each goes when nothing takes it again within 30 frames.
    HIDDEN static void ReleaseSpares();

    /// What Texture2D::ReadPixels reads; none means the screen.
    PROPERTY static Ref<RenderTexture> active();
    static void active(const Ref<RenderTexture>& value);

    PROPERTY int depth() const { return hasDepth ? 24 : 0; }
    PROPERTY RenderTextureFormat format() const { return RenderTextureFormat::ARGB32; }
    // What a caller asked for of sampling and mip levels. The device draws every render texture with one sample and
    // a single level, so these are kept for whoever reads them back.
    int antiAliasing = 1;
    bool useMipMap = false;
    bool autoGenerateMips = false;
    int anisoLevel = 0;
    /// Frees the device's memory; the texture is blank when it is next used.
    void Release();
    /// Replaces the content with width * height pixels, bottom row first, without needing the device.
    HIDDEN void WritePixels(std::vector<Color32> content);

private:
    friend class Device;

    Ref<EngineObject> CopyAsset() const override;
    void TearDown() override;

    bool hasDepth;
    GpuHandle framebuffer;
    GpuHandle depthBuffer;
};

}
