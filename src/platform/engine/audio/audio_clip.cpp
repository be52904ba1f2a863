#include "platform/engine/audio/audio_clip.h"

#include "platform/engine/media/media_reader.h"

#include <fmt/format.h>

extern "C" {
#include <libswresample/swresample.h>
}

namespace qx::Engine {

namespace {

constexpr size_t samplesPerSecond = size_t{Mixer::SampleRate} * Mixer::Channels;
constexpr size_t mostSamples = 30 * 60 * samplesPerSecond;
/// A header may claim any rate. Above these the resampler's filter grows with the ratio of the rates, so that a claim
/// of a gigahertz has it work for half a minute on a file of a few bytes; below them a hundred bytes claimed to be at 1
/// Hz become a quarter of an hour of sound.
constexpr int lowestRate = 1000;
constexpr int highestRate = 384000;

/// Turns decoded frames into the mixer's format.
class Resampler {
public:
    explicit Resampler(const AVFrame& model)
        : format(model.format), channels(model.ch_layout.nb_channels), rate(model.sample_rate) {
        if (rate < lowestRate || rate > highestRate)
            throw IOException(fmt::format("A sound of {} samples a second cannot be played.", rate));
        AVChannelLayout from;
        AVChannelLayout to;
        av_channel_layout_default(&from, channels);
        av_channel_layout_default(&to, Mixer::Channels);
        SwrContext* made = nullptr;
        MediaReader::Checked(swr_alloc_set_opts2(&made, &to, AV_SAMPLE_FMT_S16, Mixer::SampleRate, &from,
                                                 static_cast<AVSampleFormat>(format), rate, 0, nullptr));
        context.reset(made);
        MediaReader::Checked(swr_init(made));
    }

    /// No frame means the end.
    void Append(const AVFrame* frame, std::vector<int16_t>& samples) {
        if (frame && (frame->format != format || frame->ch_layout.nb_channels != channels))
            throw IOException("The sound changes its format.");
        const int given = frame ? frame->nb_samples : 0;
        const int room = MediaReader::Checked(swr_get_out_samples(context.get(), given));
        const size_t start = samples.size();
        if (start + size_t(room) * Mixer::Channels > mostSamples)
            throw IOException("The sound is too long.");
        samples.resize(start + size_t(room) * Mixer::Channels);
        auto* output = reinterpret_cast<uint8_t*>(samples.data() + start);
        const auto** input = frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr;
        const int made = MediaReader::Checked(swr_convert(context.get(), &output, room, input, given));
        samples.resize(start + size_t(made) * Mixer::Channels);
    }

private:
    int format;
    int channels;
    int rate;
    std::unique_ptr<SwrContext, decltype([](SwrContext* held) { swr_free(&held); })> context;
};

std::vector<int16_t> Decode(const Bytes& file) {
    MediaReader reader(New<MemoryStream>(file), MediaReader::Track::Sound);
    const AVFrame* frame = reader.NextFrame();
    if (!frame)
        throw IOException("The file holds no sound.");
    Resampler resampler(*frame);
    std::vector<int16_t> samples;
    for (; frame; frame = reader.NextFrame())
        resampler.Append(frame, samples);
    resampler.Append(nullptr, samples);
    samples.shrink_to_fit();
    return samples;
}

}

AudioClip::AudioClip(const Bytes& file) : samples(std::make_shared<std::vector<int16_t>>(Decode(file))) {}

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(samples->size()) / samplesPerSecond);
}

}
