#include "platform/engine/render/texture2d.h"
#include "platform/runtime/console.h"

#include <fmt/format.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>

namespace qx::Engine {

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<Color32> pixels;
};

Picture Decode(std::string_view file) {
    // The decoder knows more formats than these; downloaded data has no business reaching them.
    if (!file.starts_with("\x89PNG") && !file.starts_with("\xFF\xD8"))
        throw FormatException("It is neither PNG nor JPEG.");
    const auto* bytes = reinterpret_cast<const stbi_uc*>(file.data());
    const int length = static_cast<int>(file.size());
    Picture picture;
    int channels = 0;
    if (!stbi_info_from_memory(bytes, length, &picture.width, &picture.height, &channels))
        throw FormatException("Its header is damaged.");
    Texture::CheckSize(picture.width, picture.height);

    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(bytes, length, &picture.width, &picture.height, &channels, 4), stbi_image_free);
    if (!decoded)
        throw FormatException("Its data is damaged.");
    picture.pixels.resize(picture.width * picture.height);
    const size_t rowSize = picture.width * sizeof(Color32);
    for (int row = 0; row < picture.height; ++row)
        std::memcpy(&picture.pixels[(picture.height - 1 - row) * picture.width], decoded.get() + row * rowSize,
                    rowSize);
    picture.hasAlpha = std::ranges::any_of(picture.pixels, [](Color32 pixel) { return pixel.a != 255; });
    return picture;
}

}

bool Texture2D::LoadImage(const Bytes& data, bool markNonReadable) {
    RequireAlive();
    Picture picture;
    try {
        picture = Decode(data ? ViewOf(data) : "");
    } catch (const Exception& error) {
        Console::Error(fmt::format("The picture \"{}\" cannot be decoded. {}", name(), error.Message()));
        return false;
    }
    SetSize(picture.width, picture.height);
    pixels = std::move(picture.pixels);
    if (picture.hasAlpha || pixelFormat == TextureFormat::Alpha8)
        pixelFormat = TextureFormat::RGBA32;
    needsUpload = true;
    keepsPixels = !markNonReadable;
    return true;
}

Bytes Texture2D::EncodeToPNG() const {
    RequireReadable();
    const int channels = pixelFormat == TextureFormat::RGB24 ? 3 : 4;
    std::vector<uint8_t> rows(PixelCount() * channels);
    uint8_t* next = rows.data();
    for (int row = height() - 1; row >= 0; --row)
        for (int column = 0; column < width(); ++column, next += channels)
            std::memcpy(next, &pixels[row * width() + column], channels);

    std::string file;
    const auto append = [](void* text, void* data, int size) {
        static_cast<std::string*>(text)->append(static_cast<const char*>(data), size);
    };
    if (!stbi_write_png_to_func(append, &file, width(), height(), channels, rows.data(), 0))
        throw OutOfMemoryException();
    return ToBytes(file);
}

}
