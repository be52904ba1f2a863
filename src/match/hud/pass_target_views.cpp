/*
 * Fills the HUD views for the ball owner's name, the skills of a selected pass target and the
 * bubble of a suggested one. Callers push values in through the Init methods, which write them to
 * scene references that may be unset. The name panel takes logos and shirt colour from the match
 * model, while SelectedPassTarget asks the Lua bridge, skill by skill, which slots to show.
 * Nothing here updates by itself, so changed data or a moved target needs another Init.
 */
#include "match/hud/pass_target_views.h"
#include "app/binding/lua_table.h"
#include "match/host/hub/game_hub.h"
#include "match/host/lua_bridge.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_scripts.h"
#include "match/hud/hud_view_helpers.h"
#include "match/models/dressing/asset_finder.h"
#include "match/models/kits/shirt_info.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "match/models/team/team.h"
#include "platform/engine/canvas/text/text.h"
#include "ui/toolkit/images/quarrix_image.h"

namespace qx::CoreGame::UI::Views {

using namespace Engine;
using HudView::SetText;
using HudView::Show;

// Without an icon the method returns before it touches the contents, so the hidden slot keeps its
// last sprite and name until a call with an icon overwrites them.
void PlayerNameSkillIconView::InitView(const Ref<Sprite>& skillIcon, const std::string& skillName, bool isMarked) {
    PATCHABLE(skillIcon, skillName, isMarked);
    if (!skillIcon) {
        Show(sceneObject(), false);
        return;
    }
    if (icon)
        icon->sprite(skillIcon);
    SetText(skillNameText, skillName);
    Show(sceneObject(), true);
    Show(markedIcon, isMarked);
}

void PlayerNameSkillIconView::SetActive(bool isActive) {
    PATCHABLE(isActive);
    Show(sceneObject(), isActive);
}

// The array holds the same slot objects as the four fields and is null until this has run.
void PlayerName::Awake() {
    PATCHABLE();
    skillGroup = Array<Ref<PlayerNameSkillIconView>>{view1, view2, view3, view4};
}

// The home logo belongs to the player's team and the away logo to the opponent. A logo whose team
// is missing keeps its present sprite.
void PlayerName::InitTeamLogo() {
    PATCHABLE();
    const Ref<Models::MatchInfoModel> model = Models::MatchInfoModel::Built();
    if (!model)
        return;
    if (homeTeamLogo && model->PlayerTeam())
        homeTeamLogo->sprite(model->PlayerTeam()->GetTeamLogo());
    if (awayTeamLogo && model->OpponentTeam())
        awayTeamLogo->sprite(model->OpponentTeam()->GetTeamLogo());
}

// A null athlete clears the name and number, so the previous owner's do not linger. The sign keeps
// its colour when the team or its current shirt is missing.
void PlayerName::Init(const Ref<Models::Athlete>& athlete, bool isPlayer, bool needShowSkills) {
    PATCHABLE(athlete, isPlayer, needShowSkills);
    SetText(playerName, athlete ? athlete->DisplayName().value_or("") : "");
    SetText(playerNumber, athlete ? std::to_string(athlete->Number()) : "");
    const Ref<Models::MatchInfoModel> model = Models::MatchInfoModel::Built();
    const Ref<Models::Team> team = model ? (isPlayer ? model->PlayerTeam() : model->OpponentTeam()) : nullptr;
    if (teamSign && team && team->CurrentUseShirt())
        teamSign->color(team->CurrentUseShirt()->MaskRedChannel());
    if (infoBar && infoBar->activeSelf()) {
        Show(homeTeamLogoBox, isPlayer);
        Show(awayTeamLogoBox, !isPlayer);
    }
}

// Reuses the name panel's texts for a foul. Unlike Init, it switches the logo boxes whether or not
// the info bar is shown.
void PlayerName::DisplayFoulInfo(bool isPlayer, const std::string& number, const std::string& athleteName, float time,
                                 int foulType) {
    PATCHABLE(isPlayer, number, athleteName, time, foulType);
    SetText(playerName, athleteName);
    SetText(playerNumber, number);
    Show(homeTeamLogoBox, isPlayer);
    Show(awayTeamLogoBox, !isPlayer);
    Show(goalSign, false);
    SetText(infoCount, "");
}

void SelectedPassTargetItem::Init(const std::string& id, bool marked) {
    PATCHABLE(id, marked);
    skillId = id;
    const Ref<Vesper::LuaTable> skills = HudScripts::Table("data.Skills");
    const Ref<Vesper::LuaTable> row = skills ? skills->Get<Vesper::LuaTable>(id) : nullptr;
    const std::optional<std::string> picIndex = row ? row->Get<std::optional<std::string>>("picIndex") : std::nullopt;
    // A skill without a row keeps the slot's own sprite.
    if (icon && picIndex)
        icon->sprite(AssetFinderCs::GetMatchSkillIcon(*picIndex));
    // Glow and marked sign exclude each other, so a slot shows one or the other.
    Show(selectedGlow, !marked);
    Show(markedSign, marked);
}

void SelectedPassTarget::Init(const List<std::string>& catcherSkillIds, const List<std::string>& markedSkillsId) {
    PATCHABLE(catcherSkillIds, markedSkillsId);
    if (!itemParent)
        return;
    const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
    const Vector2 position = root ? root->passTargetPosition2D : Vector2();
    const Ref<GameHub> hub = GameHub::GetInstance();
    // Without a hub the side is -1, the same as for a player who is not on the north side.
    const int side = hub && hub->matchInfo.IsPlayerOnNorth() ? 1 : -1;
    const Ref<Transform> parent = itemParent->transform();
    const int count = catcherSkillIds ? catcherSkillIds.Count() : 0;
    const Ref<LuaBridge> bridge = LuaBridge::GetInstance();
    for (int i = 0; i < count; ++i) {
        // The first child is the template for more slots, so an empty parent cannot show any
        // skill.
        if (parent->childCount() == 0)
            break;
        // Slots are added one at a time as the index reaches the child count. With two children
        // and four skills, steps 2 and 3 each clone the first child, and Init then overwrites what
        // the clone copied from it.
        if (parent->childCount() <= i) {
            const Ref<SceneObject> first = parent->GetChild(0)->sceneObject();
            const auto clone = TryCast<SceneObject>(EngineObject::Instantiate(first));
            if (!clone)
                break;
            clone->transform()->SetParent(parent, false);
        }
        const std::string& id = catcherSkillIds[i];
        bool marked = false;
        if (markedSkillsId)
            for (const std::string& markedId : markedSkillsId)
                marked = marked || markedId.starts_with(id);
        const Ref<SceneObject> child = parent->GetChild(i)->sceneObject();
        if (const auto item = child->GetComponent<SelectedPassTargetItem>())
            item->Init(id, marked);
        // A slot is filled even if it ends up hidden, and it keeps its index, so slot i stands for
        // skill i. Without a bridge, or with IsInSkillArea unset, every filled slot is hidden.
        Show(child, bridge && bridge->IsInSkillArea && bridge->IsInSkillArea(id, position, side));
    }
    // Slots left from a longer list are hidden and kept for reuse: with five children and three
    // skills, children 3 and 4 go dark. A null or empty list hides them all, the template
    // included.
    for (int i = count; i < parent->childCount(); ++i)
        Show(parent->GetChild(i)->sceneObject(), false);
}

void SuggestedPassTargetView::Init(const std::string& cid, const std::string& name, const std::string& message) {
    PATCHABLE(cid, name, message);
    // An empty card id finds no portrait, and the image keeps its own sprite.
    if (icon)
        if (const Ref<Sprite> portrait = AssetFinderCs::GetPlayerIcon(cid))
            icon->sprite(portrait);
    SetText(nameTxt, name);
    SetText(messageTxt, message);
}

}
