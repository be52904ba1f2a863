/*
 * Drives one audio source for a category. PlayAudio sets the clip, applies the volume, starts the
 * source and then waits for the end; changes of the clip volume or fade factor go through
 * ApplyVolume, which recomputes the product from its parts.
 */
#include "match/scene/audio/audio_player.h"

#include "foundation/logging/log.h"
#include "match/scene/audio/audio_manager.h"
#include "platform/engine/tween/shortcuts.h"
#include "resources/res_manager.h"

namespace qx {

using namespace Engine;

Routine AudioPlayer::PlayAudio(std::string path, float volume, bool loop) {
    ClipVolume(volume);
    const Ref<AudioClip> clip = keepsClips ? AudioManager::KeptClip(path) : ResManager::LoadRes<AudioClip>(path);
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

void AudioPlayer::PlayAudioInstantly(const std::string& path, float volume, bool loop) {
    // One step runs the routine up to its yield, by which time the clip is playing. Nobody waits
    // for its end.
    PlayAudio(path, volume, loop)->MoveNext();
}

void AudioPlayer::Stop() {
    if (audioSource)
        audioSource->Stop();
}

void AudioPlayer::ApplyVolume() {
    // A clip volume of 0.4, a fade factor of 0.5 and a user setting of 1 give the source 0.2.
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
    // A clip of 30 s that stands at 12 s gives 18.
    return !audioSource ? 0 : audioSource->loop() ? -1 : ClipLength() - audioSource->time();
}

}
