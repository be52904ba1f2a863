/*
 * Runs a routine on the music player that plays random tracks until isPlaying is cleared. The
 * list, volume and flags are static and shared by all callers, while the player itself is looked
 * up by category at each use.
 */
#include "match/scene/audio/music_manager.h"

#include "match/animation/maths/random.h"
#include "match/scene/audio/audio_manager.h"
#include "platform/runtime/threads/threads.h"

namespace qx {

using namespace Engine;

namespace {

constexpr float fadeSeconds = 2;

Ref<AudioPlayer> Player() {
    return AudioManager::GetPlayer(AudioManager::MusicCategory);
}

}

void MusicManager::Set() {
    MainThread::Require("MusicManager");
    IsSet = true;
    PlayList = nullptr;
    Volume = 0.4f;
    isPlaying = false;
}

void MusicManager::Play(const Array<std::string>& playList) {
    if (!IsSet)
        Set();
    if (playList)
        SetPlayList(List<std::string>(playList.Items()));
    // The loop ends with its player, however that went.
    if (!Player())
        isPlaying = false;
    const Ref<AudioPlayer> player = AudioManager::LastingPlayer(AudioManager::MusicCategory);
    // If the loop already runs, it is left alone and picks up the list and volume at its next
    // track.
    if (std::exchange(isPlaying, true))
        return;
    // A loop that was told to stop may not have noticed yet, and a fade-out has left the player silent.
    player->StopAllRoutines();
    player->GlobalVolume(1);
    player->StartRoutine(PlayLoop());
}

Routine MusicManager::PlayLoop() {
    while (isPlaying) {
        if (const Ref<AudioPlayer> player = Player(); player && PlayList && !PlayList.IsEmpty())
            co_yield player->PlayAudio(PlayList[MathUtils::Random::RandomInt(0, PlayList.Count())], Volume, false);
        // Gives up a frame on each pass, so the loop cannot spin when there is no player or list.
        co_yield nullptr;
    }
}

void MusicManager::Stop() {
    // Stopping the source ends the wait for the track; the loop then finds the flag cleared and
    // finishes.
    if (const Ref<AudioPlayer> player = Player())
        player->Stop();
    isPlaying = false;
}

void MusicManager::SetPlayList(const List<std::string>& list) {
    if (const Ref<AudioPlayer> player = Player(); player && player->isPlaying())
        FadeOut()->AppendCallback([list] { PlayList = list; });
    else
        PlayList = list;
}

Ref<Tweening::Sequence> MusicManager::FadeOut() {
    const Ref<Tweening::Sequence> sequence = Tweening::Sequence::Create();
    // Without a player the sequence holds just the Stop.
    if (const Ref<AudioPlayer> player = Player())
        sequence->Append(player->TweenFade(0, fadeSeconds));
    return sequence->AppendCallback(Stop);
}

void MusicManager::DestroyPlayer() {
    Stop();
    AudioManager::DestroyPlayer(AudioManager::MusicCategory);
}

void MusicPlayer::Start() {
    if (PlayList)
        MusicManager::Play(PlayList);
}

}
