#pragma once

#include "platform/engine/maths/shapes.h"
#include "platform/engine/render/texture.h"

#include <span>

namespace qx::Engine {

/// Which channels count. Without alpha, pixels are opaque; with alpha alone, white.
enum class REFLECT TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };

/// A texture whose pixels can be read and written. Changes are sure to be drawn only after Apply.
class REFLECT WRAPPED Texture2D final : public Texture {
public:
    /// Starts as transparent black. With `mipChain` it has levels down to 1 by 1, which are drawn when the picture is
    /// smaller on the screen.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    /// One white pixel, shared by all.
    PROPERTY static Ref<Texture2D> whiteTexture();
    PROPERTY TextureFormat format() const { return pixelFormat; }
    /// When false, everything that reads or writes pixels raises.
    PROPERTY bool isReadable() const { return keepsPixels && !IsDestroyed(); }
    /// 1 without a mip chain.
    PROPERTY int mipmapCount() const { return levelCount; }
    /// Width and height of a mip level; raises for a level that it lacks.
    HIDDEN std::pair<int, int> MipSize(int level) const;

    /// A place outside the picture follows the wrap mode when read, and is ignored when written.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    /// Row by row. A block that leaves the picture, or too few colours, raise.
    Array<Color> GetPixels() const { return GetPixels(0, 0, width(), height()); }
    Array<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    void SetPixels(const Array<Color>& colors) { SetPixels(0, 0, width(), height(), colors); }
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const Array<Color>& colors);
    Array<Color32> GetPixels32() const;
    void SetPixels32(const Array<Color32>& colors);
    /// The whole of one mip level, row by row; a level that it lacks, or too few colours, raise.
    Array<Color> GetPixels(int miplevel) const;
    void SetPixels(const Array<Color>& colors, int miplevel);
    /// The pixels themselves, whatever the format.
    HIDDEN std::span<Color32> RawPixels();
    /// `updateMipmaps` makes levels 1 and on again from level 0, each pixel the mean of four of the level above;
    /// without it they keep what was written to them.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);

    /// Decodes a PNG or JPEG file and takes its size. Damaged data logs an error and leaves the texture as it was.
    bool LoadImage(const Bytes& data, bool markNonReadable = false);
    Bytes EncodeToPNG() const;
    /// Copies from the active render texture, or else the screen. Raises when the block leaves either picture.
    void ReadPixels(Rect source, int destinationX, int destinationY);

private:
    Ref<EngineObject> CopyAsset() const override;
    void RequireReadable() const;
    void SetBlock(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> colors);
    Color32 InFormat(Color32 color) const;
    std::vector<Color32>& Level(int level);
    const std::vector<Color32>& Level(int level) const;
    void RemakeMipLevels();

    TextureFormat pixelFormat;
};

}
