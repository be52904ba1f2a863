/*
 * Keeps a queue of label requests for each display id and shows at most one pooled bar per id. A
 * request enters through DisplayLabel, which drops the waiting ones it outranks; TriggerLabel then
 * lets the head of the queue wait, merge into the shown bar or replace it. The steps in
 * DisplayNextSteps fill a bar, hold it for its time, give it back and trigger the queue again. The
 * two pass-target views exist once each and are moved between the bars and this object, while a
 * separate routine walks through suggestedLabels to show the speech bubble on one bar after
 * another.
 */
#include "app/binding/lua_table.h"
#include "match/hud/athlete_labels.h"
#include "match/hud/hud_scripts.h"
#include "match/hud/hud_view_helpers.h"
#include "match/hud/label_bar_view.h"
#include "match/hud/pass_target_views.h"
#include "match/hud/prefab_cache.h"
#include "match/models/dressing/asset_finder.h"
#include "match/models/team/athlete.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/frame/debug.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/maths/random.h"
#include "platform/engine/scene/waits.h"
#include "platform/runtime/numbers.h"

#include <cmath>

namespace qx::CoreGame::UI::Views {

using namespace Engine;
using HudView::Show;
using Models::Athlete;

namespace {

/// Attaches `child` under `parent` keeping its local placement values.
void AttachLocal(const Ref<SceneObject>& child, const Ref<Transform>& parent) {
    if (child && parent)
        child->transform()->SetParent(parent, false);
}

bool ShowsStar(const Ref<Athlete>& athlete) {
    return athlete && athlete->NeedToShowStarSign();
}

}

// LoadCallTheBallMessages only appends, so a second load without clearing the map first would
// double the messages.
void LabelManager::Awake() {
    PATCHABLE();
    athleteLabels = GetComponent<AthleteLabels>();
    LoadCallTheBallMessages();
}

// Fills the bar pool and makes the two pass-target views, hidden, under this object. A missing
// prefab leaves its view null, which the methods below check for.
void LabelManager::Start() {
    PATCHABLE();
    if (PrefabCache::labelBarPool)
        PrefabCache::labelBarPool->Allocate(transform(), 11);
    const auto make = [&](const Ref<EngineObject>& prefab) -> Ref<SceneObject> {
        // TryCast gives null when the prefab's copy is no scene object, and the view is then
        // treated as missing.
        const Ref<SceneObject> view = prefab ? TryCast<SceneObject>(EngineObject::Instantiate(prefab)) : nullptr;
        if (view) {
            Show(view, false);
            AttachLocal(view, transform());
        }
        return view;
    };
    selectedPassTargetView = make(PrefabCache::SelectedPassTarget);
    suggestedPassTargetView = make(PrefabCache::SuggestedPassTarget);
}

void LabelManager::OnDestroy() {
    PATCHABLE();
    callTheBallMessages.clear();
}

// Groups the rows by condition and then by player id. Without the calls table the map stays empty,
// and RandomCallTheBallMessage falls back to the condition's own text. Without the translation
// table the rows are still added, with a text made from an empty value.
void LabelManager::LoadCallTheBallMessages() {
    const Ref<Vesper::LuaTable> translation = HudScripts::Table("data.Translation");
    const Ref<Vesper::LuaTable> calls = HudScripts::Table("data.CallForTheBall");
    if (!calls)
        return;
    calls->ForEach<Value, Ref<Vesper::LuaTable>>([&](const Value&, const Ref<Vesper::LuaTable>& entry) {
        if (!entry)
            return;
        const std::string condition = HudScripts::KeyText(entry->Get<Value>("condition"));
        const std::string player = HudScripts::KeyText(entry->Get<Value>("playerID"));
        const Value key = entry->Get<Value>("t_text");
        const Value text = translation && !key.IsNull() ? translation->Get<Value>(key) : Value();
        callTheBallMessages[condition][player].push_back(HudScripts::KeyText(text));
    });
}

// Picks a message in steps: the player's own list for the condition, else the "default" list. An
// unknown condition returns the condition itself, and a condition with neither list, or with an
// empty one, returns the player id.
std::string LabelManager::RandomCallTheBallMessage(const std::string& cid, const std::string& condition) {
    PATCHABLE(cid, condition);
    const auto byCondition = callTheBallMessages.find(condition);
    if (byCondition == callTheBallMessages.end())
        return condition;
    auto list = byCondition->second.find(cid);
    if (list == byCondition->second.end())
        list = byCondition->second.find("default");
    if (list == byCondition->second.end() || list->second.empty())
        return cid;
    // The upper bound is the list's size, so Range must exclude it: with three messages the index
    // has to be 0, 1 or 2. The empty list was turned away above.
    return list->second[static_cast<size_t>(Random::Range(0, static_cast<int>(list->second.size())))];
}

// The result is a handle to the stored queue, so removing or clearing through it changes what
// athleteLists holds. It is null for an id that has never had a request.
List<Ref<AthleteLabelData>> LabelManager::QueueOf(int displayId) const {
    const auto found = athleteLists.find(displayId);
    return found == athleteLists.end() ? nullptr : found->second;
}

Ref<SceneObject> LabelManager::BarOf(int displayId) const {
    const auto found = currentTextBarDict.find(displayId);
    return found == currentTextBarDict.end() ? nullptr : found->second;
}

// The outranked requests are removed before the new one is added. In the other order a request
// with replaceWithEqualPriority would match its own priority and remove itself.
void LabelManager::DisplayLabel(const Ref<AthleteLabelData>& labelData) {
    PATCHABLE(labelData);
    if (!labelData)
        return;
    const int displayId = labelData->GetDisplayId();
    List<Ref<AthleteLabelData>>& queue = athleteLists[displayId];
    if (!queue)
        queue = List<Ref<AthleteLabelData>>();
    RemoveLowProrityItem(queue, labelData);
    queue.Add(labelData);
    TriggerLabel(displayId);
}

// Walks from the back, so that a removal does not shift the entries still to be visited. With
// waiting priorities 1, 3, 2 and a new request of 2, the 1 goes and 3, 2 stay; if the new request
// also replaces equals, only the 3 stays. An empty entry counts as priority 0.
void LabelManager::RemoveLowProrityItem(const List<Ref<AthleteLabelData>>& athletes,
                                        const Ref<AthleteLabelData>& labelInfo) {
    PATCHABLE(athletes, labelInfo);
    if (!athletes || !labelInfo)
        return;
    // The list is a handle: what is removed here leaves the caller's queue.
    for (int i = athletes.Count() - 1; i >= 0; --i) {
        const int priority = athletes[i] ? athletes[i]->priority : 0;
        if (priority < labelInfo->priority || (labelInfo->replaceWithEqualPriority && priority == labelInfo->priority))
            athletes.RemoveAt(i);
    }
}

// The map entry is erased first, so callers must pass a reference of their own and not the entry
// itself. The number in textBarPriority is left behind, which is why TriggerLabel trusts it only
// while a bar is shown.
void LabelManager::ReleaseBar(int displayId, const Ref<SceneObject>& bar) {
    currentTextBarDict.erase(displayId);
    if (athleteLabels)
        athleteLabels->RemoveLabel(bar);
    Show(bar, false);
    if (PrefabCache::labelBarPool)
        PrefabCache::labelBarPool->ReturnObject(bar);
}

// Decides what happens to the first waiting request only. It runs when a request comes in and
// again when a bar's time is over, which keeps the queue moving.
void LabelManager::TriggerLabel(int displayId) {
    PATCHABLE(displayId);
    List<Ref<AthleteLabelData>> queue = QueueOf(displayId);
    if (!queue || queue.Count() == 0)
        return;
    // A copy: the head leaves the queue below and is shown after that.
    const Ref<AthleteLabelData> head = queue[0]; // NOLINT(performance-unnecessary-copy-initialization)
    const Ref<SceneObject> shown = BarOf(displayId);
    const auto recorded = textBarPriority.find(displayId);
    if (shown && recorded != textBarPriority.end()) {
        // With priority 2 on screen, a head of 3 wins at once, a head of 2 wins only if it
        // replaces equals, and a head of 1 does not win.
        const bool headWins = head && (head->priority > recorded->second ||
                                       (head->priority == recorded->second && head->replaceWithEqualPriority));
        if (!headWins) {
            // A head that does not win may still be merged into the shown bar. It then leaves the
            // queue without steps of its own, and the bar keeps the timing of the request it was
            // opened for. Otherwise it waits.
            if (OnUpdateLabel(head, shown->GetComponent<LabelBarView>()))
                queue.RemoveAt(0);
            return;
        }
    }
    // This takes the bar away but does not stop the steps that opened it; they run to their end
    // and find by the serial number that the bar is no longer theirs.
    if (shown)
        ReleaseBar(displayId, shown);
    // Taken out before the steps start, since their search for waiting requests of priority 3
    // would otherwise find this request itself.
    queue.RemoveAt(0);
    if (head)
        StartRoutine(DisplayNext(head, head->athlete, queue));
}

// Merges a request into the bar already shown and tells whether it did. Suggested targets,
// selected targets and athletes who need the star are merged; on false the caller leaves the
// request in the queue.
bool LabelManager::OnUpdateLabel(const Ref<AthleteLabelData>& labelInfo, const Ref<LabelBarView>& textBarScript) {
    PATCHABLE(labelInfo, textBarScript);
    if (!labelInfo || !textBarScript)
        return false;
    if (labelInfo->isSuggestedPassTarget) {
        // The message is drawn once per listed bar, so that repeated suggestions do not change the
        // bubble's text. It is stored in the request the bar was opened with, because
        // SuggestionSteps reads it from there.
        if (std::find(suggestedLabels.begin(), suggestedLabels.end(), textBarScript) == suggestedLabels.end()) {
            const std::string cid = labelInfo->athlete ? labelInfo->athlete->Cid().value_or("") : "";
            const std::string message = RandomCallTheBallMessage(cid, labelInfo->callTheBallCondition);
            if (textBarScript->labelInfo)
                textBarScript->labelInfo->callTheBallMessage = message;
            suggestedLabels.push_back(textBarScript);
        }
        OnSelectedPassTarget(labelInfo, textBarScript);
        return true;
    }
    if (labelInfo->isSelectedPassTarget || ShowsStar(labelInfo->athlete)) {
        OnSelectedPassTarget(labelInfo, textBarScript);
        return true;
    }
    return false;
}

Routine LabelManager::DisplayNext(Ref<AthleteLabelData> labelInfo, Ref<Athlete> athlete,
                                  List<Ref<AthleteLabelData>> queue) {
    PATCHABLE(labelInfo, athlete, queue);
    return DisplayNextSteps(std::move(labelInfo), std::move(athlete), std::move(queue));
}

// The arguments are taken by value because the steps outlive the call that starts them. The queue
// is still the stored list, so requests that arrive during the waits are seen here. The request
// itself must not be null.
Routine LabelManager::DisplayNextSteps(Ref<AthleteLabelData> labelInfo, Ref<Athlete> athlete,
                                       List<Ref<AthleteLabelData>> queue) {
    const int displayId = labelInfo->GetDisplayId();
    textBarPriority[displayId] = labelInfo->priority;
    // Marks these steps as the latest for the display id. Newer steps raise the number, and the
    // older ones then leave the bar alone when they end.
    const int serial = ++textBarSerialNumber[displayId];

    const Ref<SceneObject> bar = PrefabCache::labelBarPool ? PrefabCache::labelBarPool->GetObject() : nullptr;
    const Ref<LabelBarView> view = bar ? bar->GetComponent<LabelBarView>() : nullptr;
    if (!view) {
        // Without a bar template the request still takes its time, so that callbacks and the queue go on.
        co_yield New<WaitForSecondsRealtime>(labelInfo->displayTime);
        if (labelInfo->callbackFunc)
            labelInfo->callbackFunc();
        TriggerLabel(displayId);
        co_return;
    }
    AttachLocal(bar, transform());
    const float scale = labelInfo->scale;
    bar->transform()->localScale(Vector3(scale, scale, scale));
    Show(bar, true);
    // Comes before the settings below, because Init hides the skill part and the star and restarts
    // the animator; called later, it would undo them. A pooled bar may still carry the look of its
    // last use.
    view->Init(transform());
    view->labelInfo = labelInfo;
    view->SetText(labelInfo->labelText, labelInfo->textColor);
    view->SetTriangleVisible(labelInfo->triangleVisible);
    if (ShowsStar(athlete))
        view->ShowSuggestedStar();
    else
        view->HideSuggestedStar();
    // From here on TriggerLabel finds the bar and weighs new requests against it.
    currentTextBarDict[displayId] = bar;

    // Becomes the y part of the offset given to AddLabel. A missing athlete, or a height that is
    // not above zero, gets 1.8.
    const float height = athlete && athlete->Height() > 0 ? athlete->Height() / 100 : 1.8f;
    Ref<Sprite> icon;
    if (!labelInfo->iconName.empty()) {
        // The cache is asked first and the asset finder only on a miss. If neither has the icon,
        // the bar is shown as a plain label without the skill part.
        if (PrefabCache::SkillIcon && PrefabCache::SkillIcon.ContainsKey(labelInfo->iconName))
            icon = PrefabCache::SkillIcon[labelInfo->iconName];
        if (!icon) {
            Debug::LogWarning("Can't find skill icon: " + labelInfo->iconName);
            icon = AssetFinderCs::GetMatchSkillIcon(labelInfo->iconName);
        }
    }
    if (icon) {
        view->SetSkillValue(labelInfo->iconValue);
        if (athleteLabels)
            athleteLabels->AddLabel(bar, labelInfo->athleteObj, Vector3(0, height, 0), skillDeltaPexel, true, false, 0,
                                    nullptr, 0);
        // The order matters: PlayMoveIn picks its state from the icon's sprite name, PlayFlash
        // works only while the skill part is shown, and SetMarkedSign comes last because a marked
        // skill has to end without the flash.
        view->SetIcon(icon);
        view->PlayMoveIn();
        view->PlayFlash();
        view->SetMarkedSign(labelInfo->markedSkill);
    } else {
        if (athleteLabels)
            athleteLabels->AddLabel(bar, labelInfo->athleteObj, Vector3(0, height, 0), labelDeltaPixel, false, false, 0,
                                    nullptr, 0);
        Show(view->skillBar, false);
    }
    if (labelInfo->isSelectedPassTarget && !labelInfo->isSuggestedPassTarget)
        OnSelectedPassTarget(labelInfo, view);
    if (labelInfo->showPlusEffect) {
        Show(view->skillPlusEffect, true);
        if (view->plusImage)
            view->plusImage->sprite(AssetFinderCs::GetSkillPlusImage(labelInfo->plusImageName));
    } else {
        Show(view->skillPlusEffect, false);
    }

    // A fast match shortens the times; a slowed one does not stretch them.
    const float timeScale = Time::timeScale();
    // The waits below run in real time, so the match speed has to be divided out by hand. A
    // display time of 3 lasts 1.5 seconds at time scale 2, and stays 3 at time scale 0.5.
    const float wait = timeScale > 1 ? labelInfo->displayTime / timeScale : labelInfo->displayTime;
    const float shortWait = timeScale > 1 ? labelInfo->shortDisplayTime / timeScale : labelInfo->shortDisplayTime;
    co_yield New<WaitForSecondsRealtime>(shortWait);
    bool endsEarly = false;
    // A skill label of priority 3 gives way after its short time when another of priority 3 is
    // waiting. With a wait of 2 and a short wait of 0.5 it ends after 0.5 seconds instead of 2.
    if (icon && labelInfo->priority == 3 && queue)
        for (const Ref<AthleteLabelData>& waiting : queue)
            endsEarly = endsEarly || (waiting && waiting->priority == 3);
    if (!endsEarly) {
        // When the short time already covers the whole time there is nothing left to wait for, and
        // the steps yield just once.
        if (wait - shortWait > 0)
            co_yield New<WaitForSecondsRealtime>(wait - shortWait);
        else
            co_yield nullptr;
    }
    // Both tests are needed. The number differs when a newer request took over the id, and the bar
    // differs after RemoveLabel; releasing it then would hand the same bar to the pool twice.
    if (textBarSerialNumber[displayId] == serial && BarOf(displayId) == bar)
        ReleaseBar(displayId, bar);
    // Runs even if the bar was replaced or removed before its time, so a caller can count on it
    // once the steps reach their end.
    if (labelInfo->callbackFunc)
        labelInfo->callbackFunc();
    TriggerLabel(displayId);
}

// Empties the stored queue in place, so running steps see it empty too. They are not stopped: they
// still wait out their time and run their callback.
void LabelManager::RemoveLabel(int displayId) {
    PATCHABLE(displayId);
    if (List<Ref<AthleteLabelData>> queue = QueueOf(displayId))
        queue.Clear();
    if (const Ref<SceneObject> bar = BarOf(displayId))
        ReleaseBar(displayId, bar);
}

// Moves the one shared skills panel onto this bar if the request names catcher skills; otherwise
// the panel is hidden and taken back under this object. The bar's triangle and star are then set
// to match.
void LabelManager::OnSelectedPassTarget(const Ref<AthleteLabelData>& labelInfo,
                                        const Ref<LabelBarView>& textBarScript) {
    PATCHABLE(labelInfo, textBarScript);
    if (!labelInfo || !textBarScript)
        return;
    if (labelInfo->catcherSkillIds && labelInfo->catcherSkillIds.Count() > 0) {
        if (selectedPassTargetView) {
            Show(selectedPassTargetView, true);
            AttachLocal(selectedPassTargetView, textBarScript->transform());
            selectedPassTargetView->transform()->localPosition(Vector3(0, 50, 0));
            if (const auto panel = selectedPassTargetView->GetComponent<SelectedPassTarget>())
                panel->Init(labelInfo->catcherSkillIds, labelInfo->markedSkillsId);
        }
    } else if (selectedPassTargetView) {
        Show(selectedPassTargetView, false);
        AttachLocal(selectedPassTargetView, transform());
    }
    // A selected target whose request does not ask for the triangle keeps the sign as it is; only
    // a request that is not selected turns it off.
    if (labelInfo->triangleVisible)
        textBarScript->SetTriangleVisible(true);
    else if (!labelInfo->isSelectedPassTarget)
        textBarScript->SetTriangleVisible(false);
    // A target's bar does not show the star. For other requests the star is switched on if the
    // athlete needs it, and is otherwise left unchanged.
    if (labelInfo->isSuggestedPassTarget || labelInfo->isSelectedPassTarget)
        textBarScript->HideSuggestedStar();
    else if (ShowsStar(labelInfo->athlete))
        textBarScript->ShowSuggestedStar();
}

void LabelManager::OnUnselectedPassTarget(int onfieldId, bool isPreRemove) {
    PATCHABLE(onfieldId, isPreRemove);
    if (const Ref<SceneObject> bar = BarOf(onfieldId))
        OnUnselectedPassTarget(onfieldId, isPreRemove, bar->GetComponent<LabelBarView>());
}

// Takes the triangle off in either case. The star comes back for an athlete who needs it, unless
// the bar is about to be removed.
void LabelManager::OnUnselectedPassTarget(int onfieldId, bool isPreRemove, const Ref<LabelBarView>& textBarScript) {
    PATCHABLE(onfieldId, isPreRemove, textBarScript);
    if (!textBarScript)
        return;
    const Ref<Athlete> athlete = textBarScript->labelInfo ? textBarScript->labelInfo->athlete : nullptr;
    if (isPreRemove || !ShowsStar(athlete))
        textBarScript->HideSuggestedStar();
    else
        textBarScript->ShowSuggestedStar();
    textBarScript->SetTriangleVisible(false);
}

// Emptying suggestedLabels also ends the loop in SuggestionSteps at its next check. The flags are
// cleared only in the requests of shown bars; those still waiting keep theirs.
void LabelManager::ClearSelectedAndSuggested() {
    PATCHABLE();
    suggestedLabels.clear();
    Show(suggestedPassTargetView, false);
    Show(selectedPassTargetView, false);
    // A copy: the bar form may be patched.
    const auto shown = currentTextBarDict;
    for (const auto& [displayId, bar] : shown) {
        const Ref<LabelBarView> view = bar ? bar->GetComponent<LabelBarView>() : nullptr;
        if (!view)
            continue;
        if (view->labelInfo) {
            view->labelInfo->isSelectedPassTarget = false;
            view->labelInfo->isSuggestedPassTarget = false;
        }
        OnUnselectedPassTarget(displayId, false, view);
    }
}

void LabelManager::ShowSuggestPassTargets() {
    PATCHABLE();
    currentShowingSuggestion = 0;
    ShowSuggestPassTargetCoroutine = StartRoutine(ShowSuggestPassTargetsCoroutine());
}

// Only the routine and the bubble are stopped. suggestedLabels is kept, so a later
// ShowSuggestPassTargets begins again with the first of the same bars.
void LabelManager::HideSuggestPassTargets() {
    PATCHABLE();
    if (ShowSuggestPassTargetCoroutine)
        StopRoutine(ShowSuggestPassTargetCoroutine);
    Show(suggestedPassTargetView, false);
}

Routine LabelManager::ShowSuggestPassTargetsCoroutine() {
    PATCHABLE();
    return SuggestionSteps();
}

Routine LabelManager::SuggestionSteps() {
    co_yield New<WaitForSecondsRealtime>(0.1f);
    while (!suggestedLabels.empty()) {
        // The list can be cleared and refilled with fewer bars during the waits, so the index is
        // checked again before it is used.
        if (currentShowingSuggestion < 0 || currentShowingSuggestion >= static_cast<int>(suggestedLabels.size()))
            currentShowingSuggestion = 0;
        const Ref<LabelBarView> bar = suggestedLabels[static_cast<size_t>(currentShowingSuggestion)];
        if (suggestedPassTargetView && bar) {
            Show(suggestedPassTargetView, true);
            AttachLocal(suggestedPassTargetView, bar->transform());
            const Ref<AthleteLabelData> info = bar->labelInfo;
            const Ref<Athlete> athlete = info ? info->athlete : nullptr;
            if (const auto bubble = suggestedPassTargetView->GetComponent<SuggestedPassTargetView>())
                bubble->Init(athlete ? athlete->Cid().value_or("") : "",
                             athlete ? athlete->DisplayName().value_or("") : "", info ? info->callTheBallMessage : "");
            const Ref<RectTransform> parent =
                bar->transform()->parent() ? TryCast<RectTransform>(bar->transform()->parent()) : nullptr;
            const float width = parent ? parent->rect().width : 0;
            // Puts the bubble on the side with more room. In a parent 900 wide the border is at
            // 600: a bar at x 500 gets it at +170, one at 650 at -170. Without a rect parent the
            // width is 0, and only bars at a negative x get +170.
            const bool onLeft = bar->transform()->localPosition().x < width * 2 / 3;
            suggestedPassTargetView->transform()->localPosition(Vector3(onLeft ? 170.0f : -170.0f, 75, 0));
        }
        co_yield New<WaitForSecondsRealtime>(2);
        Show(suggestedPassTargetView, false);
        // Taken back between two bars, so that the bubble does not stay attached to a bar that
        // returns to the pool.
        AttachLocal(suggestedPassTargetView, transform());
        co_yield New<WaitForSecondsRealtime>(0.5f);
        if (++currentShowingSuggestion >= static_cast<int>(suggestedLabels.size()))
            currentShowingSuggestion = 0;
        co_yield nullptr;
    }
}

}
