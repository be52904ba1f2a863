/*
 * Plays interface sounds on one player that outlives the clearing and is made on demand; the
 * default volume is read on first use.
 */
#include "match/scene/audio/ui_sound_manager.h"

#include "app/binding/lua_table_utils.h"
#include "match/scene/audio/audio_manager.h"

namespace qx {

namespace {

constexpr const char* category = "ui";

}

void UISoundManager::Set() {
    IsSet = true;
    UISoundVolume = LuaTableUtils::GetVesperTable("ui.common.CommonConstants")->Get<float>("UISoundVolume");
}

void UISoundManager::Play(const std::string& file, float volume, bool loop) {
    if (!IsSet)
        Set();
    AudioManager::LastingPlayer(category)->PlayAudioInstantly("Assets/QuarrixRes/Game/Audio/UI/" + file,
                                                              volume == -1 ? UISoundVolume : volume, loop);
}

void UISoundManager::Stop() {
    // Uses GetPlayer rather than LastingPlayer, so that stopping does not create a player.
    if (const Ref<AudioPlayer> player = AudioManager::GetPlayer(category))
        player->Stop();
}

}
