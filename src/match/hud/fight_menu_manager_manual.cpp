/*
 * Switches the match screen into and out of manual operation, for attack and for defence. Starting
 * one clears labels, hides the name and note panels and hands the athlete and action to the
 * operation's panel; clearing it brings those panels back and eases the time scale up again. An
 * attacking operation may first play an ending effect, which delays its clean-up. The waits run as
 * routines on unscaled time and hold only weak references, so they cannot keep the menu or a panel
 * alive.
 */
#include "match/host/hub/game_hub.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_scripts.h"
#include "match/hud/hud_view_helpers.h"
#include "match/hud/pass_target_views.h"
#include "match/hud/prefab_cache.h"
#include "match/manual/choice/manual_operate_panel.h"
#include "match/manual/gesture/shoot_panels.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/surface/canvas.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/waits.h"

#include <algorithm>

namespace qx::CoreGame::UI::Views {

using namespace Engine;
using Panel = MatchConstants::CurrentUIPanel;
using HudView::Show;

namespace {}

void FightMenuManager::InitManualOperate() {
    PATCHABLE();
    if (PrefabCache::ManualOperatePanelObj && manualOperateContainerObject) {
        const Ref<SceneObject> panel = Cast<SceneObject>(EngineObject::Instantiate(
            PrefabCache::ManualOperatePanelObj, manualOperateContainerObject->transform(), false));
        // The panel starts hidden, and the view is taken from it here, so that the later steps can
        // go through manualOperateView alone.
        panel->SetActive(false);
        manualOperateObject = panel;
        manualOperateView = panel->GetComponent<ManualOperatePanel>();
    }
    // Runs for a view that was already set as well as for one just created.
    if (manualOperateView)
        manualOperateView->Init();
    InitManualOperateScreenEffect();
}

void FightMenuManager::InitAthleteManualOperateEffect(const Ref<Models::Athlete>& athlete,
                                                      const Entity::ManualOperateAction& manualOperateAction,
                                                      const Ref<SceneObject>& manualOperateAthleteObject) {
    PATCHABLE(athlete, manualOperateAction, manualOperateAthleteObject);
    ++manualOperateCount;
    CloseViewsOnCertainTime();
    RemoveAllLabel();
    // The name and note panels hidden here come back in ClearManualOperateEffectImpl, so each
    // start needs its matching clear.
    SetPanelActive(Panel::PLAYER_NAME_PANEL, false);
    SetPanelActive(Panel::NOTE_MENU_PANEL, false);
    Show(manualOperateContainerObject, true);
    Show(ballOwnerObj, false);
    if (ballOwnerInfo)
        ballOwnerInfo->Init(athlete, true, true);
    if (manualOperateView)
        manualOperateView->ShowManualOperateView(manualOperateAction, manualOperateAthleteObject, athlete);
}

// Unlike the attacking start, this neither raises manualOperateCount nor shows the manual
// operation container. In a training camp match it also brings up the operation tips, which the
// matching clear hides.
void FightMenuManager::InitAthleteManualDefenseOperateEffect(
    const Ref<Models::Athlete>& athlete, const Entity::ManualDefenseOperateAction& manualDefenseOperateAction,
    const Ref<SceneObject>& manualOperateAthleteObject, int manualOperateAthleteOnfieldId, int attackerOnfieldId) {
    PATCHABLE(athlete, manualDefenseOperateAction, manualOperateAthleteObject, manualOperateAthleteOnfieldId,
              attackerOnfieldId);
    CloseViewsOnCertainTime();
    RemoveAllLabel();
    SetPanelActive(Panel::PLAYER_NAME_PANEL, false);
    SetPanelActive(Panel::NOTE_MENU_PANEL, false);
    if (HudScripts::IsTrainingCamp(Models::MatchInfoModel::Built()))
        ShowTrainingCampOperationTips();
    if (ballOwnerInfo)
        ballOwnerInfo->Init(athlete, true, true);
    if (manualDefenseOperateScript)
        manualDefenseOperateScript->ShowManualDefenseOperateView(manualDefenseOperateAction, manualOperateAthleteObject,
                                                                 athlete, manualOperateAthleteOnfieldId,
                                                                 attackerOnfieldId);
}

void FightMenuManager::OnClearTouchManual() {
    PATCHABLE();
    if (manualOperateView)
        manualOperateView->OnClearTouchManual();
}

void FightMenuManager::OnClearAthleteManualOperateEffect() {
    PATCHABLE();
    // A length of -1 means there is no ending effect to wait for, and a missing view is given the
    // same value, so both clear at once. A length of 0 still goes through the routine, whose wait
    // then ends without a frame passing.
    const float length = manualOperateView ? manualOperateView->ShowOverEffect() : -1;
    if (length != -1)
        StartRoutine(DelayClearManualOperateEffect(length));
    else
        ClearManualOperateEffectImpl();
}

Routine FightMenuManager::DelayClearManualOperateEffect(float overEffectDuration) {
    PATCHABLE(overEffectDuration);
    return DelayClearManualOperateEffectSteps(Weak<FightMenuManager>(this), overEffectDuration);
}

Routine FightMenuManager::DelayClearManualOperateEffectSteps(Weak<FightMenuManager> root, float delay) {
    // The time scale may still be lowered here. On scaled time, an effect of 0.5 seconds at a
    // scale of 0.1 would hold the clean-up for 5 real seconds.
    const float start = Time::unscaledTime();
    while (Time::unscaledTime() - start < delay)
        co_yield New<WaitForEndOfFrame>();
    // The menu may have been destroyed during the wait, in which case there is nothing left to
    // clear.
    if (const Ref<FightMenuManager> self = root.Lock())
        self->ClearManualOperateEffectImpl();
}

void FightMenuManager::ClearManualOperateEffectImpl() {
    PATCHABLE();
    if (manualOperateView)
        manualOperateView->ClearManualOperateView();
    SetPanelActive(Panel::PLAYER_NAME_PANEL, true);
    SetPanelActive(Panel::NOTE_MENU_PANEL, true);
    RecoverTimeScaleFromManualOperate();
    // The container is hidden, not destroyed, so the panel in it stays available to the recovery
    // just started, which reads its scales on later frames.
    Show(manualOperateContainerObject, false);
    SetManualOperateScreenEffect(false);
}

// The screen effect is not touched here; for defence, OnManualDefenseOperateDeactivated switches
// it off.
void FightMenuManager::OnClearAthleteManualDefenseOperateEffect() {
    PATCHABLE();
    if (manualDefenseOperateScript)
        manualDefenseOperateScript->ClearManualOperateView();
    SetPanelActive(Panel::PLAYER_NAME_PANEL, true);
    SetPanelActive(Panel::NOTE_MENU_PANEL, true);
    if (HudScripts::IsTrainingCamp(Models::MatchInfoModel::Built()))
        HideTrainingCampOperationTips();
    RecoverTimeScaleFromManualDefenseOperate();
    ShowQuestConditionTargetsNames();
}

void FightMenuManager::RecoverTimeScaleFromManualOperate() {
    PATCHABLE();
    if (HudScripts::IsTrainingCamp(Models::MatchInfoModel::Built()))
        HideTrainingCampOperationTips();
    // The recovery lasts 0.2 seconds of real time, whatever the time scale is when it starts.
    StartRoutine(DelayRecoverTimeScaleFromManualOperate(0.2f));
}

void FightMenuManager::RecoverTimeScaleFromManualDefenseOperate() {
    PATCHABLE();
    if (HudScripts::IsTrainingCamp(Models::MatchInfoModel::Built()))
        HideTrainingCampOperationTips();
    StartRoutine(DelayRecoverTimeScaleFromManualDefenseOperate(0.2f));
}

Routine FightMenuManager::DelayRecoverTimeScaleFromManualOperate(float duration) {
    PATCHABLE(duration);
    return DelayRecoverTimeScale(Weak<ManualOperatePanel>(manualOperateView), nullptr, duration);
}

Routine FightMenuManager::DelayRecoverTimeScaleFromManualDefenseOperate(float duration) {
    PATCHABLE(duration);
    return DelayRecoverTimeScale(nullptr, Weak<ManualDefenseOperatePanel>(manualDefenseOperateScript), duration);
}

// Each caller fills one of the two panel references and passes null for the other, so attack and
// defence share one recovery.
Routine FightMenuManager::DelayRecoverTimeScale(Weak<ManualOperatePanel> attack,
                                                Weak<ManualDefenseOperatePanel> defence, float duration) {
    // The panel's two scales, read as the recovery goes: none when the panel is gone.
    const auto scales = [&]() -> std::optional<std::pair<float, float>> {
        // The references captured here point to the routine's own parameters, which live as long
        // as the routine does, so they stay valid across its yields.
        if (const Ref<ManualOperatePanel> panel = attack.Lock())
            return std::pair{panel->SlowdownTimeScale, panel->NowTimeScale};
        if (const Ref<ManualDefenseOperatePanel> panel = defence.Lock())
            return std::pair{panel->SlowdownTimeScale, panel->NowTimeScale};
        return std::nullopt;
    };
    const float start = Time::unscaledTime();
    while (Time::unscaledTime() - start < duration) {
        co_yield New<WaitForEndOfFrame>();
        const auto values = scales();
        // Once the panel has gone there is no target scale to read, so the routine ends without
        // writing the time scale again.
        if (!values)
            co_return;
        const auto [slowdown, now] = *values;
        // The division is reached only when some time is left to run, so the duration is above
        // zero here. A frame that ends late can pass the duration, and the clamp holds t at 1.
        const float t = std::clamp((Time::unscaledTime() - start) / duration, 0.0f, 1.0f);
        // With a slowdown of 0.2 and a current value of 1, halfway gives 0.2 + 0.8 * 0.5 = 0.6.
        // The minimum matters when the slowdown is the larger: from 0.8 to 0.5, halfway gives 0.65
        // and is cut to 0.5.
        Time::timeScale(std::min(slowdown + (now - slowdown) * t, now));
    }
    // Lands exactly on the panel's current value, free of rounding, and also covers a duration of
    // 0, for which the loop never runs.
    if (const auto values = scales())
        Time::timeScale(values->second);
}

// The effect has two parts, one held by the menu and one under the main camera. The second is
// looked up on each call, so it follows whichever camera is main at that moment; without one, only
// the menu's part changes.
void FightMenuManager::SetManualOperateScreenEffect(bool state) {
    PATCHABLE(state);
    Show(manualOperateScreenEffect, state);
    if (const Ref<Camera> camera = Camera::main())
        if (const Ref<Transform> effect = camera->transform()->Find("ManualOperateScreenEffect"))
            Show(effect->sceneObject(), state);
}

void FightMenuManager::OnManualOperateActivated() {
    PATCHABLE();
}

void FightMenuManager::OnManualOperateDeactivated() {
    PATCHABLE();
}

void FightMenuManager::OnManualDefenseOperateActivated() {
    PATCHABLE();
    SetManualOperateScreenEffect(true);
}

void FightMenuManager::OnManualDefenseOperateDeactivated() {
    PATCHABLE();
    SetManualOperateScreenEffect(false);
}

void FightMenuManager::OnTouchShootDeactivated() {
    PATCHABLE();
    if (playerShootPanelComponent)
        playerShootPanelComponent->OnTouchShootDeactivated();
    SetManualOperateScreenEffect(false);
}

// Ends the save operation in its component first, then takes down what went with it: the training
// camp tips, the hub's finger test and the screen effect.
void FightMenuManager::OnSaveOperationDeactivated() {
    PATCHABLE();
    if (saveOperationComponent)
        saveOperationComponent->OnSaveOperationDeactivated();
    if (HudScripts::IsTrainingCamp(Models::MatchInfoModel::Built()))
        HideTrainingCampOperationTips();
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->SetFingerTestActive(false);
    SetManualOperateScreenEffect(false);
}

void FightMenuManager::InitManualOperateScreenEffect() {
    PATCHABLE();
    // The effect is laid out for a canvas 750 units high.
    const Ref<RectTransform> canvas = selfCanvas ? TryCast<RectTransform>(selfCanvas->transform()) : nullptr;
    const float height = canvas ? canvas->rect().height : 0;
    // A missing canvas leaves the height at 0. Writing the test as a negated comparison also
    // rejects a height that is not a number, so the division below always has a positive divisor.
    if (!manualOperateScreenEffect || !(height > 0))
        return;
    // A canvas 1500 units high gives 0.5, and one of 750 leaves the effect at full size.
    const float scale = 750 / height;
    // The second path is a child of the first, and a local scale is relative to its parent, so the
    // two factors combine: at 0.5 each, the inner object ends at a quarter.
    for (const char* path : {"Electricity01", "Electricity01/Electricity"})
        if (const Ref<Transform> child = manualOperateScreenEffect->transform()->Find(path))
            child->localScale(Vector3(scale, scale, scale));
}

}
