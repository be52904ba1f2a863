/*
 * Keeps a texture's pixels and mip levels in main memory, where scripts read and write them, until
 * Apply marks them for upload. Rows are stored one after another, so a pixel is found at y * width
 * + x. The setters pass colours through InFormat, so that stored pixels match the format, and
 * block writes share the checks in SetBlock. Once Apply has given up readability, RequireReadable
 * refuses further access.
 */
#include "platform/engine/render/texture2d.h"

#include "platform/engine/render/device/device.h"
#include "platform/engine/render/drawing.h"
#include "platform/runtime/threads/kept.h"

#include <fmt/format.h>

namespace qx::Engine {

namespace {

struct SharedTextures {
    Ref<Texture2D> white;
};

int Wrap(int position, int size, TextureWrapMode mode) {
    // The second addition and remainder bring negative positions into range: -1 in a size of 4
    // gives -1, then 3.
    return mode == TextureWrapMode::Clamp ? std::clamp(position, 0, size - 1) : (position % size + size) % size;
}

}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture(width, height), pixelFormat(format) {
    // InFormat reads pixelFormat, which the initialiser list has already set; an RGB24 texture
    // thus starts with full alpha.
    pixels.assign(PixelCount(), InFormat({}));
    // Halves each side, but never below 1, until both are 1: 8 by 2 gives 4 by 1, 2 by 1 and 1 by
    // 1, so levelCount becomes 4.
    for (int w = width, h = height; mipChain && (w > 1 || h > 1);) {
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
        mipLevels.emplace_back(static_cast<size_t>(w) * h, InFormat({}));
    }
    levelCount = static_cast<int>(mipLevels.size()) + 1;
}

std::pair<int, int> Texture2D::MipSize(int level) const {
    if (level < 0 || level >= mipmapCount())
        throw ArgumentOutOfRangeException(fmt::format("The texture has no mip level {}.", level));
    return {std::max(width() >> level, 1), std::max(height() >> level, 1)};
}

std::vector<Color32>& Texture2D::Level(int level) {
    // Called only for its range check, which raises before the index below can go wrong.
    MipSize(level);
    return level == 0 ? pixels : mipLevels[level - 1];
}

const std::vector<Color32>& Texture2D::Level(int level) const {
    MipSize(level);
    return level == 0 ? pixels : mipLevels[level - 1];
}

Array<Color> Texture2D::GetPixels(int miplevel) const {
    RequireReadable();
    const std::vector<Color32>& level = Level(miplevel);
    return Array<Color>(std::vector<Color>(level.begin(), level.end()));
}

void Texture2D::SetPixels(const Array<Color>& colors, int miplevel) {
    RequireReadable();
    std::vector<Color32>& level = Level(miplevel);
    // Surplus colours are allowed and ignored.
    if (colors.Count() < std::ssize(level))
        throw ArgumentException("There are fewer colours than pixels to set.");
    std::transform(colors.Items().begin(), colors.Items().begin() + std::ssize(level), level.begin(),
                   [this](Color color) { return InFormat(color); });
}

void Texture2D::RemakeMipLevels() {
    // Goes from large to small, as each level is averaged from the one just made above it.
    for (int level = 1; level < mipmapCount(); ++level) {
        const auto [aboveWidth, aboveHeight] = MipSize(level - 1);
        const auto [levelWidth, levelHeight] = MipSize(level);
        const std::vector<Color32>& above = Level(level - 1);
        std::vector<Color32>& target = Level(level);
        for (int y = 0; y < levelHeight; ++y)
            for (int x = 0; x < levelWidth; ++x) {
                std::array<int, 4> sum{};
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        // The clamps matter once a side of the level above is down to 1: the same
                        // row or column is then read twice.
                        const Color32 tap = above[std::min(y * 2 + dy, aboveHeight - 1) * aboveWidth +
                                                  std::min(x * 2 + dx, aboveWidth - 1)];
                        sum[0] += tap.r, sum[1] += tap.g, sum[2] += tap.b, sum[3] += tap.a;
                    }
                // Adding 2 before dividing by 4 rounds to the nearest value: a sum of 6 gives 2,
                // and four times 255 stays 255. Averages of pixels already in the format stay in
                // it, so InFormat is not needed.
                target[y * levelWidth + x] = {
                    static_cast<uint8_t>((sum[0] + 2) / 4), static_cast<uint8_t>((sum[1] + 2) / 4),
                    static_cast<uint8_t>((sum[2] + 2) / 4), static_cast<uint8_t>((sum[3] + 2) / 4)};
            }
    }
}

