#pragma once

#include "app/binding/lua_table.h"

namespace qx {

/// The track that a crowd scene plays on. Other values play nothing.
enum class REFLECT AudienceAudioTrack { Base = 1, Song = 2, Reaction = 3, Other = 4, NormalPlayOn = 5 };

/// Draws the crowd's sounds from the menu scripts' crowd scene table. Main thread only.
class REFLECT AudienceAudioSelector final : public Object {
public:
    AudienceAudioSelector() = default;

    /// Reads the crowd scene table, again at each call.
    static void Init();

    /// A sound of the scene, with how often it plays in a row (-1 when the scene gives no counts) and its track;
    /// none, and a warning, when the scene is missing or has no sounds.
    std::optional<std::string> GetRandomAudioByScene(const std::string& scene, OUT int& playTimes,
                                                     OUT AudienceAudioTrack& playTrack);
    /// The sound's resource path.
    std::string GetAudioPath(const std::string& audioName);
    bool ContainsScene(const std::string& scene);
};

}
