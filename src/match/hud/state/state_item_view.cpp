/*
 * Keeps one athlete's running buff total and a list with one entry per skill id, and mirrors both
 * in labels and child objects. AddBuff and RemoveBuff change the entry and the total together,
 * then redraw the affected child and the total. Entry i is drawn by child i, so taking an entry
 * out of the list redraws the children that stand for buffs. Entries beyond the available children
 * still count in the total.
 */
#include "match/hud/state/state_item_view.h"

#include "match/hud/hud_view_helpers.h"
#include "match/hud/state/buff_item_view.h"
#include "match/models/team/athlete.h"
#include "platform/runtime/numbers.h"

#include <cmath>

namespace qx::CoreGame::UI::Views {

using namespace HudView;

namespace {

Ref<Engine::SceneObject> ChildOf(const Ref<Engine::Transform>& parent, int index) {
    if (!parent || index < 0 || index >= parent->childCount())
        return nullptr;
    return parent->GetChild(index)->sceneObject();
}

// The children that stand for buffs: all but the last.
int BuffSlots(const Ref<Engine::Transform>& parent) {
    return parent ? std::max(parent->childCount() - 1, 0) : 0;
}

// The returned index also picks the child that draws the entry; -1 means the skill has no entry.
int FindSkill(const List<Ref<BuffData>>& list, const std::string& skillId) {
    for (int i = 0; i < list.Count(); ++i)
        if (list[i] && list[i]->SkillId == skillId)
            return i;
    return -1;
}

}

std::string StateItemView::FormatTotal(float value) {
    PATCHABLE_STATIC(value);
    // The sign is dropped because the arrows and the colour carry it: -0.125 shows "12%", as the
    // tie 12.5 goes to the even 12.
    return std::to_string(RoundToEven(std::abs(value) * 100.0)) + "%";
}

void StateItemView::Start() {
    PATCHABLE();
    buffListPanelTransform = buffListPanel ? buffListPanel->transform() : nullptr;
}

void StateItemView::Init(const Ref<Models::Athlete>& athlete) {
    PATCHABLE(athlete);
    athleteId = athlete ? athlete->Id() : 0;
    onfieldId = athlete ? athlete->OnfieldId() : 0;
    SetText(playerName, athlete ? athlete->DisplayName().value_or("") : "");
    Show(up, true);
    Show(down, false);
    SetText(valueText, "0%");
    value = 0;
    for (int i = 0; i < BuffSlots(buffListPanelChildTransform); ++i)
        Show(ChildOf(buffListPanelChildTransform, i), false);
}

void StateItemView::ShowValue() {
    PATCHABLE();
    SetText(valueText, FormatTotal(value));
    SetColor(valueText, value > 0 ? Engine::Color::green() : Engine::Color::red());
    Show(up, value > 0);
    Show(down, !(value > 0));
}

void StateItemView::AddBuff(const Ref<BuffData>& data) {
    PATCHABLE(data);
    if (!data)
        return;
    const int found = FindSkill(buffList, data->SkillId);
    if (found >= 0) {
        // A repeated skill adds to its entry instead of taking another child: values 100 and 150
        // leave one entry of 250 with count 2.
        const Ref<BuffData>& entry = buffList[found];
        entry->Value += data->Value;
        entry->Count += 1;
        value += data->Value;
        if (found < BuffSlots(buffListPanelChildTransform))
            if (const auto child = ChildOf(buffListPanelChildTransform, found))
                if (const auto item = child->GetComponent<BuffItemView>())
                    item->UpdateValue(entry->Value, entry->Count);
        ShowValue();
        return;
    }
    // The row stores its own record, since later calls change its value and count and must not
    // change the caller's data.
    const Ref<BuffData> entry = New<BuffData>(data->SkillId, data->Value, data->Count);
    buffList.Add(entry);
    value += data->Value;
    const int position = buffList.Count() - 1;
    // The same bound as BuffSlots: with 5 children the fourth entry is drawn (4 < 5), while a
    // fifth is only kept and counted.
    if (buffListPanelChildTransform && buffList.Count() < buffListPanelChildTransform->childCount())
        if (const auto child = ChildOf(buffListPanelChildTransform, position)) {
            Show(child, true);
            if (const auto item = child->GetComponent<BuffItemView>())
                item->Init(entry);
        }
    ShowValue();
}

void StateItemView::RemoveBuff(const Ref<BuffData>& data) {
    PATCHABLE(data);
    if (!data)
        return;
    const int found = FindSkill(buffList, data->SkillId);
    if (found < 0) {
        if (GLog::IsLogWarningEnabled())
            GLog::LogWarning("cannot find buff to be removed. BuffId = " + data->SkillId);
        ShowValue();
        return;
    }
    const Ref<BuffData> entry = buffList[found];
    entry->Value -= data->Value;
    entry->Count -= 1;
    value -= data->Value;
    // The count, not the value, decides when an entry goes: from count 2, one removal leaves it in
    // place with count 1.
    if (entry->Count != 0) {
        if (found < BuffSlots(buffListPanelChildTransform))
            if (const auto child = ChildOf(buffListPanelChildTransform, found))
                if (const auto item = child->GetComponent<BuffItemView>())
                    item->UpdateValue(entry->Value, entry->Count);
    } else {
        buffList.RemoveAt(found);
        // The later entries have moved down one place: their children must follow.
        RedrawBuffChildren();
    }
    ShowValue();
}

void StateItemView::RedrawBuffChildren() {
    PATCHABLE();
    for (int i = 0; i < BuffSlots(buffListPanelChildTransform); ++i) {
        const auto child = ChildOf(buffListPanelChildTransform, i);
        // Children past the end of the list are hidden. After a removal, an entry that had no
        // child before can move into view.
        if (i >= buffList.Count()) {
            Show(child, false);
            continue;
        }
        Show(child, true);
        if (const auto item = child ? child->GetComponent<BuffItemView>() : nullptr)
            item->UpdateValue(buffList[i]->Value, buffList[i]->Count);
    }
}

}