Ref<Texture2D> Texture2D::whiteTexture() {
    // A reference to the shared slot, so the texture made on the first call is there for the later
    // ones.
    Ref<Texture2D>& white = Kept<SharedTextures>().white;
    if (!white) {
        white = New<Texture2D>(1, 1);
        white->name("White");
        white->SetPixel(0, 0, Color::white());
    }
    return white;
}

Color Texture2D::GetPixel(int x, int y) const {
    RequireReadable();
    return pixels[Wrap(y, height(), wrapMode) * width() + Wrap(x, width(), wrapMode)];
}

void Texture2D::SetPixel(int x, int y, Color color) {
    RequireReadable();
    // A place outside is ignored, whereas GetPixel wraps or clamps it.
    if (x >= 0 && x < width() && y >= 0 && y < height())
        pixels[y * width() + x] = InFormat(color);
}

Array<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    RequireReadable();
    RequireBlock(x, y, blockWidth, blockHeight);
    std::vector<Color> colors;
    colors.reserve(blockWidth * blockHeight);
    for (int row = y; row < y + blockHeight; ++row)
        std::copy_n(pixels.begin() + row * width() + x, blockWidth, std::back_inserter(colors));
    return Array<Color>(std::move(colors));
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const Array<Color>& colors) {
    SetBlock(x, y, blockWidth, blockHeight, std::vector<Color32>(colors.Items().begin(), colors.Items().end()));
}

Array<Color32> Texture2D::GetPixels32() const {
    RequireReadable();
    return Array<Color32>(pixels);
}

void Texture2D::SetPixels32(const Array<Color32>& colors) {
    SetBlock(0, 0, width(), height(), colors.Items());
}

// Writes through the span pass by InFormat and do not set needsUpload, so the caller keeps to the
// format and calls Apply afterwards.
std::span<Color32> Texture2D::RawPixels() {
    RequireReadable();
    return pixels;
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    RequireReadable();
    if (updateMipmaps)
        RemakeMipLevels();
    needsUpload = true;
    // Giving up readability takes effect at once, before any upload: a second Apply would already
    // raise.
    keepsPixels = !makeNoLongerReadable;
}

void Texture2D::ReadPixels(Rect source, int destinationX, int destinationY) {
    const int blockWidth = Truncate(source.width);
    const int blockHeight = Truncate(source.height);
    const Ref<RenderTexture> from = RenderTexture::active() ? RenderTexture::active() : Drawing::ScreenTexture();
    Drawing::CatchUpFor(*from);
    // The device is read before SetBlock makes its checks, as its result is an argument. Both get
    // the same truncated size.
    SetBlock(destinationX, destinationY, blockWidth, blockHeight,
             Device::Get().Read(*from, {Truncate(source.x), Truncate(source.y), blockWidth, blockHeight}));
}

Ref<EngineObject> Texture2D::CopyAsset() const {
    RequireReadable();
    // Made without a mip chain, since the levels are copied over next, together with the count
    // that must match them. The copy starts with needsUpload set and a device handle of its own.
    const Ref<Texture2D> copy = New<Texture2D>(width(), height(), pixelFormat);
    copy->pixels = pixels;
    copy->mipLevels = mipLevels;
    copy->levelCount = levelCount;
    copy->filterMode = filterMode;
    copy->wrapMode = wrapMode;
    return copy;
}

void Texture2D::RequireReadable() const {
    // Comes first, so that a destroyed texture is reported as destroyed rather than as unreadable.
    RequireAlive();
    if (!keepsPixels)
        throw InvalidOperationException(fmt::format("The texture \"{}\" is not readable.", name()));
}

void Texture2D::SetBlock(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> colors) {
    RequireReadable();
    RequireBlock(x, y, blockWidth, blockHeight);
    // The last check before any write, so a refused block leaves the pixels untouched.
    if (std::ssize(colors) < blockWidth * blockHeight)
        throw ArgumentException("There are fewer colours than pixels to set.");
    // The source is packed at the block's width, while the target steps by the texture's width.
    for (int row = 0; row < blockHeight; ++row)
        std::ranges::transform(colors.subspan(row * blockWidth, blockWidth), pixels.data() + (y + row) * width() + x,
                               [this](Color32 color) { return InFormat(color); });
}

Color32 Texture2D::InFormat(Color32 color) const {
    // Colour (10, 20, 30, 40) becomes (255, 255, 255, 40) in Alpha8 and (10, 20, 30, 255) in
    // RGB24.
    if (pixelFormat == TextureFormat::Alpha8)
        return {255, 255, 255, color.a};
    if (pixelFormat == TextureFormat::RGB24)
        color.a = 255;
    return color;
}

}
