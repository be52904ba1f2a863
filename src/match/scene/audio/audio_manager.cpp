#include "match/scene/audio/audio_manager.h"

#include "foundation/logging/log.h"
#include "platform/engine/system/preferences.h"
#include "platform/runtime/threads/kept.h"
#include "resources/res_manager.h"

#include <map>

namespace qx {

using namespace Engine;

namespace {

struct VolumeSetting {
    const char* playerPrefsKey;
    std::optional<float> cached;
};

struct Registry {
    std::map<std::string, Ref<AudioPlayer>> playerMap;
    VolumeSetting globalVolume{"keyAudioGlobalVolume", {}};
    VolumeSetting globalMusicVolume{"keyMusicGlobalVolume", {}};
};

auto& Players() {
    return Kept<Registry>().playerMap;
}

void Write(VolumeSetting& setting, float value) {
    setting.cached = value;
    Preferences::SetFloat(setting.playerPrefsKey, value);
    for (const auto& [category, player] : Players())
        player->ApplyVolume();
}

float Read(VolumeSetting& setting) {
    if (!setting.cached && Preferences::HasKey(setting.playerPrefsKey))
        setting.cached = Preferences::GetFloat(setting.playerPrefsKey);
    if (!setting.cached)
        Write(setting, 1);
    return setting.cached.value_or(1);
}

void Discard(const Ref<AudioPlayer>& player) {
    if (!player)
        return;
    player->Stop();
    EngineObject::Destroy(player->sceneObject());
}

}

bool AudioManager::CreatePlayer(const std::string& category, bool ignoreClear) {
    if (Players().contains(category)) {
        Log::Warning("Audio Player '{}' already created! Returning original player!", category);
        return false;
    }
    const Ref<SceneObject> object = New<SceneObject>("AudioPlayer " + category);
    object->AddComponent<AudioSource>();
    const Ref<AudioPlayer> player = object->AddComponent<AudioPlayer>();
    ResManager::DontDestroyOnLoad(object);
    if (!ignoreClear)
        ResManager::CanDestroyAll(object);
    player->Category(category);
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
    for (const auto& [category, player] : std::exchange(Players(), {}))
        Discard(player);
}

void AudioManager::RemoveUnusedKeys() {
    std::erase_if(Players(), [](const auto& entry) { return !entry.second; });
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

}
