#pragma once

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/scene/behaviour.h"

namespace qx::Engine {

/// Plays one clip at a time. Whether and how far it plays follows the clock, whatever the time scale and with or
/// without a sound device. Disabling it stops it.
class REFLECT WRAPPED AudioSource final : public Behaviour {
public:
    bool playOnAwake = true;

    /// Another clip stops the one that plays.
    PROPERTY SERIALIZED Ref<AudioClip> clip() const { return current; }
    void clip(const Ref<AudioClip>& value);
    /// Kept as given, and limited to 0 to 1 in the mix.
    PROPERTY SERIALIZED float volume() const { return loudness; }
    void volume(float value);
    PROPERTY SERIALIZED bool loop() const { return loops; }
    void loop(bool value);

    PROPERTY bool isPlaying() const;
    /// Seconds into the clip; 0 while it does not play.
    PROPERTY float time() const;

    /// From the beginning. Without a clip, or while disabled, nothing plays.
    void Play();
    void Stop() { voice.reset(); }

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

    Ref<AudioClip> current;
    std::shared_ptr<Mixer::Voice> voice;
    double startTime = 0;
    float loudness = 1;
    bool loops = false;
};

}
