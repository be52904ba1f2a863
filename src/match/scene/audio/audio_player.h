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

private:
    /// A clip that was played here, with its length in samples.
    struct KeptClip {
        std::string path;
        Ref<Engine::AudioClip> clip;
        size_t samples = 0;
    };
    /// What the kept clips may hold in all, in samples: 8 MiB, about 47 s of sound.
    HIDDEN static constexpr size_t mostKeptSamples = size_t{4} << 20;

    void Awake() override { audioSource = GetComponent<Engine::AudioSource>(); }
    void OnDestroy() override;
    /// The clip of a path that was played here, else the one loaded for it, which is then kept.
    Ref<Engine::AudioClip> ClipAt(const std::string& path);

    /// The resource manager keeps a clip only while something holds it, and each load decodes its file anew. So a
    /// player keeps what it played, the latest last, up to a bound, and lets go of it when it is destroyed.
    HIDDEN std::vector<KeptClip> keptClips;
    size_t keptSamples = 0;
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
