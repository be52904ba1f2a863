/*
 * Mixes the playing voices into the buffer that the device's thread, or the caller, passes in.
 * Sources add voices from their side, and each mix advances every living voice by the length of
 * the buffer. One mutex keeps adding and mixing apart, while volume and looping are atomics that a
 * source changes without it.
 */
#include "platform/engine/audio/mixer.h"

#include "platform/engine/frame/application.h"
#include "platform/runtime/console.h"
#include "platform/runtime/threads/threads.h"

#include <SDL.h>
#include <fmt/format.h>

namespace qx::Engine {

namespace {

std::mutex mutex;
// Weak, so that a source silences its voice just by letting go of it.
std::vector<std::weak_ptr<Mixer::Voice>> voices;
// Kept between mixes to reuse its memory; guarded by the mutex like the voices.
std::vector<float> sums;
std::atomic<bool> isLeftToCaller = false;

void OpenDevice() {
    SDL_AudioSpec wanted{};
    wanted.freq = Mixer::SampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = Mixer::Channels;
    wanted.samples = Mixer::BufferFrames;
    wanted.callback = [](void*, Uint8* buffer, int size) {
        Mixer::Mix({reinterpret_cast<int16_t*>(buffer), size / sizeof(int16_t)});
    };
    const SDL_AudioDeviceID device =
        SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 ? SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0) : 0;
    if (!device)
        return Console::Warning(fmt::format("There is no sound device: {}", SDL_GetError()));
    // The device has to close before the audio subsystem that it belongs to.
    Shutdown::At(Shutdown::Stage::StopThreads, [device] {
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    });
    // SDL opens a device paused; the callback starts to run only from here.
    SDL_PauseAudioDevice(device, 0);
}

void AddUp(Mixer::Voice& voice) {
    const std::vector<int16_t>& samples = *voice.samples;
    // Written so that NaN, which fails the comparison, gives silence, as negative volumes do.
    const float volume = voice.volume > 0 ? std::min(voice.volume.load(), 1.0f) : 0;
    const bool loops = voice.loops;
    for (float& sum : sums) {
        // The end is tested again after the rewind because an empty clip is at its end even at 0,
        // and reading from it would go out of range.
        if (voice.next == samples.size() && loops)
            voice.next = 0;
        if (voice.next == samples.size())
            return;
        sum += samples[voice.next++] * volume;
    }
}

}

void Mixer::Add(const std::shared_ptr<Voice>& voice) {
    // A static's initializer runs once, so the device is tried with the first voice only, whatever
    // the outcome.
    [[maybe_unused]] static const bool hasTried =
        Application::isHeadless() || isLeftToCaller || Shutdown::IsRequested() || (OpenDevice(), true);
    const std::lock_guard lock(mutex);
    // Voices that were let go are cleared out here, so the list does not grow with every sound
    // played.
    std::erase_if(voices, [](const auto& held) { return held.expired(); });
    voices.push_back(voice);
}

void Mixer::LeaveToCaller() {
    isLeftToCaller = true;
}

void Mixer::Mix(std::span<int16_t> output) {
    const std::lock_guard lock(mutex);
    sums.assign(output.size(), 0);
    for (const auto& held : voices)
        if (const auto voice = held.lock())
            AddUp(*voice);
    std::ranges::transform(sums, output.begin(), Truncate<int16_t>);
}

}
