/*
 * Keeps a registry of audio players by category, a bounded store of decoded clips and two user
 * volumes backed by the preferences. Players pull their volume from here in ApplyVolume, and a
 * changed setting is pushed by having every registered player apply it again. Players that go at a
 * clearing also fetch clips through KeptClip, while lasting ones load theirs directly. All of this
 * state sits in one kept Registry.
 */
#include "match/scene/audio/audio_manager.h"

#include "foundation/logging/log.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/system/preferences.h"
#include "platform/runtime/threads/kept.h"
#include "resources/res_manager.h"

#include <algorithm>
#include <map>

namespace qx {

using namespace Engine;

namespace {

// The cached value is empty until the first read or write; after that the preferences are no
// longer consulted.
struct VolumeSetting {
    const char* playerPrefsKey;
    std::optional<float> cached;
};

/// A clip that a player played, with its length in samples.
struct KeptSound {
    std::string path;
    Ref<AudioClip> clip;
    size_t samples = 0;
};

/// What the kept clips may hold in all, in samples: 8 MiB, about 47 s of sound.
constexpr size_t mostKeptSamples = size_t{4} << 20;

struct Registry {
    std::map<std::string, Ref<AudioPlayer>> playerMap;
    /// Once its bundle has let go of an unused clip, the next load decodes its file anew, while the match's players
    /// play the same whistles, kicks and crowd loops again and again. The latest played goes last, where it is let go
    /// of last.
    std::vector<KeptSound> keptClips;
    // Equals the sum of `samples` over keptClips, so adding or removing a clip must change both.
    size_t keptSamples = 0;
    VolumeSetting globalVolume{AudioManager::playerPrefsKey, {}};
    VolumeSetting globalMusicVolume{AudioManager::playerPrefsKeyMusic, {}};
};

auto& Players() {
    return Kept<Registry>().playerMap;
}

// The cache must be filled before the loop: ApplyVolume reads the setting back through Read, which
// would call Write again without end if it were still empty.
void Write(VolumeSetting& setting, float value) {
    setting.cached = value;
    Preferences::SetFloat(setting.playerPrefsKey, value);
    for (const auto& [category, player] : Players())
        player->ApplyVolume();
}

// The cache comes first, then the preference. If neither has a value, 1 is written as the default,
// which also stores the key.
float Read(VolumeSetting& setting) {
    if (!setting.cached && Preferences::HasKey(setting.playerPrefsKey))
        setting.cached = Preferences::GetFloat(setting.playerPrefsKey);
    if (!setting.cached)
        Write(setting, 1);
    return setting.cached.value_or(1);
}

void DropKeptClips() {
    Kept<Registry>().keptClips.clear();
    Kept<Registry>().keptSamples = 0;
}

void Discard(const Ref<AudioPlayer>& player) {
    if (!player)
        return;
    player->Stop();
    EngineObject::Destroy(player->sceneObject());
}

}

bool AudioManager::CreatePlayer(const std::string& category, bool ignoreClear) {
    // A destroyed player that is still registered counts here too, so its category is refused
    // until the entry is removed.
    if (Players().contains(category)) {
        Log::Warning("Audio Player '{}' already created! Returning original player!", category);
        return false;
    }
    const Ref<SceneObject> object = New<SceneObject>("AudioPlayer " + category);
    // The source is added before the player because AudioPlayer looks for it on the same object
    // when it wakes.
    object->AddComponent<AudioSource>();
    const Ref<AudioPlayer> player = object->AddComponent<AudioPlayer>();
    ResManager::DontDestroyOnLoad(object);
    if (!ignoreClear)
        ResManager::CanDestroyAll(object);
    // The category is set before the volume, since GlobalVolume applies the volume at once and the
    // category decides which user setting is used.
    player->Category(category);
    player->KeepsPlayedClips(!ignoreClear);
    player->GlobalVolume(1);
    Players().emplace(category, player);
    return true;
}

Ref<AudioPlayer> AudioManager::GetPlayer(const std::string& category) {
    const auto found = Players().find(category);
    return found == Players().end() ? nullptr : found->second;
}

Ref<AudioPlayer> AudioManager::LastingPlayer(const std::string& category) {
    if (!GetPlayer(category)) {
        // Removes the entry of a destroyed player, which would make CreatePlayer refuse. A living
        // player is returned as it is, even if it was made without `ignoreClear`.
        Players().erase(category);
        CreatePlayer(category, true);
    }
    return GetPlayer(category);
}

void AudioManager::DestroyPlayer(const std::string& category) {
    if (const auto entry = Players().extract(category))
        Discard(entry.mapped());
    else
        Log::Warning("Audio Player '{}' not exist!", category);
}

void AudioManager::DestroyAllPlayers() {
    // The exchange empties the registry before the first player is discarded, and the loop runs
    // over the old map.
    for (const auto& [category, player] : std::exchange(Players(), {}))
        Discard(player);
    DropKeptClips();
}

void AudioManager::RemoveUnusedKeys() {
    std::erase_if(Players(), [](const auto& entry) { return !entry.second; });
    DropKeptClips();
}

Ref<AudioClip> AudioManager::KeptClip(const std::string& path) {
    Registry& registry = Kept<Registry>();
    std::vector<KeptSound>& kept = registry.keptClips;
    if (const auto found = std::ranges::find(kept, path, &KeptSound::path); found != kept.end()) {
        // Moves the found clip to the end as the latest played: finding A in A, B, C gives B, C,
        // A. A destroyed clip also lands there, ready for pop_back.
        std::rotate(found, found + 1, kept.end());
        // A clearing of the resources may have destroyed it.
        if (kept.back().clip)
            return kept.back().clip;
        registry.keptSamples -= kept.back().samples;
        kept.pop_back();
    }
    const Ref<AudioClip> clip = ResManager::LoadRes<AudioClip>(path);
    const size_t samples = clip && clip->Samples() ? clip->Samples()->size() : 0;
    // A clip larger than the whole bound is returned but not kept. This also ensures that the loop
    // below ends before the list is empty.
    if (!clip || samples > mostKeptSamples)
        return clip;
    // Lets go of the longest unplayed first. With 4,000,000 samples kept and 500,000 to come, it
    // drops clips until at most 3,694,304 of the 4,194,304 remain in use.
    while (registry.keptSamples + samples > mostKeptSamples) {
        registry.keptSamples -= kept.front().samples;
        kept.erase(kept.begin());
    }
    kept.push_back({path, clip, samples});
    registry.keptSamples += samples;
    return clip;
}

float AudioManager::GlobalVolume() {
    return Read(Kept<Registry>().globalVolume);
}

float AudioManager::GlobalMusicVolume() {
    return Read(Kept<Registry>().globalMusicVolume);
}

void AudioManager::SetGlobalVolume(float value) {
    Write(Kept<Registry>().globalVolume, value);
}

void AudioManager::SetGlobalMusicVolume(float value) {
    Write(Kept<Registry>().globalMusicVolume, value);
}

std::optional<float> AudioManager::globalMusicVolume() {
    return Kept<Registry>().globalMusicVolume.cached;
}

std::map<std::string, Ref<AudioPlayer>> AudioManager::playerMap() {
    return Players();
}

}
