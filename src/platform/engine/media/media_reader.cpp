#include "platform/engine/media/media_reader.h"

#include <fmt/format.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace qx::Engine {

namespace {

/// Play lists and the like are left out: they would make the library fetch what the file names.
constexpr const char* containers = "wav,mp3,ogg,flac,aac,mov,matroska,avi,yuv4mpegpipe";
constexpr int bufferSize = 32 * 1024;
constexpr int64_t mostPixels = 4096 * 4096;
/// A track whose codec the container leaves open (PCM in a WAV file may hide compressed sound) is tested against every
/// container the library knows, again each time the data read doubles, to the end of a short file. One packet
/// decides: it holds many frames of any compressed sound, and a plain PCM track stays what its header says.
constexpr int probedPackets = 1;

int ReadInput(void* opaque, uint8_t* buffer, int size) {
    try {
        const size_t count = static_cast<Stream*>(opaque)->Read({reinterpret_cast<char*>(buffer), size_t(size)});
        return count > 0 ? static_cast<int>(count) : AVERROR_EOF;
    } catch (const std::exception&) {
        return AVERROR(EIO);
    }
}

int64_t SeekInput(void* opaque, int64_t offset, int whence) {
    try {
        Stream& stream = *static_cast<Stream*>(opaque);
        if (whence & AVSEEK_SIZE)
            return stream.Length();
        whence &= ~AVSEEK_FORCE;
        stream.Position(offset + (whence == SEEK_END ? stream.Length() : whence == SEEK_CUR ? stream.Position() : 0));
        return stream.Position();
    } catch (const std::exception&) {
        return AVERROR(EIO);
    }
}

template <class T>
T* Allocated(T* memory) {
    if (!memory)
        throw OutOfMemoryException();
    return memory;
}

}

MediaReader::MediaReader(Ref<Stream> stream, Track track) : stream(std::move(stream)) {
    try {
        Open(track);
    } catch (const std::exception&) {
        Close();
        throw;
    }
}

MediaReader::~MediaReader() {
    Close();
}

void MediaReader::Open(Track track) {
    av_log_set_level(AV_LOG_QUIET);
    stream->Position(0);
    packet = Allocated(av_packet_alloc());
    frame = Allocated(av_frame_alloc());
    input = Allocated(avio_alloc_context(static_cast<uint8_t*>(Allocated(av_malloc(bufferSize))), bufferSize, 0,
                                         &*stream, ReadInput, nullptr, SeekInput));
    format = Allocated(avformat_alloc_context());
    format->pb = input;
    format->format_whitelist = av_strdup(containers);
    format->protocol_whitelist = av_strdup("none");
    format->max_probe_packets = probedPackets;
    Checked(avformat_open_input(&format, "", nullptr, nullptr));
    Checked(avformat_find_stream_info(format, nullptr));

    const AVCodec* codec = nullptr;
    const AVMediaType kind = track == Track::Sound ? AVMEDIA_TYPE_AUDIO : AVMEDIA_TYPE_VIDEO;
    trackIndex = Checked(av_find_best_stream(format, kind, -1, -1, &codec, 0));
    decoder = Allocated(avcodec_alloc_context3(codec));
    Checked(avcodec_parameters_to_context(decoder, format->streams[trackIndex]->codecpar));
    decoder->max_pixels = mostPixels;
    Checked(avcodec_open2(decoder, codec, nullptr));
}

void MediaReader::Close() {
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    if (input)
        av_freep(static_cast<void*>(&input->buffer));
    avio_context_free(&input);
    av_packet_free(&packet);
    av_frame_free(&frame);
}

const AVFrame* MediaReader::NextFrame() {
    while (true) {
        const int received = avcodec_receive_frame(decoder, frame);
        if (received == AVERROR_EOF)
            return nullptr;
        if (received != AVERROR(EAGAIN)) {
            Checked(received);
            return frame;
        }
        av_packet_unref(packet);
        const int read = av_read_frame(format, packet);
        if (read == AVERROR_EOF) {
            Checked(avcodec_send_packet(decoder, nullptr));
        } else if (Checked(read) >= 0 && packet->stream_index == trackIndex) {
            // One bad packet, such as a tag at the end of a sound file, is skipped as any player does.
            if (const int sent = avcodec_send_packet(decoder, packet); sent != AVERROR_INVALIDDATA)
                Checked(sent);
        }
    }
}

double MediaReader::TimeOf(const AVFrame& decoded) const {
    const AVStream& track = *format->streams[trackIndex];
    const auto known = [](int64_t stamp) { return stamp == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(stamp); };
    return (known(decoded.best_effort_timestamp) - known(track.start_time)) * av_q2d(track.time_base);
}

double MediaReader::SecondsPerFrame() const {
    const AVRational rate = av_guess_frame_rate(format, format->streams[trackIndex], nullptr);
    return rate.num > 0 && rate.den > 0 ? 1 / av_q2d(rate) : 1.0 / 30;
}

int MediaReader::Checked(int result) {
    if (result >= 0)
        return result;
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(result, reason, sizeof reason);
    throw IOException(fmt::format("The media file cannot be decoded: {}.", reason));
}

}
