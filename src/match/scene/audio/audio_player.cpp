#include "match/scene/audio/audio_player.h"

#include "foundation/logging/log.h"
#include "match/scene/audio/audio_manager.h"
#include "platform/engine/tween/shortcuts.h"
#include "resources/res_manager.h"

#include <algorithm>

namespace qx {

using namespace Engine;

Routine AudioPlayer::PlayAudio(std::string path, float volume, bool loop) {
    ClipVolume(volume);
    const Ref<AudioClip> clip = ClipAt(path);
    if (!clip) {
        Log::Error("Audio clip not found, path :{}", path);
        co_return;
    }
    audioSource->clip(clip);
    ApplyVolume();
    audioSource->Play();
    audioSource->loop(loop);
    co_yield New<AudioPlayEndYieldInstruction>(audioSource);
}

Ref<AudioClip> AudioPlayer::ClipAt(const std::string& path) {
    const auto kept = std::ranges::find(keptClips, path, &KeptClip::path);
    if (kept != keptClips.end()) {
        // The latest goes last, where it is taken away last.
        std::rotate(kept, kept + 1, keptClips.end());
        if (keptClips.back().clip)
            return keptClips.back().clip;
        keptSamples -= keptClips.back().samples;
        keptClips.pop_back();
    }
    const Ref<AudioClip> clip = ResManager::LoadRes<AudioClip>(path);
    if (!clip)
        return nullptr;
    const size_t samples = clip->Samples() ? clip->Samples()->size() : 0;
    if (samples > mostKeptSamples)
        return clip;
    while (keptSamples + samples > mostKeptSamples) {
        keptSamples -= keptClips.front().samples;
        keptClips.erase(keptClips.begin());
    }
    keptClips.push_back({path, clip, samples});
    keptSamples += samples;
    return clip;
}

void AudioPlayer::OnDestroy() {
    keptClips.clear();
    keptSamples = 0;
}

void AudioPlayer::PlayAudioInstantly(const std::string& path, float volume, bool loop) {
    PlayAudio(path, volume, loop)->MoveNext();
}

void AudioPlayer::Stop() {
    if (audioSource)
        audioSource->Stop();
}

void AudioPlayer::ApplyVolume() {
    const float setting =
        category == AudioManager::MusicCategory ? AudioManager::GlobalMusicVolume() : AudioManager::GlobalVolume();
    if (audioSource)
        audioSource->volume(clipVolume * globalVolume * setting);
}

Ref<Tweening::Tweener> AudioPlayer::TweenFade(float endValue, float duration) {
    return Tweening::TweenProperty(
        Ref(this), [](AudioPlayer& player) { return player.GlobalVolume(); },
        [](AudioPlayer& player, float value) { player.GlobalVolume(value); }, Mathf::Clamp01(endValue), duration);
}

void AudioPlayer::ClipVolume(float value) {
    clipVolume = value;
    ApplyVolume();
}

void AudioPlayer::GlobalVolume(float value) {
    globalVolume = value;
    ApplyVolume();
}

float AudioPlayer::ClipLength() const {
    return audioSource && audioSource->clip() ? audioSource->clip()->length() : 0;
}

float AudioPlayer::RemainingClipLength() const {
    return !audioSource ? 0 : audioSource->loop() ? -1 : ClipLength() - audioSource->time();
}

}
