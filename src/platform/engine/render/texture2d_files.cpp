/*
 * Turns PNG and JPEG bytes into a texture's pixels, and a texture's pixels into PNG bytes.
 * LoadImage hands the bytes to Decode, which picks a decoder by their first bytes and gets back a
 * Picture; the texture's members change only after that has succeeded. Both decoders check the
 * size before they allocate pixels, and report damage as a FormatException, which LoadImage logs.
 * Textures keep their bottom row first while both file formats start at the top, so each path
 * flips the rows.
 */
#include "platform/engine/render/texture2d.h"
#include "platform/runtime/console.h"

#include <fmt/format.h>
#include <jerror.h>
#include <jpeglib.h>
#include <png.h>
#include <stb/stb_image_write.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace qx::Engine {

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<Color32> pixels;
};

// Pictures come from outside, downloaded ones too, so they are read with the system's PNG and JPEG libraries, which
// stand up to damaged files. Rows arrive top first; a texture's first row is its bottom one.

void CheckSize(const Picture& picture) {
    // Raises for a size that a texture cannot have, so a decoder must release what its library
    // holds before it lets the exception out.
    Texture::CheckSize(picture.width, picture.height);
}

// Works in libpng's two steps: the header gives the size, then the format is chosen and the rows
// are read. Each way out by an exception frees the image first.
Picture DecodePng(std::string_view file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const auto fail = [&](const char* what) {
        const std::string message = image.message;
        png_image_free(&image);
        throw FormatException(fmt::format("{} ({})", what, message));
    };
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        fail("Its header is damaged.");
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height)};
    try {
        // The check stands before the resize, so a header that claims a huge size raises without
        // the memory being asked for.
        CheckSize(picture);
    } catch (...) {
        png_image_free(&image);
        throw;
    }
    image.format = PNG_FORMAT_RGBA;
    picture.pixels.resize(size_t(picture.width) * picture.height);
    // A negative stride makes libpng write the top row at the end of the buffer, which is the flip
    // that a texture needs. For a width of 100 it is -400, at four bytes a pixel.
    const auto stride = -static_cast<png_int_32>(picture.width * sizeof(Color32));
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), stride, nullptr))
        fail("Its data is damaged.");
    return picture;
}

struct JpegErrors {
    // Must stay the first member: LeaveJpeg gets only a pointer to the manager and casts it to the
    // whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf exit;
    char message[JMSG_LENGTH_MAX];
};

// The library requires that its error handler does not return. The message is formatted before the
// jump, while the reader still holds the error's code and values.
[[noreturn]] void LeaveJpeg(j_common_ptr reader) {
    auto* errors = reinterpret_cast<JpegErrors*>(reader->err);
    (*reader->err->format_message)(reader, errors->message);
    std::longjmp(errors->exit, 1);
}

// Tells the warnings that mean missing or broken picture data from the rest, which are let pass
// and leave the picture accepted.
bool LosesData(int warning) {
    return warning == JWRN_JPEG_EOF || warning == JWRN_HIT_MARKER || warning == JWRN_HUFF_BAD_CODE ||
           warning == JWRN_MUST_RESYNC;
}

