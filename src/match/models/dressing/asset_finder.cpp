/*
 * Turns the short names in the models' data into asset paths and loads the pictures behind them.
 * Most lookups try the wanted picture first and load a default of the same kind only when that
 * gives nothing. Team icons take a typed route of their own, since they are needed both as sprites
 * and as textures. Nothing is remembered between calls, so a repeated request goes to the resource
 * manager again.
 */
#include "match/models/dressing/asset_finder.h"

#include "platform/runtime/patch.h"
#include "resources/res_manager.h"

#include <fmt/format.h>

namespace qx {

namespace {

using Engine::Sprite;

std::string IconPath(std::string_view folder, std::string_view name) {
    return fmt::format("Assets/QuarrixRes/Game/UI/Common/Images/{}/{}.png", folder, name);
}

// The default is loaded only when nothing was found. An asset that is found but is no sprite gives
// none, without a try at the default.
Ref<Sprite> OrDefault(const Ref<Engine::EngineObject>& wanted, const std::string& defaultPath) {
    return TryCast<Sprite>(wanted ? wanted : ResManager::LoadRes(defaultPath));
}

// An empty name is caught here because IconPath would still build a path from it, ending in
// "/.png".
Ref<Engine::EngineObject> LoadNamed(std::string_view folder, std::string_view name) {
    return name.empty() ? nullptr : ResManager::LoadRes(IconPath(folder, name));
}

Ref<Sprite> LoadIcon(std::string_view folder, std::string_view name, std::string_view defaultName) {
    return OrDefault(LoadNamed(folder, name), IconPath(folder, defaultName));
}

template <class Picture>
Ref<Picture> LoadTeamIcon(const std::string& path) {
    const Ref<Picture> wanted = ResManager::LoadRes<Picture>(path);
    // By its type too: without one, a picture loads as a sprite and could never stand in for a texture.
    return wanted ? wanted : ResManager::LoadRes<Picture>(IconPath("TeamIcon", "DefaultTeam"));
}

}

Ref<Sprite> AssetFinderCs::GetPlayerIcon(std::string_view iconIndex) {
    PATCHABLE_STATIC(iconIndex);
    // An empty index shows no picture at all, while an index whose picture is missing shows the
    // default one.
    return iconIndex.empty() ? nullptr : LoadIcon("PlayerIcon", iconIndex, "Default");
}

Ref<Sprite> AssetFinderCs::GetSkillIcon(std::string_view iconIndex) {
    PATCHABLE_STATIC(iconIndex);
    return LoadIcon("SkillIcon", iconIndex, "Skill_Default");
}

std::string AssetFinderCs::getTeamIconPath(std::string_view iconId, bool loadingForJersey) {
    PATCHABLE_STATIC(iconId, loadingForJersey);
    // For the id "Halvorn" the jersey gets Halvorn.png and other uses get Halvorn_01.png. Other
    // ids give the same path either way.
    return IconPath("TeamIcon", !loadingForJersey && iconId == "Halvorn" ? "Halvorn_01" : iconId);
}

Ref<Engine::Texture2D> AssetFinderCs::GetTeamIconTexture(std::string_view iconId, bool loadingForJersey) {
    PATCHABLE_STATIC(iconId, loadingForJersey);
    return LoadTeamIcon<Engine::Texture2D>(getTeamIconPath(iconId, loadingForJersey));
}

Ref<Sprite> AssetFinderCs::GetTeamIcon(std::string_view iconId, bool loadingForJersey) {
    PATCHABLE_STATIC(iconId, loadingForJersey);
    return LoadTeamIcon<Sprite>(getTeamIconPath(iconId, loadingForJersey));
}

Ref<Sprite> AssetFinderCs::GetMatchSkillIcon(std::string_view iconId) {
    PATCHABLE_STATIC(iconId);
    return LoadIcon("MatchSkill", iconId, "A01");
}

std::string AssetFinderCs::GetCoachSkillIconPath(std::string_view iconId) {
    PATCHABLE_STATIC(iconId);
    return IconPath("CoachSkillIcon", iconId);
}

Ref<Sprite> AssetFinderCs::GetCoachSkillIcon(std::string_view iconId) {
    PATCHABLE_STATIC(iconId);
    return OrDefault(iconId.empty() ? nullptr : ResManager::LoadRes(GetCoachSkillIconPath(iconId)),
                     GetCoachSkillIconPath("CoachSkillPic1"));
}

Ref<Sprite> AssetFinderCs::GetSkillPlusImage(std::string_view name) {
    PATCHABLE_STATIC(name);
    return LoadIcon("SkillPlusImage", name, "Ji");
}

Ref<Sprite> AssetFinderCs::GetLadderSegmentIconByID(std::string_view id) {
    PATCHABLE_STATIC(id);
    return ResManager::LoadRes<Sprite>(
        fmt::format("Assets/QuarrixRes/Game/UI/Scene/RankedGame/Images/SegmentIcon/big/{}.png", id));
}

Ref<Sprite> AssetFinderCs::GetGuildIcon(std::string_view iconId, std::string_view type) {
    PATCHABLE_STATIC(iconId, type);
    // The type picks the subfolder of the wanted logo, but the default comes from "Big" whatever
    // the type.
    return OrDefault(LoadNamed(fmt::format("GuildLogo/{}", type), iconId), IconPath("GuildLogo/Big", "GuildLogo1"));
}

std::string AssetFinderCs::GetCoachIconPath(std::string_view iconIndex) {
    PATCHABLE_STATIC(iconIndex);
    return IconPath("CoachIcon", iconIndex);
}

}
