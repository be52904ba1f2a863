/*
 * Works out from the clock whether and where a clip plays, and never asks the mixer. Playing notes
 * the start time and hands the mixer a voice that this source owns; dropping the voice ends the
 * sound.
 */
#include "platform/engine/audio/audio_source.h"

#include "platform/engine/frame/clock.h"

namespace qx::Engine {

void AudioSource::clip(const Ref<AudioClip>& value) {
    if (value.AsObject() != current.AsObject())
        Stop();
    current = value;
}

void AudioSource::volume(float value) {
    loudness = value;
    if (voice)
        voice->volume = value;
}

void AudioSource::loop(bool value) {
    // For a looping clip of 3 seconds started 7 seconds ago, time() is 1, so the start moves to 1
    // second ago. With looping turned off, it then ends in 2 seconds instead of counting as long
    // finished.
    if (isPlaying()) {
        // The round that is under way becomes the first.
        startTime = Clock::Now() - time();
        voice->loops = value;
    } else {
        // A voice that has run out may still be held; without dropping it, turning looping on
        // would make isPlaying() true again.
        Stop();
    }
    loops = value;
}

bool AudioSource::isPlaying() const {
    return voice && current && (loops || IsBefore(Clock::Now(), startTime + current->length()));
}

float AudioSource::time() const {
    return isPlaying() && current->length() > 0 ? std::fmod(Clock::Now() - startTime, current->length()) : 0;
}

void AudioSource::Play() {
    Stop();
    if (!current || !isActiveAndEnabled())
        return;
    voice = std::make_shared<Mixer::Voice>(current->Samples(), loudness, loops);
    startTime = Clock::Now();
    Mixer::Add(voice);
}

void AudioSource::OnEnable() {
    if (playOnAwake)
        Play();
}

}
