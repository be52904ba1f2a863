#pragma once

#include "platform/engine/render/sprite.h"
#include "platform/engine/render/texture2d.h"

namespace qx {

/// Finds the pictures that the models name. A missing picture gives the default of its kind, and none when that is
/// missing too. Nothing that is loaded here is released here.
class REFLECT PATCHED AssetFinderCs {
public:
    /// None for an empty index.
    static Ref<Engine::Sprite> GetPlayerIcon(std::string_view iconIndex);
    static Ref<Engine::Sprite> GetSkillIcon(std::string_view iconIndex);
    /// One club has a badge for its jersey and another for everything else.
    static std::string getTeamIconPath(std::string_view iconId, bool loadingForJersey);
    static Ref<Engine::Texture2D> GetTeamIconTexture(std::string_view iconId, bool loadingForJersey);
    static Ref<Engine::Sprite> GetTeamIcon(std::string_view iconId, bool loadingForJersey);
    static Ref<Engine::Sprite> GetMatchSkillIcon(std::string_view iconId);
    static std::string GetCoachSkillIconPath(std::string_view iconId);
    static Ref<Engine::Sprite> GetCoachSkillIcon(std::string_view iconId);
    static Ref<Engine::Sprite> GetSkillPlusImage(std::string_view name);
    /// Has no default.
    static Ref<Engine::Sprite> GetLadderSegmentIconByID(std::string_view id);
    static Ref<Engine::Sprite> GetGuildIcon(std::string_view iconId, std::string_view type);
    static std::string GetCoachIconPath(std::string_view iconIndex);
};

}
