/*
 * Sets up the button for a plain shot or a skill, turns a skill's region numbers into rectangles
 * on the pitch, and passes pointer events on to callbacks. Init looks the skill up in the Lua
 * tables and keeps the regions of a with-ball skill in skillRects, which a click on the zone
 * button later hands to its callback. It may run again on the same button, so it sets each state
 * afresh. The last part lays an advised area flat on the pitch.
 */
#include "match/manual/choice/manual_operate_button.h"

#include "app/binding/lua_table.h"
#include "app/binding/lua_table_utils.h"
#include "foundation/language/language_converter.h"
#include "foundation/logging/log.h"
#include "match/animation/maths/geometry_util.h"
#include "match/host/hub/game_hub.h"
#include "match/host/lua_bridge.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_scripts.h"
#include "match/hud/hud_view_helpers.h"
#include "match/models/dressing/asset_finder.h"
#include "match/models/match_info_model.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/frame/debug.h"
#include "ui/toolkit/images/quarrix_image.h"
#include "ui/toolkit/widgets/quarrix_button.h"

#include <algorithm>
#include <fmt/format.h>

namespace qx {

using namespace Engine;
using namespace Engine::UI;
using CoreGame::UI::Models::MatchInfoModel;
using CoreGame::UI::Views::FightMenuManager;
using CoreGame::UI::Views::HudScripts::IsTrainingCamp;
using CoreGame::UI::Views::HudView::Show;

namespace {

Ref<Vesper::LuaTable> SkillsTable() {
    const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
    // The table already held by the HUD root is preferred; the lookup by name serves when there is
    // no root or it has no table.
    return root && root->SkillsTable ? root->SkillsTable : LuaTableUtils::GetVesperTable("data.Skills");
}

std::vector<float> NumbersOf(const Ref<Vesper::LuaTable>& region) {
    std::vector<float> numbers;
    // Lua arrays start at 1, so the last index equals the length.
    for (int i = 1; i <= region->Length(); ++i)
        numbers.push_back(region->Get<float>(i));
    return numbers;
}

}

void ManualOperateButton::Init(const std::string& skillId, bool inside) {
    PATCHABLE(skillId, inside);
    SkillId = skillId;
    // An empty id stands for the plain shot, which has no regions and can be pressed whatever
    // inside says.
    const bool plain = skillId.empty();
    Show(operateTypeImage, plain);
    Show(skillImage, !plain);
    // Cleared on each setup; otherwise a button set up three times for skills with regions would
    // fire its zone callback three times per click.
    if (btnZone)
        btnZone->onClick->RemoveAllListeners();
    if (plain) {
        if (skillName)
            skillName->text(LanguageConverter::GetLangValue("manual_normal_shoot"));
        skillRects = nullptr;
        Show(btnZone, false);
        Show(nearBg, false);
        Show(insideBg, true);
        Show(shootBg, true);
        if (btn)
            btn->interactable(true);
        if (skillImage)
            skillImage->color(Color(1, 1, 1, 1));
        return;
    }
    // A skill that "data.Skills" lacks keeps an empty name and the fallback icon; the choice goes on.
    const Ref<Vesper::LuaTable> skills = SkillsTable();
    const Ref<Vesper::LuaTable> entry = skills ? skills->Get<Vesper::LuaTable>(skillId) : nullptr;
    std::string name;
    if (entry) {
        const Ref<Vesper::LuaTable> translation = LuaTableUtils::GetVesperTable("data.Translation");
        // The entry holds a translation key, not the name itself; without the translation table
        // the name stays empty.
        const std::string key = entry->Get<std::string>("t_skillName");
        name = translation ? translation->Get<std::string>(key) : std::string();
        if (skillImage)
            skillImage->overrideSprite(AssetFinderCs::GetMatchSkillIcon(entry->Get<std::string>("picIndex")));
    } else {
        Log::Warning("Skill {} not found in Skills", skillId);
        if (skillImage)
            skillImage->overrideSprite(AssetFinderCs::GetMatchSkillIcon(""));
    }
    if (skillName)
        skillName->text(name);
    const Ref<LuaBridge> bridge = LuaBridge::GetInstance();
    // Without an entry, or while the bridge function is not set, the skill counts as one without
    // the ball and gets no regions.
    const bool withBall = entry && bridge->IsWithBallSkill && bridge->IsWithBallSkill(skillId);
    skillRects = withBall ? GetSkillRegions(skills, skillId) : nullptr;
    // The listener holds the button weakly, so the two do not keep each other alive.
    if (skillRects && btnZone)
        btnZone->onClick->AddListener(Action<>([self = Weak<ManualOperateButton>(this)] {
            if (const Ref<ManualOperateButton> button = self.Lock())
                button->OnSkillZoneBtnClick();
        }));
    // A training camp hides the zone button even when regions exist.
    Show(btnZone, withBall && skillRects && !IsTrainingCamp(MatchInfoModel::Built()));
    Show(btnZoneEffect, !inside);
    Show(nearBg, !inside);
    Show(insideBg, inside);
    Show(shootBg, inside);
    // Outside the zone the skill remains visible but locked, with its icon tinted cyan and the
    // near background in place of the inside one.
    if (btn)
        btn->interactable(inside);
    if (skillImage)
        skillImage->color(inside ? Color(1, 1, 1, 1) : Color(0, 1, 1, 1));
}

// Returns null when the entry or its region is missing or the numbers do not form whole groups of
// four; Init then hides the zone button.
List<Rect> ManualOperateButton::GetSkillRegions(const Ref<Vesper::LuaTable>& skillsTable, const std::string& skillId) {
    PATCHABLE_STATIC(skillsTable, skillId);
    const Ref<Vesper::LuaTable> entry = skillsTable ? skillsTable->Get<Vesper::LuaTable>(skillId) : nullptr;
    if (!entry) {
        Engine::Debug::LogWarning(fmt::format("Skill {} not found in Skills", skillId));
        return nullptr;
    }
    const Ref<Vesper::LuaTable> region = entry->Get<Vesper::LuaTable>("region");
    if (!region) {
        Engine::Debug::LogWarning(fmt::format("Skill {} has no field 'region' in Skills", skillId));
        return nullptr;
    }
    std::vector<float> numbers = NumbersOf(region);
    const std::string baseId = entry->Get<std::string>("skillBaseID");
    // The base skill's numbers are appended to the skill's own. A skill that names itself as base
    // is passed over, or its regions would be read twice.
    if (!baseId.empty() && baseId != skillId) {
        const Ref<Vesper::LuaTable> base = skillsTable->Get<Vesper::LuaTable>(baseId);
        const Ref<Vesper::LuaTable> baseRegion = base ? base->Get<Vesper::LuaTable>("region") : nullptr;
        // A missing base costs just its own regions; those of the skill remain.
        if (!base)
            Engine::Debug::LogWarning(fmt::format("Base Skill {} not found in Skills", baseId));
        else if (!baseRegion)
            Engine::Debug::LogWarning(fmt::format("Base Skill {} has no field 'region' in Skills", baseId));
        else
            for (float number : NumbersOf(baseRegion))
                numbers.push_back(number);
    }
    // Checked on the joined list: 4 own and 4 base numbers make two rectangles, while 6 numbers in
    // all are refused.
    if (numbers.size() < 4 || numbers.size() % 4 != 0) {
        Engine::Debug::LogWarning(fmt::format("Skill {} has region length of {}", skillId, numbers.size()));
        return nullptr;
    }
    const Ref<GameHub> hub = GameHub::GetInstance();
    const bool north = hub && hub->matchInfo.IsPlayerOnNorth();
    // For a player on the north side, both axes change sign, which turns the regions half a circle
    // about the origin.
    return RegionRects(numbers, north ? -1.0f : 1.0f);
}

List<Rect> ManualOperateButton::RegionRects(const std::vector<float>& numbers, float sign) {
    List<Rect> rects;
    for (size_t i = 0; i + 3 < numbers.size(); i += 4) {
        // Each group holds y, x, y, x. With sign 1, {10, -5, 20, 5} gives x from -5 to 5 and y
        // from 10 to 20; with sign -1, y runs from -20 to -10. Changing the sign swaps the ends,
        // so without min and max the sizes would turn negative.
        const float x0 = std::min(sign * numbers[i + 1], sign * numbers[i + 3]);
        const float x1 = std::max(sign * numbers[i + 1], sign * numbers[i + 3]);
        const float y0 = std::min(sign * numbers[i], sign * numbers[i + 2]);
        const float y1 = std::max(sign * numbers[i], sign * numbers[i + 2]);
        const Rect rect(x0, y0, x1 - x0, y1 - y0);
        // Exact repeats are dropped before combining, as when a skill lists the same region as its
        // base.
        bool seen = false;
        for (const Rect& earlier : rects)
            seen = seen || earlier == rect;
        if (!seen)
            rects.Add(rect);
    }
    return GeometryUtil::CombineRects(rects);
}

void ManualOperateButton::OnPointerClick(const Ref<PointerEventData>& eventData) {
    PATCHABLE(eventData);
    if (ManualOperateButtonClickEvent)
        ManualOperateButtonClickEvent(eventData);
}

void ManualOperateButton::OnPointerDown(const Ref<PointerEventData>& eventData) {
    PATCHABLE(eventData);
    if (ManualOperateButtonDownEvent)
        ManualOperateButtonDownEvent(eventData);
}

void ManualOperateButton::OnPointerUp(const Ref<PointerEventData>& eventData) {
    PATCHABLE(eventData);
    if (ManualOperateButtonUpEvent)
        ManualOperateButtonUpEvent(eventData);
}

void ManualOperateButton::OnSkillZoneBtnClick() {
    PATCHABLE();
    // The zone listener is added only when regions exist, so the callback gets a list that is not
    // null.
    if (SkillZoneButtonClickEvent)
        SkillZoneButtonClickEvent(skillRects);
}

void ManualOperateEventHandler::OnDrag(const Ref<PointerEventData>& eventData) {
    PATCHABLE(eventData);
    if (OnDragEvent)
        OnDragEvent(eventData);
}

void ManualOperateEventHandler::OnPointerDown(const Ref<PointerEventData>& eventData) {
    PATCHABLE(eventData);
    if (OnButtonDownEvent)
        OnButtonDownEvent(eventData);
}

void ManualOperateEventHandler::OnPointerUp(const Ref<PointerEventData>& eventData) {
    PATCHABLE(eventData);
    if (OnButtonUpEvent)
        OnButtonUpEvent(eventData);
}

void ManualOperateEventHandler::OnPointerClick(const Ref<PointerEventData>& eventData) {
    PATCHABLE(eventData);
    // A release that ends a drag is not passed on as a click; the down, up and drag events go
    // through regardless.
    if (OnButtonClickEvent && !eventData->dragging)
        OnButtonClickEvent(eventData);
}

void AdvicedSkillArea::Init(float x, float y, float w, float h) {
    const Ref<Transform> own = transform();
    // The pitch's second coordinate is the world's z; height stays 0.
    own->position(Vector3(x, 0, y));
    const Ref<GameHub> hub = GameHub::GetInstance();
    const bool leftToRight = hub && hub->IsFromLeftToRight();
    // The quarter turn about x lays the area flat, and the half turn about y follows the direction
    // of play.
    own->eulerAngles(leftToRight ? Vector3(90, 180, 0) : Vector3(90, 0, 0));
    // The scale of 0.1 and the factor of 10 in the size cancel out: w = 8 gives a size of 80,
    // which covers 8 units again.
    own->localScale(Vector3(0.1f, 0.1f, 1));
    if (const Ref<RectTransform> rect = TryCast<RectTransform>(own))
        rect->sizeDelta(Vector2(10 * w, 10 * h));
}

}
