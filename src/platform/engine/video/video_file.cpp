/*
 * Opens a video from an address and shows its pictures on a texture by time. The constructor opens
 * the stream and Rewind puts a new reader on it; ShowAt then decodes forward until a picture
 * covers the asked time, and Draw scales that picture and writes it. Between two calls of Rewind
 * the pictures only move forward, so an earlier time keeps the current one.
 */
#include "platform/engine/video/video_file.h"

#include "platform/runtime/io/zip_archive.h"

#include <fmt/format.h>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace qx::Engine {

namespace {

/// A video that cannot keep up falls behind, and does not hold up the frames.
constexpr int mostPicturesPerFrame = 8;

Ref<Stream> OpenAddress(std::string address) {
    const auto strip = [&](std::string_view prefix) {
        const bool isThere = address.starts_with(prefix);
        address.erase(0, isThere ? prefix.size() : 0);
        return isThere;
    };
    const bool isInZip = strip("jar:");
    strip("file://");
    const size_t split = address.rfind("!/");
    if (!isInZip || split == std::string::npos)
        return New<FileStream>(address, FileMode::Read);
    const Ref<ZipArchive> archive = New<ZipArchive>(address.substr(0, split));
    const std::optional<ZipEntry> entry = archive->Find(address.substr(split + 2));
    if (!entry)
        throw FileNotFoundException(fmt::format("The package has no such video: \"{}\"", address));
    return New<MemoryStream>(ToBytes(archive->Open(*entry)->ReadToEnd()));
}

}

VideoFile::VideoFile(const std::string& address) : stream(OpenAddress(address)) {
    Rewind();
}

VideoFile::~VideoFile() {
    sws_freeContext(scaler);
}

void VideoFile::Rewind() {
    picture = nullptr;
    pictureEnd = 0;
    // emplace destroys the old reader first, so the picture that came from it is dropped above. If
    // the new reader raises, the optional stays empty, which ShowAt reports.
    reader.emplace(stream, MediaReader::Track::Pictures);
}

bool VideoFile::ShowAt(double time, const Ref<RenderTexture>& target) {
    if (!reader)
        throw InvalidOperationException("The video failed to rewind.");
    int decoded = 0;
    // The small tolerance lets a time that rounding left just short of the end count as having
    // reached it. Pictures passed over here are decoded but not drawn; at the limit the last one
    // is drawn and the next call goes on from there.
    for (; decoded < mostPicturesPerFrame && (!picture || time + 1e-6 >= pictureEnd); ++decoded) {
        const bool isFirst = !picture;
        picture = reader->NextFrame();
        if (!picture && isFirst)
            throw IOException("The video holds no picture.");
        if (!picture)
            return false;
        // The end never moves back: at 0.04 seconds a picture, an end of 0.40 and a picture timed
        // 0.38 give 0.44.
        pictureEnd = std::max(pictureEnd, reader->TimeOf(*picture)) + reader->SecondsPerFrame();
    }
    if (decoded > 0 && target)
        Draw(*target);
    return true;
}

void VideoFile::Draw(RenderTexture& target) {
    const int width = target.width();
    const int height = target.height();
    scaler = sws_getCachedContext(scaler, picture->width, picture->height, static_cast<AVPixelFormat>(picture->format),
                                  width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler)
        throw IOException("The video's pictures cannot be converted.");
    // The scaler writes whole vectors, so its rows are longer than the texture's.
    const size_t stride = (static_cast<size_t>(width) + 63) / 32 * 32;
    // A width of 100 gives a stride of 160 pixels; the spare is 32 to 63 pixels a row.
    std::vector<Color32> scaled(stride * height);
    uint8_t* const planes[4] = {reinterpret_cast<uint8_t*>(scaled.data())};
    const int strides[4] = {static_cast<int>(stride * sizeof(Color32))};
    MediaReader::Checked(sws_scale(scaler, picture->data, picture->linesize, 0, picture->height, planes, strides));

    std::vector<Color32> pixels;
    pixels.reserve(static_cast<size_t>(width) * height);
    // The scaler's last row goes first, which turns the picture upside down for the texture, and
    // the spare pixels are left behind.
    for (size_t row = height; row-- > 0;)
        pixels.insert(pixels.end(), &scaled[row * stride], &scaled[row * stride + width]);
    target.WritePixels(std::move(pixels));
}

}
