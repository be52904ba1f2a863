/*
 * Writes the mixer's 16-bit sound to a WAV file whose length follows the engine's clock. The
 * constructor writes a header with empty sizes, CatchUp appends the sound that has come due, and
 * Finish goes back to write the header again with the real sizes. `written` counts frames, each
 * with one sample per channel.
 */
#include "app/startup/mix_file.h"

#include "platform/engine/audio/mixer.h"
#include "platform/engine/frame/clock.h"
#include "platform/runtime/console.h"
#include "platform/runtime/errors.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

namespace qx::Startup {

namespace {

using Engine::Mixer;

// What PutHeader writes: 12 bytes up to "WAVE", 24 for the format and 8 before the samples.
constexpr uint32_t headerBytes = 44;
constexpr uint32_t frameBytes = Mixer::Channels * sizeof(int16_t);

template <typename Number>
void Put(std::ofstream& file, Number number) {
    // WAV is little-endian, as every machine that this runs on.
    file.write(reinterpret_cast<const char*>(&number), sizeof number);
}

void PutHeader(std::ofstream& file, uint32_t dataBytes) {
    file.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 1000 bytes of sound give 1036.
    Put(file, headerBytes - 8 + dataBytes);
    file.write("WAVEfmt ", 8);
    Put(file, uint32_t{16});
    Put(file, uint16_t{1});
    Put(file, uint16_t{Mixer::Channels});
    Put(file, uint32_t{Mixer::SampleRate});
    Put(file, uint32_t{Mixer::SampleRate * frameBytes});
    Put(file, uint16_t{frameBytes});
    Put(file, uint16_t{16});
    file.write("data", 4);
    Put(file, dataBytes);
}

}

MixFile::MixFile(const std::string& path) : path(path), file(path, std::ios::binary | std::ios::trunc) {
    if (!file)
        throw IOException(fmt::format("cannot write the mix to {}", path));
    PutHeader(file, 0);
    Mixer::LeaveToCaller();
    start = Engine::Clock::Now();
}

MixFile::~MixFile() {
    Finish();
}

void MixFile::CatchUp() {
    // Counted from the start each time, so rounding does not add up over the frames.
    const auto due = static_cast<uint64_t>(std::llround((Engine::Clock::Now() - start) * Mixer::SampleRate));
    // A RIFF file holds at most 4 GiB, some 6 hours of this sound; later sound is not written.
    const uint64_t most = (UINT32_MAX - headerBytes) / frameBytes;
    if (due <= written || written >= most)
        return;
    // The test above keeps this unsigned subtraction above 0.
    std::vector<int16_t> samples(std::min(due, most) - written);
    samples.resize(samples.size() * Mixer::Channels);
    Mixer::Mix(samples);
    file.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(samples.size() * sizeof(int16_t)));
    written += samples.size() / Mixer::Channels;
}

bool MixFile::Finish() {
    // The destructor calls this again after Run has; the second call only repeats the result.
    if (isFinished)
        return bool(file);
    isFinished = true;
    file.seekp(0);
    PutHeader(file, static_cast<uint32_t>(written * frameBytes));
    // Closing flushes the buffer, so a late write error shows only after it.
    file.close();
    if (!file)
        Console::Warning(fmt::format("The mix in {} could not be written whole.", path));
    return bool(file);
}

}
