#pragma once

#include "match/scene/audio/audio_player.h"

#include <map>
#include <optional>

namespace qx {

/// One audio player for each category, kept across scenes, and the user's two volume settings. Main thread only.
class REFLECT AudioManager {
public:
    /// The one category that follows the music volume.
    HIDDEN static constexpr const char* MusicCategory = "music";
    /// The preference keys of the sound and of the music volume.
    static constexpr const char* playerPrefsKey = "keyAudioGlobalVolume";
    static constexpr const char* playerPrefsKeyMusic = "keyMusicGlobalVolume";

    /// False when the category has one. With `ignoreClear` it also outlives ResManager::DestroyAll.
    static bool CreatePlayer(const std::string& category, bool ignoreClear = false);
    /// A player that was destroyed by other means stays registered until RemoveUnusedKeys.
    static Ref<AudioPlayer> GetPlayer(const std::string& category);
    /// A player that outlives DestroyAll, made if the category has no living one.
    HIDDEN static Ref<AudioPlayer> LastingPlayer(const std::string& category);
    static void DestroyPlayer(const std::string& category);
    static void DestroyAllPlayers();
    /// Also lets go of the kept clips.
    static void RemoveUnusedKeys();
    /// The clip of a path, decoded once and kept, up to a bound, until the clearing or DestroyAllPlayers; the players
    /// that go at the clearing play through this. None when it cannot be loaded.
    HIDDEN static Ref<Engine::AudioClip> KeptClip(const std::string& path);

    /// Kept in the preferences; 1 at first.
    PROPERTY static float GlobalVolume();
    static void GlobalVolume(float value) { SetGlobalVolume(value); }
    PROPERTY static float GlobalMusicVolume();
    static void GlobalMusicVolume(float value) { SetGlobalMusicVolume(value); }
    static void SetGlobalVolume(float value);
    static void SetGlobalMusicVolume(float value);

    /// The music volume as last read or set: none before that.
    VALUE static std::optional<float> globalMusicVolume();
    /// The registered player of each category, as it stands now.
    VALUE static std::map<std::string, Ref<AudioPlayer>> playerMap();
};

}
