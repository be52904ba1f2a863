#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace qx::Testing {

/// A stereo WAV file in which every sample is `level`.
inline std::string SteadyWav(double seconds, int16_t level, uint32_t rate = 44100) {
    const auto bytes = [](auto number) { return std::string(reinterpret_cast<const char*>(&number), sizeof number); };
    std::string samples;
    for (int i = 0; i < 2 * static_cast<int>(seconds * rate); ++i)
        samples += bytes(level);
    const auto size = static_cast<uint32_t>(samples.size());
    return "RIFF" + bytes(size + 36) + "WAVEfmt " + bytes(16) + bytes(int16_t{1}) + bytes(int16_t{2}) + bytes(rate) +
           bytes(rate * 4) + bytes(int16_t{4}) + bytes(int16_t{16}) + "data" + bytes(size) + samples;
}

/// A video of ten pictures a second, each grey at that level above and black below.
inline std::string GreyVideo(std::initializer_list<uint8_t> levels) {
    std::string file = "YUV4MPEG2 W16 H16 F10:1 Ip A1:1 C444 XCOLORRANGE=LIMITED\n";
    for (const uint8_t level : levels)
        file +=
            "FRAME\n" + std::string(128, static_cast<char>(level)) + std::string(128, 16) + std::string(512, '\x80');
    return file;
}

}
