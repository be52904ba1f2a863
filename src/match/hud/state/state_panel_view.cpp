/*
 * Fills the state panel from the match model and passes buffs on to the athletes' rows. Init
 * builds the rows, then the weather and pitch details, and makes a click on the mask toggle the
 * panel. Rows are stored by on-field id, but buffs arrive by athlete id, so RowOfAthlete searches
 * for the row that now shows the athlete. After a substitution, UpdatePlayerState must run before
 * buffs of the new athlete can find a row. The match model and its base info must exist before
 * Init.
 */
#include "match/hud/state/state_panel_view.h"

#include "foundation/language/language_converter.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_view_helpers.h"
#include "match/hud/menu/note_panel_view.h"
#include "match/hud/state/state_item_view.h"
#include "match/models/match_info_model.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/render/sprite.h"
#include "resources/res_manager.h"

namespace qx::CoreGame::UI::Views {

using namespace HudView;
using Models::Athlete;
using Models::MatchInfoModel;

namespace {

constexpr const char* WeatherIconFolder = "Assets/QuarrixRes/Game/UI/Match/Loading/Images/Icon_";
constexpr const char* GrassIconFolder = "Assets/QuarrixRes/Game/UI/Scene/Court/Images/TechnologyHall/Details/";
// The full-width comma between the two parts of a grass description.
constexpr std::string_view FullWidthComma = "\xEF\xBC\x8C";

// A failed load leaves the image's present sprite in place and logs a warning.
void ShowSprite(const Ref<Engine::UI::Image>& image, const std::string& path) {
    if (!image)
        return;
    if (const auto sprite = Cast<Engine::Sprite>(ResManager::LoadRes(path, TypeOf<Engine::Sprite>())))
        image->sprite(sprite);
    else
        WarnOnce("The state panel has no sprite " + path);
}

std::vector<Ref<Athlete>> AthletesOfBothTeams() {
    std::vector<Ref<Athlete>> athletes;
    const Ref<MatchInfoModel> model = MatchInfoModel::GetInstance();
    for (const Ref<Models::Team>& team : {model->PlayerTeam(), model->OpponentTeam()})
        if (team)
            for (const Ref<Athlete>& athlete : team->GetInitAthletesData())
                athletes.push_back(athlete);
    return athletes;
}

// One full-width comma gives the text after it; with none, or with two, the result is empty and
// the label is blank.
std::string SecondPart(const std::string& description) {
    const size_t comma = description.find(FullWidthComma);
    if (comma == std::string::npos)
        return {};
    const std::string rest = description.substr(comma + FullWidthComma.size());
    // Exactly two parts: a second comma makes three.
    return rest.find(FullWidthComma) == std::string::npos ? rest : std::string();
}

}

// Run this once per view: a second call would add another click listener, and two toggles per
// click would cancel out.
void StatePanelView::Init() {
    PATCHABLE();
    InitPlayersPanel();
    BuildWeatherInfo();
    BuildGrassInfo();
    // The listener holds the view weakly and locks it on each click, so a click after the view has
    // gone does nothing.
    const Weak<StatePanelView> weak(this);
    if (mask)
        mask->onClick->AddListener(Action<>([weak] {
            if (const Ref<StatePanelView> self = weak.Lock())
                self->ToggleStatePanel();
        }));
}

void StatePanelView::InitPlayersPanel() {
    PATCHABLE();
    stateItemScriptMap.Clear();
    const Ref<Engine::EngineObject> row = ResManager::LoadRes(StateItemPath);
    if (!row) {
        WarnOnce(std::string("The state panel has no row template ") + StateItemPath);
        return;
    }
    for (const Ref<Athlete>& athlete : AthletesOfBothTeams()) {
        const auto copy = Cast<Engine::SceneObject>(Engine::EngineObject::Instantiate(row));
        const auto item = copy ? copy->GetComponent<StateItemView>() : nullptr;
        if (!item)
            continue;
        item->Init(athlete);
        const Ref<Engine::Transform> place = copy->transform();
        // Passing false keeps the copy's local placement rather than its world one. Scale and
        // position are set afterwards because they are relative to the pane.
        place->SetParent(leftPane, false);
        place->localScale(Engine::Vector3(1, 1, 1));
        place->localPosition(Engine::Vector3(0, 0, 0));
        // Keyed by on-field id, so that a substitute can find the row of the athlete it replaces.
        stateItemScriptMap.Set(athlete->OnfieldId(), item);
    }
}

void StatePanelView::BuildWeatherInfo() {
    PATCHABLE();
    const Ref<Models::MatchBaseInfo> info = MatchInfoModel::GetInstance()->MatchBaseInfo();
    // The name comes from this view's own record, while the icon and the level come from the match
    // info.
    SetText(weatherName, weather->Name);
    ShowSprite(weatherIcon, WeatherIconFolder + info->WeatherTech().value_or("") + ".png");
    const int level = info->WeatherTechLvl();
    Show(weatherLevel, level >= 1);
    if (level >= 1)
        SetText(weatherLevel, "Lv" + std::to_string(level));
    Show(skillGroup, weather->skillAffect && weather->skillAffect.Count() > 0);
}

void StatePanelView::BuildGrassInfo() {
    PATCHABLE();
    const Ref<Models::MatchBaseInfo> info = MatchInfoModel::GetInstance()->MatchBaseInfo();
    if (defBuffTxt) {
        // The parent is switched rather than the label, so whatever else sits under it shows and
        // hides too.
        if (const Ref<Engine::Transform> parent = defBuffTxt->transform()->parent())
            Show(parent->sceneObject(), !info->OpponentBuff().value_or("").empty());
        SetText(defBuffTxt, LanguageConverter::GetLangValue("guildwar_defBuff"));
    }
    SetText(grassName, grass->Name);
    ShowSprite(grassIcon, GrassIconFolder + info->GrassTech().value_or("") + ".png");
    SetText(grassDesc, SecondPart(grass->Description));
    const int level = info->GrassTechLvl();
    Show(grassLevel, level > 0);
    if (level > 0)
        SetText(grassLevel, "Lv" + std::to_string(level));
}

void StatePanelView::UpdatePlayerState() {
    PATCHABLE();
    for (const Ref<Athlete>& athlete : AthletesOfBothTeams())
        UpdatePlayersPanelItem(athlete);
}

void StatePanelView::UpdatePlayersPanelItem(const Ref<Athlete>& athleteData) {
    PATCHABLE(athleteData);
    // An athlete who already has a row is left alone, because Init would zero the total and hide
    // the buffs. If athlete 15 replaces 12 in slot 7, no row shows 15 yet, so the row under key 7
    // is bound to 15; later buffs for 12 then find no row.
    if (!athleteData || RowOfAthlete(athleteData->Id()))
        return;
    if (const auto* row = stateItemScriptMap.Find(athleteData->OnfieldId()); row && *row)
        (*row)->Init(athleteData);
}

void StatePanelView::OnAthleteBuff(const Entity::AthleteBuff& buff) {
    PATCHABLE(buff);
    if (buff.State() == 0)
        AddBuff(buff);
    else
        RemoveBuff(buff);
}

void StatePanelView::AddBuff(const Entity::AthleteBuff& buff) {
    PATCHABLE(buff);
    // Each event counts as one application and the row adds up repeats. A buff for an athlete
    // without a row is dropped.
    if (const Ref<StateItemView> row = RowOfAthlete(buff.AthleteId()))
        row->AddBuff(New<BuffData>(buff.SkillId().value_or(""), buff.Value(), 1));
}

void StatePanelView::RemoveBuff(const Entity::AthleteBuff& buff) {
    PATCHABLE(buff);
    // The row finds its entry by skill id, subtracts the value of this event and lowers the count
    // by one.
    if (const Ref<StateItemView> row = RowOfAthlete(buff.AthleteId()))
        row->RemoveBuff(New<BuffData>(buff.SkillId().value_or(""), buff.Value(), 1));
}

void StatePanelView::ToggleStatePanel() {
    PATCHABLE();
    const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
    if (root && root->note)
        root->note->ToggleStatePanel();
}

Ref<StateItemView> StatePanelView::RowOfAthlete(int athleteId) const {
    PATCHABLE(athleteId);
    // The athlete id is not the map's key, so the rows are checked one by one until one matches.
    for (const auto& [onfieldId, row] : stateItemScriptMap)
        if (row && row->athleteId == athleteId)
            return row;
    return nullptr;
}

}
