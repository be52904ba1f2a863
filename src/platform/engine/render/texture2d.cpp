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
    return mode == TextureWrapMode::Clamp ? std::clamp(position, 0, size - 1) : (position % size + size) % size;
}

}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool /*mipChain*/)
    : Texture(width, height), pixelFormat(format) {
    pixels.assign(PixelCount(), InFormat({}));
}

Ref<Texture2D> Texture2D::whiteTexture() {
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

std::span<Color32> Texture2D::RawPixels() {
    RequireReadable();
    return pixels;
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
    RequireReadable();
    needsUpload = true;
    keepsPixels = !makeNoLongerReadable;
}

void Texture2D::ReadPixels(Rect source, int destinationX, int destinationY) {
    const int blockWidth = Truncate(source.width);
    const int blockHeight = Truncate(source.height);
    Drawing::CatchUp();
    const Ref<RenderTexture> from = RenderTexture::active() ? RenderTexture::active() : Drawing::ScreenTexture();
    SetBlock(destinationX, destinationY, blockWidth, blockHeight,
             Device::Get().Read(*from, {Truncate(source.x), Truncate(source.y), blockWidth, blockHeight}));
}

Ref<EngineObject> Texture2D::CopyAsset() const {
    RequireReadable();
    const Ref<Texture2D> copy = New<Texture2D>(width(), height(), pixelFormat);
    copy->pixels = pixels;
    copy->filterMode = filterMode;
    copy->wrapMode = wrapMode;
    return copy;
}

void Texture2D::RequireReadable() const {
    RequireAlive();
    if (!keepsPixels)
        throw InvalidOperationException(fmt::format("The texture \"{}\" is not readable.", name()));
}

void Texture2D::SetBlock(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> colors) {
    RequireReadable();
    RequireBlock(x, y, blockWidth, blockHeight);
    if (std::ssize(colors) < blockWidth * blockHeight)
        throw ArgumentException("There are fewer colours than pixels to set.");
    for (int row = 0; row < blockHeight; ++row)
        std::ranges::transform(colors.subspan(row * blockWidth, blockWidth), pixels.data() + (y + row) * width() + x,
                               [this](Color32 color) { return InFormat(color); });
}

Color32 Texture2D::InFormat(Color32 color) const {
    if (pixelFormat == TextureFormat::Alpha8)
        return {255, 255, 255, color.a};
    if (pixelFormat == TextureFormat::RGB24)
        color.a = 255;
    return color;
}

}
