#pragma once

#include "platform/runtime/io/stream.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;

namespace qx::Engine {

/// Decodes the sound or the pictures of a media file, and never opens any other file that it may name.
/// What is damaged or of an unknown format raises IOException.
class MediaReader {
public:
    enum class Track { Sound, Pictures };

    /// The stream must be able to seek.
    MediaReader(Ref<Stream> stream, Track track);
    ~MediaReader();
    MediaReader(const MediaReader&) = delete;
    MediaReader& operator=(const MediaReader&) = delete;

    /// Valid until the next call; none at the end.
    const AVFrame* NextFrame();
    /// When that frame is due, in seconds from the beginning.
    double TimeOf(const AVFrame& decoded) const;
    double SecondsPerFrame() const;

    /// Passes a result of the decoding library on, unless it is an error.
    static int Checked(int result);

private:
    void Open(Track track);
    void Close();

    Ref<Stream> stream;
    AVIOContext* input = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int trackIndex = 0;
};

}
