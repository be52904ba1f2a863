#pragma once

#include "platform/engine/maths/color.h"
#include "platform/engine/render/device/gpu_handle.h"
#include "platform/engine/scene/engine_object.h"

namespace qx::Engine {

enum class REFLECT FilterMode { Point, Bilinear };
enum class REFLECT TextureWrapMode { Repeat, Clamp };

/// A picture that can be drawn. Rows count from the bottom. It reaches the graphics device when it is first drawn.
class REFLECT WRAPPED Texture : public EngineObject {
public:
    static constexpr int MaxSide = 8192;

    PROPERTY int width() const { return pixelWidth; }
    PROPERTY int height() const { return pixelHeight; }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    /// Raises unless both sides are from 1 to MaxSide.
    HIDDEN static void CheckSize(int width, int height);

protected:
    Texture(int width, int height) { SetSize(width, height); }

    void SetSize(int width, int height);
    size_t PixelCount() const { return static_cast<size_t>(pixelWidth) * pixelHeight; }
    void RequireAlive() const;
    void RequireBlock(int x, int y, int blockWidth, int blockHeight) const;
    void TearDown() override;

    std::vector<Color32> pixels;
    /// Levels 1 and on of a mip chain, each half the size of the one before, down to 1 by 1; empty without one.
    std::vector<std::vector<Color32>> mipLevels;
    /// Level 0 and the mip levels, also once the pixels are freed.
    int levelCount = 1;
    /// The device has yet to see `pixels`.
    bool needsUpload = true;
    /// When false, `pixels` is freed once the device has it.
    bool keepsPixels = true;
    GpuHandle gpuTexture;
    /// What the device has is one white texel, as the white texture that stands in for a missing one is: every read
    /// of it gives white, whatever its place, filter or wrap.
    bool isOneWhiteTexel = false;

private:
    friend class Device;

    int pixelWidth = 0;
    int pixelHeight = 0;
};

}
