/*
 * Builds the list of tactics as buttons and applies the one that is clicked. BuildMenu gathers
 * entries from the team's list and the preset table, then creates one button per entry from a
 * cached template. A click runs SwitchTactics, which updates the team's table and the match model
 * and raises the changed flag for the simulation, and then makes the buttons refresh their marks.
 * ResetView sends the starting tactic along the same path with `isReset` set, which stops it
 * before the simulation is told.
 */
#include "match/hud/menu/tactics_box_view.h"

#include "app/binding/lua_table_utils.h"
#include "foundation/logging/glog.h"
#include "match/host/emulator_input.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_view_helpers.h"
#include "match/hud/menu/tactics_menu_button_view.h"
#include "match/hud/prefab_cache.h"
#include "match/models/match_info_model.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/canvas/widgets/slider.h"
#include "platform/runtime/numbers.h"

#include <charconv>

namespace qx::CoreGame::UI::Views {

using namespace HudView;
using Models::MatchInfoModel;
using Vesper::LuaTable;

namespace {

Ref<Models::Team> PlayerTeam() {
    return MatchInfoModel::GetInstance()->PlayerTeam();
}

// Null when there is no team; callers then skip their work on the list.
Ref<LuaTable> TacticsList() {
    const Ref<Models::Team> team = PlayerTeam();
    return team ? team->TacticsList() : nullptr;
}

// A missing or non-numeric field reads as 0, so a tactic without "customize" counts as not
// customised.
int IntOf(const Value& value) {
    return value.IsNumber() ? Truncate(value.AsNumber()) : 0;
}

// A tactic id as the tables' keys write it.
std::string IdText(const Value& key) {
    // Keys may be numbers or strings; both become text, so 7 and "7" give the same id and compare
    // equal to the current one.
    return key.IsNumber() ? std::to_string(Truncate(key.AsNumber())) : key.AsString();
}

// A missing table, key or translation gives an empty label, not an error.
std::string Translated(const Ref<LuaTable>& translation, const Value& key) {
    if (!translation || !key.IsString())
        return {};
    const Value text = translation->Get(key);
    return text.IsString() ? text.AsString() : std::string();
}

// Reads the leading digits: "12" gives 12, and text that does not start with a number leaves 0.
int IdNumber(const std::string& text) {
    int id = 0;
    std::from_chars(text.data(), text.data() + text.size(), id);
    return id;
}

// Keeps the tactic's table with its id, because the click handler needs both later.
struct MenuEntry {
    std::string id;
    std::string label;
    Ref<LuaTable> tactic;
};

}

void TacticsBoxView::Start() {
    PATCHABLE();
    BindAll();
    BuildMenu();
    // Set last, so that ResetView does nothing until the starting id has been read.
    hasInited = true;
}

void TacticsBoxView::OnEnable() {
    PATCHABLE();
    if (const Ref<FightMenuManager> root = FightMenuManager::GetInstance())
        root->SetPanelActive(MatchConstants::CurrentUIPanel::PLAYER_NAME_PANEL, false);
}

void TacticsBoxView::BindAll() {
    PATCHABLE();
    // Weak, so the button's listener does not keep this view alive.
    const Weak<TacticsBoxView> weak(this);
    RegisterButtonClickEvent(changeTactics, Action<>([weak] {
                                 if (const Ref<TacticsBoxView> self = weak.Lock())
                                     self->OpenTacticsPanel();
                             }));
}

void TacticsBoxView::OpenTacticsPanel() {
    PATCHABLE();
    if (const Ref<Engine::SceneObject> area = ObjectOf(rectTransform))
        Show(area, !area->activeSelf());
}

void TacticsBoxView::BuildMenu() {
    PATCHABLE();
    const Ref<LuaTable> tacticsList = TacticsList();
    if (!tacticsList)
        return;
    // Remembered as the target of ResetView. Later choices overwrite "useId" in the table but not
    // this field.
    initUseId = IntOf(tacticsList->Get("useId"));
    const std::string currentId = std::to_string(initUseId);
    const Ref<LuaTable> translation = LuaTableUtils::GetVesperTable("data.Translation");

    std::vector<MenuEntry> entries;
    // The user's own tactics are collected first, which puts their buttons ahead of the presets.
    if (const Ref<LuaTable> list = tacticsList->Get<Ref<LuaTable>>("list"))
        list->ForEach<Value, Ref<LuaTable>>([&](const Value& key, const Ref<LuaTable>& tactic) {
            if (!tactic || IntOf(tactic->Get("customize")) != 1)
                return;
            // A name given to the tactic wins; the translated "t_name" is only the fallback for an
            // empty one.
            std::string label = tactic->Get("name").AsString();
            if (label.empty())
                label = Translated(translation, tactic->Get("t_name"));
            const std::string id = IdText(key);
            if (id == currentId)
                SetText(currentTacticsName, label);
            entries.push_back({id, label, tactic});
        });
    if (const Ref<LuaTable> presets = LuaTableUtils::GetVesperTable("data.FormationModels"))
        presets->ForEach<Value, Ref<LuaTable>>([&](const Value& key, const Ref<LuaTable>& tactic) {
            // Both flags must read 0. As missing fields also read 0, a preset that carries neither
            // flag is listed.
            if (!tactic || IntOf(tactic->Get("customize")) != 0 || IntOf(tactic->Get("isAiTactic")) != 0)
                return;
            entries.push_back({IdText(key), Translated(translation, tactic->Get("t_name")), tactic});
        });

    // Checked after the collection, so the current tactic's name is filled in even when no buttons
    // can be made.
    if (!PrefabCache::TacticsMenuButton || !menuButtonParent) {
        WarnOnce("The tactics menu has no button template or no parent");
        return;
    }
    const Weak<TacticsBoxView> weak(this);
    for (const MenuEntry& entry : entries) {
        const auto copy = Cast<Engine::SceneObject>(
            Engine::EngineObject::Instantiate(PrefabCache::TacticsMenuButton, menuButtonParent, false));
        const auto button = copy ? copy->GetComponent<TacticsMenuButtonView>() : nullptr;
        if (!button)
            continue;
        button->InitView(entry.id, entry.label, entry.id == currentId);
        const auto clickable = copy->GetComponent<Engine::UI::Button>();
        const int id = IdNumber(entry.id);
        // Each handler owns its id and a reference to its tactic, as the entries are gone once
        // this method returns.
        RegisterButtonClickEvent(
            clickable, Action<>([weak, id, idText = entry.id, tactic = entry.tactic] {
                const Ref<TacticsBoxView> self = weak.Lock();
                if (!self)
                    return;
                self->SwitchTactics(id, tactic);
                const Ref<Engine::Transform> parent = self->menuButtonParent;
                // Every button in the parent gets the chosen id and decides for itself: after a
                // click on "3", the button with id 3 turns current and the one with id 1 turns
                // normal.
                for (int i = 0; parent && i < parent->childCount(); ++i)
                    if (const auto other = parent->GetChild(i)->sceneObject()->GetComponent<TacticsMenuButtonView>())
                        other->ResetUsedTactics(idText);
            }));
    }
}

void TacticsBoxView::SwitchTactics(int id, const Ref<LuaTable>& tacticsData) {
    PATCHABLE(id, tacticsData);
    if (const Ref<LuaTable> tacticsList = TacticsList())
        tacticsList->Set("useId", Value::From(id));
    MatchInfoModel::GetInstance()->UpdatePlayerTacticsData(tacticsData);
    // A reset stops here: table and model are restored, but the simulation gets no change flag and
    // the list area stays as it is.
    if (isReset)
        return;
    EmulatorInput::GetInstance()->SetIsTacticsChanged(true);
    Show(ObjectOf(rectTransform), false);
}

void TacticsBoxView::ResetView() {
    PATCHABLE();
    if (!hasInited)
        return;
    // Must be true around SwitchTactics and false again afterwards, or later clicks would no
    // longer reach the simulation.
    isReset = true;
    if (const Ref<LuaTable> tacticsList = TacticsList())
        if (const Ref<LuaTable> list = tacticsList->Get<Ref<LuaTable>>("list")) {
            // Lua tables treat "3" and 3 as different keys, so the text form is tried first and
            // the number second.
            Ref<LuaTable> tactic = list->Get<Ref<LuaTable>>(std::to_string(initUseId));
            if (!tactic)
                tactic = list->Get<Ref<LuaTable>>(initUseId);
            if (tactic)
                SwitchTactics(initUseId, tactic);
        }
    isReset = false;
}

void TacticsBoxView::ChangeAttackMentality(float value) {
    PATCHABLE(value);
    const Ref<Models::Team> team = PlayerTeam();
    const Ref<LuaTable> tactics = team ? team->Tactics() : nullptr;
    if (!tactics)
        return;
    // The current tactics table is edited in place and then passed to the model, so its other
    // fields keep their values.
    tactics->Set("attackMentality", Value::From(Truncate(value)));
    MatchInfoModel::GetInstance()->UpdatePlayerTacticsData(tactics);
    if (isReset)
        return;
    EmulatorInput::GetInstance()->SetIsTacticsChanged(true);
    if (const Ref<FightMenuManager> root = FightMenuManager::GetInstance())
        root->ShowTacticsArrow();
}

void TacticsBoxView::RegisterButtonClickEvent(const Ref<Engine::UI::Button>& targetBtn, const Action<>& clickHandler) {
    PATCHABLE(targetBtn, clickHandler);
    if (targetBtn)
        targetBtn->onClick->AddListener(clickHandler);
}

// A null slider is skipped, as with the buttons above.
void TacticsBoxView::RegisterSliderEvent(const Ref<Engine::UI::Slider>& slider, const Action<float>& handler) {
    PATCHABLE(slider, handler);
    if (slider)
        slider->onValueChanged->AddListener(handler);
}

}
