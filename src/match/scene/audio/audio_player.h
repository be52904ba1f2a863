#pragma once

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/scene/waits.h"
#include "platform/engine/tween/tween.h"

namespace qx {

/// Plays one clip at a time, at the product of the clip's volume, its own fade factor and the user's setting.
class REFLECT AudioPlayer final : public Engine::Behaviour {
public:
    /// Replaces what is playing, and ends when the clip has ended, is stopped or is replaced by another.
    /// A clip that is not found is logged, and leaves the one that plays.
    Engine::Routine PlayAudio(std::string path, float volume = 1, bool loop = false);
    void PlayAudioInstantly(const std::string& path, float volume = 1, bool loop = false);
    void Stop();
    void ApplyVolume();
    /// Moves GlobalVolume to a value from 0 to 1.
    Ref<Tweening::Tweener> TweenFade(float endValue, float duration);

    PROPERTY bool isPlaying() const { return audioSource && audioSource->isPlaying(); }
    PROPERTY float ClipVolume() const { return clipVolume; }
    void ClipVolume(float value);
    /// The fade factor.
    PROPERTY float GlobalVolume() const { return globalVolume; }
    void GlobalVolume(float value);
    PROPERTY std::string Category() const { return category; }
    void Category(std::string value) { category = std::move(value); }
    /// In seconds; 0 without a clip.
    PROPERTY float ClipLength() const;
    /// -1 while it loops.
    PROPERTY float RemainingClipLength() const;
    /// Whether what it plays stays decoded for a later play, until the clearing; a player that outlives the clearing
    /// keeps nothing.
    HIDDEN void KeepsPlayedClips(bool value) { keepsClips = value; }

private:
    void Awake() override { audioSource = GetComponent<Engine::AudioSource>(); }

    bool keepsClips = true;
    float clipVolume = 1;
    float globalVolume = 1;
    std::string category;
    Ref<Engine::AudioSource> audioSource;
};

/// Waits while the source plays the clip that it has now.
class REFLECT AudioPlayEndYieldInstruction final : public Engine::Wait {
public:
    explicit AudioPlayEndYieldInstruction(const Ref<Engine::AudioSource>& source)
        : source(source), clip(source->clip()) {}
    bool keepWaiting() override { return source && source->isPlaying() && source->clip() == clip; }

private:
    Ref<Engine::AudioSource> source;
    Ref<Engine::AudioClip> clip;
};

}
