/*
 * Looks up a crowd scene's row in a script table and draws one of its sounds at random, along with
 * its repeat count and track. The table is shared by all selectors, which hold no state
 * themselves, so Init has to load it before a draw can succeed.
 */
#include "match/scene/audio/audience_audio_selector.h"

#include "match/animation/maths/random.h"
#include "match/scene/audio/audio_config.h"
#include "match/scene/audio/script_reads.h"
#include "platform/runtime/threads/kept.h"

namespace qx {

using ScriptReads::Field;
using Vesper::LuaTable;

namespace {

/// Kept by a type of its own, as Kept holds one value of each type.
struct CrowdScenes {
    Ref<LuaTable> audienceAudioSceneInfo;
};

Ref<LuaTable>& SceneTable() {
    return Kept<CrowdScenes>().audienceAudioSceneInfo;
}

}

void AudienceAudioSelector::Init() {
    const std::optional<std::string> path = AudioConfig::Path("AudienceScenePath");
    // Without a configured path the table is set to null, so an earlier one does not stay in use.
    SceneTable() = path ? ScriptReads::Module(*path) : nullptr;
}

std::optional<std::string> AudienceAudioSelector::GetRandomAudioByScene(const std::string& scene, int& playTimes,
                                                                        AudienceAudioTrack& playTrack) {
    // Set before any check, so a failed draw still leaves both outputs defined; the track is then
    // 0, which matches no enumerator.
    playTimes = -1;
    playTrack = AudienceAudioTrack();
    const Ref<LuaTable> row = Field<LuaTable>(SceneTable(), scene);
    const List<std::string> sounds = Field<List<std::string>>(row, "sound");
    const std::optional<int> track = Field<std::optional<int>>(row, "track");
    if (!sounds || sounds.IsEmpty() || !track) {
        Log::Warning("The crowd has no sound for the scene {}", scene);
        return std::nullopt;
    }
    const int index = MathUtils::Random::RandomInt(sounds.Count());
    const List<int> times = Field<List<int>>(row, "play_times");
    // Counts pair with sounds by index and may be fewer: with three sounds and counts {2, 1},
    // index 0 gives 2 and index 2 gives -1.
    if (times && !times.IsEmpty())
        playTimes = index < times.Count() ? times[index] : -1;
    playTrack = static_cast<AudienceAudioTrack>(*track);
    return sounds[index];
}

std::string AudienceAudioSelector::GetAudioPath(const std::string& audioName) {
    // No separator is added, so the configured path must end with its own: "Crowd/" and "cheer"
    // give "Crowd/cheer.mp3".
    return AudioConfig::Path("MatchAudioPath").value_or("") + audioName + ".mp3";
}

bool AudienceAudioSelector::ContainsScene(const std::string& scene) {
    const Ref<LuaTable> table = SceneTable();
    return table && ScriptReads::Quietly([&] { return table->ContainsKey(scene); });
}

}
