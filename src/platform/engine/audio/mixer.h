#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace qx::Engine {

/// Adds up what is playing, for the sound device's thread. Samples are 16-bit, left and right in turn.
class Mixer {
public:
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 2;
    /// The frames of each buffer that the device asks for. A voice added meanwhile starts at the first frame of the
    /// next one.
    static constexpr int BufferFrames = 1024;
    using Samples = std::shared_ptr<const std::vector<int16_t>>;

    /// One playing of a clip. Its source may change the settings at any time.
    struct Voice {
        Samples samples;
        std::atomic<float> volume = 1;
        std::atomic<bool> loops = false;
        size_t next = 0;
    };

    /// The voice sounds for as long as its owner holds it. The first one opens the device, unless the program is
    /// headless or its caller takes the mix; without a device there is silence, and one warning.
    static void Add(const std::shared_ptr<Voice>& voice);
    /// From now on no device is opened: the caller takes the mix through Mix, at a pace of its own. Before the first
    /// voice.
    static void LeaveToCaller();
    /// Fills the buffer with the next samples.
    static void Mix(std::span<int16_t> output);
};

}
