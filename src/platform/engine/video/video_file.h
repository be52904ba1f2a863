#pragma once

#include "platform/engine/media/media_reader.h"
#include "platform/engine/render/render_texture.h"

struct SwsContext;

namespace qx::Engine {

/// The pictures of a video, one after the other. Errors raise.
class VideoFile {
public:
    /// A path, a "file://" address, or an address inside the package as the streaming-assets folder gives it.
    explicit VideoFile(const std::string& address);
    ~VideoFile();

    /// Stretches the picture that is due at that time over the texture, if there is one and the picture is new.
    /// False once the last picture has had its time.
    bool ShowAt(double time, const Ref<RenderTexture>& target);
    void Rewind();

private:
    void Draw(RenderTexture& target);

    Ref<Stream> stream;
    std::optional<MediaReader> reader;
    const AVFrame* picture = nullptr;
    double pictureEnd = 0;
    SwsContext* scaler = nullptr;
};

}