/// Only plain values live between the jump's two ends, so leaving by it skips no destructor. False with the library's
/// message when the file is damaged.
bool ReadJpeg(std::string_view file, std::vector<Color32>& pixels, int& width, int& height, JpegErrors& errors) {
    jpeg_decompress_struct reader{};
    reader.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = LeaveJpeg;
    errors.manager.output_message = [](j_common_ptr) {};
    // The library only warns of a file that ends early or whose data is broken, and fills in grey: such a picture is
    // as damaged as one it refuses.
    errors.manager.emit_message = [](j_common_ptr reader, int level) {
        // Warnings have level -1; trace messages start at 0 and are ignored.
        if (level < 0 && LosesData(reader->err->msg_code))
            LeaveJpeg(reader);
    };
    // Returns 0 when first called and 1 when LeaveJpeg jumps back. It has to come before the first
    // library call that can fail, since a jump to an unset buffer is undefined.
    if (setjmp(errors.exit)) {
        jpeg_destroy_decompress(&reader);
        return false;
    }
    jpeg_create_decompress(&reader);
    jpeg_mem_src(&reader, reinterpret_cast<const unsigned char*>(file.data()), file.size());
    jpeg_read_header(&reader, TRUE);
    // Set between reading the header, which puts in a default, and the start of decompression,
    // which fixes it. Four bytes a pixel match Color32, and the library fills alpha with 255.
    reader.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&reader);
    width = static_cast<int>(reader.output_width);
    height = static_cast<int>(reader.output_height);
    if (width <= 0 || height <= 0 || width > Texture::MaxSide || height > Texture::MaxSide) {
        // Reported through the message and not by an exception, so that the reader is destroyed on
        // this way out too.
        std::snprintf(errors.message, sizeof errors.message, "Its size, %d by %d, is out of range.", width, height);
        jpeg_destroy_decompress(&reader);
        return false;
    }
    pixels.resize(size_t(width) * height);
    while (reader.output_scanline < reader.output_height) {
        // Flips the rows: with a height of 4, scanline 0 goes to row 3 and scanline 3 to row 0.
        // Reading a line advances output_scanline, which ends the loop.
        auto* row = reinterpret_cast<JSAMPROW>(&pixels[size_t(height - 1 - reader.output_scanline) * width]);
        jpeg_read_scanlines(&reader, &row, 1);
    }
    jpeg_finish_decompress(&reader);
    jpeg_destroy_decompress(&reader);
    return true;
}

Picture DecodeJpeg(std::string_view file) {
    Picture picture;
    JpegErrors errors{};
    if (!ReadJpeg(file, picture.pixels, picture.width, picture.height, errors))
        throw FormatException(fmt::format("Its data is damaged. ({})", errors.message));
    CheckSize(picture);
    return picture;
}

Picture Decode(std::string_view file) {
    // Nothing but these two formats is read.
    Picture picture = file.starts_with("\x89PNG")    ? DecodePng(file)
                      : file.starts_with("\xFF\xD8") ? DecodeJpeg(file)
                                                     : throw FormatException("It is neither PNG nor JPEG.");
    // Looks at the pixels and not at the file's declared format, so a PNG with an alpha channel
    // that is opaque throughout counts as having none.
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
    // A decoded picture has no mip chain of its own.
    mipLevels.clear();
    levelCount = 1;
    // An opaque picture leaves RGB24, RGBA32 and ARGB32 as they are. One with alpha always ends as
    // RGBA32, and so does Alpha8, which could not hold the colours.
    if (picture.hasAlpha || pixelFormat == TextureFormat::Alpha8)
        pixelFormat = TextureFormat::RGBA32;
    needsUpload = true;
    keepsPixels = !markNonReadable;
    return true;
}

Bytes Texture2D::EncodeToPNG() const {
    RequireReadable();
    // For RGB24 just the first three bytes of each pixel are copied, so the file has no alpha
    // channel. The other formats write all four.
    const int channels = pixelFormat == TextureFormat::RGB24 ? 3 : 4;
    std::vector<uint8_t> rows(PixelCount() * channels);
    uint8_t* next = rows.data();
    // Starts at the last row, the top of the picture, because PNG stores the top row first.
    for (int row = height() - 1; row >= 0; --row)
        for (int column = 0; column < width(); ++column, next += channels)
            std::memcpy(next, &pixels[row * width() + column], channels);

    std::string file;
    const auto append = [](void* text, void* data, int size) {
        static_cast<std::string*>(text)->append(static_cast<const char*>(data), size);
    };
    // The final 0 tells the library that rows are packed without padding. It returns 0 when it
    // fails.
    if (!stbi_write_png_to_func(append, &file, width(), height(), channels, rows.data(), 0))
        throw OutOfMemoryException();
    return ToBytes(file);
}

}
