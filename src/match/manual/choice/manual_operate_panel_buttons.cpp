/*
 * Manages the buttons of a choice and the skill areas on the pitch through pooled objects. Buttons
 * are taken from a pool inactive, listed in ManualOperateButtonObjectList, bound to weakly
 * captured handlers, revealed together, and finally detached and returned. SelectedButtonId is the
 * gate that lets a bound press through only while it is 0. Opening and closing the skill areas is
 * a two-step affair around a camera move: isShowingSkillZones and isMovingSkillZoneCamera are set
 * before the move, and its arrival callback finishes the change. The shoot view adds its button to
 * the same list, after looking there for skill passes.
 */
#include "match/animation/maths/geometry_util.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/host/lua_bridge.h"
#include "match/hud/athlete_labels.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_view_helpers.h"
#include "match/hud/prefab_cache.h"
#include "match/manual/choice/manual_operate_dribble_view.h"
#include "match/manual/choice/manual_operate_panel.h"
#include "match/manual/choice/manual_operate_pass_view.h"
#include "match/manual/choice/manual_operate_selector.h"
#include "match/manual/choice/manual_operation_processor.h"
#include "match/manual/gesture/instruction_hand.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/scene/waits.h"
#include "ui/toolkit/widgets/quarrix_button.h"

#include <limits>

namespace qx {

using namespace Engine;
using namespace Engine::UI;
using CoreGame::UI::Models::MatchInfoModel;
using CoreGame::UI::Views::FightMenuManager;
using CoreGame::UI::Views::HudView::Show;

namespace {

Ref<MatchInfoModel> Model() {
    return MatchInfoModel::Built();
}

}

// Reveals what was prepared earlier: InitNearbySkillUI and InitManualOperateShootButton list their
// objects while these are still inactive.
void ManualOperatePanel::ShowManualOperateButtonObjects() {
    PATCHABLE();
    for (const Ref<ManualOperateObjInfo>& info : ManualOperateButtonObjectList)
        Show(info->obj, true);
}

// Ids are compared with the pressed one. While SelectedButtonId is still 0, no entry with a
// positive id matches, so those are all hidden.
void ManualOperatePanel::InActiveUnselectedButtons() {
    PATCHABLE();
    for (const Ref<ManualOperateObjInfo>& info : ManualOperateButtonObjectList)
        if (info->buttonId != SelectedButtonId)
            Show(info->obj, false);
}

void ManualOperatePanel::ClearManualOperateButtonObjects() {
    PATCHABLE();
    for (const Ref<ManualOperateObjInfo>& info : ManualOperateButtonObjectList) {
        // An entry without an object has nothing to give back; it simply goes when the list is
        // replaced below.
        if (!info->obj)
            continue;
        // The object is detached and its label removed before it goes back, so that a pooled
        // button does not stay under the container or keep following the athlete.
        info->obj->transform()->SetParent(nullptr);
        if (fightMenuManager && fightMenuManager->athleteLabelsComponent)
            fightMenuManager->athleteLabelsComponent->RemoveLabel(info->obj);
        info->obj->SetActive(false);
        // The pass type tells which pool the object belongs to. Entries with PassType::Invalid go
        // to the pool that the shoot and nearby-skill buttons are taken from, the others to the
        // attack skill pool. A new kind of button must keep this match, or objects would end up in
        // the wrong pool.
        const Ref<PrefabPool> pool = info->passType == Entity::PassType::Invalid
                                         ? PrefabCache::ManualOperateButtonPool
                                         : PrefabCache::ManualOperateAttackSkillButtonPool;
        if (pool)
            pool->ReturnObject(info->obj);
    }
    ManualOperateButtonObjectList = List<Ref<ManualOperateObjInfo>>();
}

void ManualOperatePanel::EnableButtonSelectors() {
    PATCHABLE();
    for (const Ref<ManualOperateObjInfo>& info : ManualOperateButtonObjectList) {
        if (info->hasDribbleInfo && dribbleView) {
            dribbleView->EnableDribbleInstructionObjects();
            // The ring turns from its laid-down heading towards the stored pitch point.
            if (const Ref<DribbleTargetSelector> ring = dribbleView->DribbleSelectorScript()) {
                // UpdateSelectorRotation turns from the current rotation, so without this reset
                // each further call would add its turn to the previous one.
                if (ring->indicator)
                    ring->indicator->rotation(dribbleView->DribbleIndicatorInitRotation());
                // The vector carries a pitch point, not a world position: x and y are the two
                // pitch axes and z is unused.
                UpdateSelectorRotation(ring, ManualOperateAthletePosition,
                                       Vector3(info->targetDribblePos.x, info->targetDribblePos.y, 0));
            }
        }
        Show(info->obj, true);
    }
    // The up handler set in SetManualOperateButtonEvent acts only while this flag is set.
    IsInOperating = true;
}

void ManualOperatePanel::EnablePassInstructionObjects() {
    PATCHABLE();
    // The pass view's own part is its flight flag, which its own call sets before it calls this.
    if (dribbleView)
        dribbleView->EnablePassInstructionObjects();
}

// Reaches both views, whereas EnablePassInstructionObjects calls only the dribble view. Either
// view may be absent.
void ManualOperatePanel::DisablePassInstructionObjects() {
    PATCHABLE();
    if (passView)
        passView->DisablePassInstructionObjects();
    if (dribbleView)
        dribbleView->DisablePassInstructionObjects();
}

void ManualOperatePanel::DisableButtonSelectors() {
    PATCHABLE();
    for (const Ref<ManualOperateObjInfo>& info : ManualOperateButtonObjectList) {
        // The pass type is tested first, so an entry that also has dribble information is treated
        // as a pass. The pass objects are disabled again for each further pass entry.
        if (info->passType != Entity::PassType::Invalid) {
            DisablePassInstructionObjects();
        } else if (info->hasDribbleInfo && dribbleView) {
            dribbleView->DisableDribbleInstructionObjects();
        }
        Show(info->obj, false);
    }
    IsInOperating = false;
}

// Starts only the dribble selector; StopAllSelectorAnimators stops the pass selector as well.
void ManualOperatePanel::StartAllSelectorAnimators() {
    PATCHABLE();
    if (dribbleView)
        dribbleView->EnableDribbleSelectorScript();
}

void ManualOperatePanel::StopAllSelectorAnimators() {
    PATCHABLE();
    if (passView)
        passView->StopPassSelectorAnimator();
    if (dribbleView)
        dribbleView->StopDribbleSelectorAnimator();
}

// The handlers capture the panel weakly, so a button, which outlives the choice in its pool,
// neither keeps the panel alive nor calls into a destroyed one. The ids are captured by value and
// stay those of the moment of binding.
void ManualOperatePanel::SetManualOperateButtonEvent(const Ref<ManualOperateButton>& button, ManualOperateType type,
                                                     int buttonId, int onFieldId) {
    PATCHABLE(button, type, buttonId, onFieldId);
    const Weak<ManualOperatePanel> self(this);
    // A skill pass gets no click handler here, so its ManualOperateButtonClickEvent keeps whatever
    // it held before; the down, up and zone handlers are set for every type.
    if (type != ManualOperateType::SkillPass)
        button->ManualOperateButtonClickEvent =
            ManualOperatePointerEventDelegate([self, type, buttonId, onFieldId](const Ref<PointerEventData>&) {
                const Ref<ManualOperatePanel> panel = self.Lock();
                if (!panel || panel->SelectedButtonId != 0)
                    return;
                // Recorded before the hand-off below, so that code reached from there already sees
                // which button was pressed, and a second press during it is dropped by the check
                // above.
                panel->SelectedButtonId = buttonId;
                panel->SelectedManualOperateType = type;
                const Ref<MatchInfoModel> model = Model();
                if (model && model->IsTrainingCampMatch() && panel->ManualOperateAction.IsShootEnabled() &&
                    panel->shootView)
                    panel->shootView->EndShootManualOperationInstruction();
                ManualOperationProcessor::GetInstance()->OnManualOperateFingerUp(type, onFieldId, 0, 0,
                                                                                 Entity::PassType::Ground);
            });
    // A finger on the button ends the hand hint and holds its idle timer until the finger is
    // lifted.
    button->ManualOperateButtonDownEvent = ManualOperatePointerEventDelegate([self](const Ref<PointerEventData>&) {
        if (const Ref<ManualOperatePanel> panel = self.Lock()) {
            panel->EndManualOperationInstruction();
            panel->IsInOperating = true;
            panel->DisableInstructionTimeCounter = true;
        }
    });
    button->ManualOperateButtonUpEvent = ManualOperatePointerEventDelegate([self](const Ref<PointerEventData>&) {
        const Ref<ManualOperatePanel> panel = self.Lock();
        // An up that comes after IsInOperating was cleared, for example by DisableButtonSelectors,
        // changes nothing.
        if (!panel || !panel->IsInOperating)
            return;
        panel->IsInOperating = false;
        panel->DisableInstructionTimeCounter = false;
        if (panel->fightMenuManager && panel->fightMenuManager->instructionHand)
            panel->fightMenuManager->instructionHand->ShowLine();
    });
    button->SkillZoneButtonClickEvent = SkillZoneButtonClickedEventDelegate([self](List<Rect> rects) {
        if (const Ref<ManualOperatePanel> panel = self.Lock())
            panel->OnSkillZoneButtonClicked(rects);
    });
    // Only the button bound last is remembered. It is the one whose zone controls are switched off
    // and on again around the skill areas.
    manualOperateButtonScript = button;
}

// Offers the skill button only when the choice has no shot, no dribble and no skill area on its
// first pass; later passes are not looked at. Returns true once the button is listed, still
// inactive, and false when no skill fits or a needed object is absent.
bool ManualOperatePanel::InitNearbySkillUI() {
    PATCHABLE();
    const Entity::ManualOperateAction& action = ManualOperateAction;
    if (action.IsShootEnabled())
        return false;
    if (action.PassLength() > 0) {
        const std::optional<Entity::ManualPass> pass = action.Pass(0);
        if (pass && pass->SkillAreaType() != 0)
            return false;
    }
    if (action.DribbleLength() > 0)
        return false;
    if (!ManualOperateAthlete || !ManualOperateAthlete->Skills() || !fightMenuManager)
        return false;
    // The pitch plane is the world's x and z, so the height is dropped before measuring against
    // the rectangles.
    const Vector2 position(ManualOperateAthletePosition.x, ManualOperateAthletePosition.z);
    const Ref<LuaBridge> bridge = LuaBridge::GetInstance();
    // Serves as both the limit and the running minimum. The comparison is strict, so an area
    // exactly 10 away is refused and the first of two equal ones wins. For distances 12, 7, 7 and
    // 4.5, 12 is passed over, the first 7 is taken, the second is ignored and 4.5 replaces it.
    float best = 10;
    std::string chosen;
    Vector2 chosenDirection;
    for (const auto& [skillId, level] : ManualOperateAthlete->Skills()) {
        // Marked skills are left out; without a marked set none are.
        const Ref<CoreGame::UI::Models::SkillIdSet> marked = ManualOperateAthlete->MarkedSkillSet();
        if (marked && marked->Contains(skillId))
            continue;
        // IsWithBallSkill is itself a callable that may be unset. In that case no skill qualifies
        // and no button is made.
        if (!bridge->IsWithBallSkill || !bridge->IsWithBallSkill(skillId))
            continue;
        const List<Rect> rects = ManualOperateButton::GetSkillRegions(fightMenuManager->SkillsTable, skillId);
        if (!rects)
            continue;
        for (const Rect& rect : rects) {
            Vector2 direction;
            const float distance = GeometryUtil::DistancePointToRectangle(position, rect, direction);
            if (distance < best) {
                best = distance;
                chosen = skillId;
                chosenDirection = direction;
            }
        }
    }
    // Checked before anything is taken from the pool, so a search without a result leaves no
    // object to return.
    if (chosen.empty() || !PrefabCache::ManualOperateButtonPool)
        return false;
    const Ref<SceneObject> object = PrefabCache::ManualOperateButtonPool->GetObject();
    if (!object)
        return false;
    object->SetActive(false);
    if (fightMenuManager->manualOperateContainerObject)
        object->transform()->SetParent(fightMenuManager->manualOperateContainerObject->transform(), false);
    const Ref<ManualOperateButton> button = object->GetComponent<ManualOperateButton>();
    if (!button)
        return false;
    button->Init(chosen, false);
    // The handler is stored in the button itself; a strong reference here would form a cycle that
    // keeps the button alive.
    const Weak<ManualOperateButton> weakButton(button);
    // This click does not touch SelectedButtonId, so looking at the areas does not use up the
    // choice. That is why SetManualOperateButtonEvent is not used for this button.
    button->ManualOperateButtonClickEvent =
        ManualOperatePointerEventDelegate([weakButton](const Ref<PointerEventData>&) {
            if (const Ref<ManualOperateButton> own = weakButton.Lock())
                own->OnSkillZoneBtnClick();
        });
    const Weak<ManualOperatePanel> self(this);
    button->SkillZoneButtonClickEvent = SkillZoneButtonClickedEventDelegate([self](List<Rect> rects) {
        if (const Ref<ManualOperatePanel> panel = self.Lock())
            panel->OnSkillZoneButtonClicked(rects);
    });
    manualOperateButtonScript = button;
    ManualOperateButtonObjectList.Add(New<ManualOperateObjInfo>(CurrentButtonId, object, false));
    if (fightMenuManager->athleteLabelsComponent)
        fightMenuManager->athleteLabelsComponent->AddLabel(object, ManualOperateAthleteObject, Vector3(0, 2, 0),
                                                           Vector2(), false, true, 0, nullptr, 0);
    // Kept for the training step: the camera callback requires it to be non-zero, and
    // FinishSkillZoneTraining passes it to the dribble instruction.
    nearbySkillZoneDirection = chosenDirection;
    return true;
}

// Lays one pooled marker over each rectangle and sends the camera to them. A null list returns
// before any state changes.
void ManualOperatePanel::OnSkillZoneButtonClicked(const List<Rect>& rects) {
    PATCHABLE(rects);
    if (!rects)
        return;
    for (const Rect& rect : rects) {
        const Ref<SceneObject> area =
            PrefabCache::AdvicedSkillAreaPool ? PrefabCache::AdvicedSkillAreaPool->GetObject() : nullptr;
        // A rectangle for which the pool gives no marker is skipped; the others are still shown.
        if (!area)
            continue;
        if (fightMenuManager && fightMenuManager->manualOperateWorldCanvasObject)
            area->transform()->SetParent(fightMenuManager->manualOperateWorldCanvasObject->transform(), false);
        area->SetActive(true);
        if (const Ref<AdvicedSkillArea> marker = area->GetComponent<AdvicedSkillArea>())
            marker->Init(rect.center().x, rect.center().y, rect.width, rect.height);
        skillZones.Add(area);
    }
    // HideSkillZones acts only when the first flag is set and the second is clear, so the areas
    // cannot be closed while the camera is still on its way.
    isShowingSkillZones = true;
    isMovingSkillZoneCamera = true;
    EndManualOperationInstruction();
    // Must come before the listener is added, because it removes all listeners from the reused
    // button. This also keeps repeated openings from piling up handlers.
    ShowFullScreenButton();
    const Weak<ManualOperatePanel> self(this);
    if (fullScreenEmptyButton)
        if (const Ref<QuarrixButton> catcher = fullScreenEmptyButton->GetComponent<QuarrixButton>()) {
            // Taps have no effect until the camera has arrived; the callback below enables the
            // button again.
            catcher->interactable(false);
            catcher->onClick->AddListener(Action<>([self] {
                if (const Ref<ManualOperatePanel> panel = self.Lock())
                    panel->HideSkillZones(nullptr);
            }));
        }
    const auto arrived = CameraCtrl::MoveEndCallback([self] {
        const Ref<ManualOperatePanel> panel = self.Lock();
        if (!panel)
            return;
        const Ref<MatchInfoModel> model = Model();
        // In the training step the full-screen button stays disabled, so a tap cannot close the
        // areas; they go through FinishSkillZoneTraining once the page closes. Otherwise the first
        // tap after arrival closes them.
        if (model && model->IsTrainingSkillButtonZoneStage() && !model->IsSkillZoneButtonTrainingDone() &&
            panel->IsShowingNearbySkillZone && panel->nearbySkillZoneDirection != Vector2::zero())
            panel->StartRoutine(panel->DelayedShowSkillZoneOnTraining(Action<>([self] {
                if (const Ref<ManualOperatePanel> owner = self.Lock())
                    owner->FinishSkillZoneTraining();
            })));
        else if (panel->fullScreenEmptyButton)
            if (const Ref<QuarrixButton> catcher = panel->fullScreenEmptyButton->GetComponent<QuarrixButton>())
                catcher->interactable(true);
        panel->isMovingSkillZoneCamera = false;
    });
    // The zone button is disabled while its areas are out, so it cannot place a second set over
    // the first. HideSkillZones restores it.
    if (manualOperateButtonScript) {
        if (manualOperateButtonScript->btnZone)
            manualOperateButtonScript->btnZone->interactable(false);
        Show(manualOperateButtonScript->shootBg, false);
        Show(manualOperateButtonScript->btnZoneEffect, false);
    }
    // The result is kept and handed back to SetSkillAreaActive when the areas are hidden. Without
    // a pass view it is false.
    shouldActiveSkillTargetArea = passView && passView->SetSkillAreaActive(false);
    if (fightMenuManager && fightMenuManager->labelManager)
        fightMenuManager->labelManager->ClearSelectedAndSuggested();
    // Without a camera the callback runs at once. Otherwise isMovingSkillZoneCamera would stay set
    // and HideSkillZones would refuse every call.
    if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance())
        camera->OnManualOperateShowSkillZone(arrived);
    else
        arrived();
}

// Returns the markers at once, but restores the controls only when the camera is back. A call that
// is refused, because no areas are shown or the camera is moving, drops its callback without
// running it.
void ManualOperatePanel::HideSkillZones(const Action<>& callBack) {
    PATCHABLE(callBack);
    if (!isShowingSkillZones || isMovingSkillZoneCamera)
        return;
    if (fullScreenEmptyButton)
        if (const Ref<QuarrixButton> catcher = fullScreenEmptyButton->GetComponent<QuarrixButton>())
            catcher->interactable(false);
    for (const Ref<SceneObject>& area : skillZones) {
        area->transform()->SetParent(nullptr);
        area->SetActive(false);
        if (PrefabCache::AdvicedSkillAreaPool)
            PrefabCache::AdvicedSkillAreaPool->ReturnObject(area);
    }
    skillZones = List<Ref<SceneObject>>();
    // Blocks a second call during the way back, since isShowingSkillZones stays set until arrival.
    isMovingSkillZoneCamera = true;
    const Weak<ManualOperatePanel> self(this);
    const auto arrived = CameraCtrl::MoveEndCallback([self, callBack] {
        const Ref<ManualOperatePanel> panel = self.Lock();
        if (!panel)
            return;
        panel->isShowingSkillZones = false;
        panel->HideFullScreenButton();
        // The idle time for the hand hint starts again from zero, so the time spent looking at the
        // areas does not count.
        panel->manualOperationInstructionTimeCounter = 0;
        if (const Ref<ManualOperateButton> button = panel->manualOperateButtonScript) {
            if (button->btnZone)
                button->btnZone->interactable(true);
            // Just one of the two is shown: the zone effect for a nearby-skill button, the shoot
            // background for any other.
            Show(button->btnZoneEffect, panel->IsShowingNearbySkillZone);
            Show(button->shootBg, !panel->IsShowingNearbySkillZone);
        }
        if (panel->passView)
            panel->passView->SetSkillAreaActive(panel->shouldActiveSkillTargetArea);
        // Both flags are clear before the callback runs, so the callback finds the closing
        // complete and may start the next step.
        panel->isMovingSkillZoneCamera = false;
        if (callBack)
            callBack();
    });
    if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance())
        camera->OnManualOperateHideSkillZone(arrived);
    else
        arrived();
}

Routine ManualOperatePanel::DelayedShowSkillZoneOnTraining(Action<> callBack) {
    PATCHABLE(callBack);
    return DelayedShowSkillZoneOnTrainingSteps(Weak<ManualOperatePanel>(this), callBack);
}

// Static and given a weak reference, so the wait does not keep the panel alive. The callback is
// taken by value because the coroutine's frame must own it across the wait. If the panel is gone
// afterwards, neither the page nor the callback follows.
Routine ManualOperatePanel::DelayedShowSkillZoneOnTrainingSteps(Weak<ManualOperatePanel> panel, Action<> callBack) {
    // Real time, because the choice slows or stops the game's time scale, and a scaled wait would
    // stretch with it.
    co_yield New<WaitForSecondsRealtime>(1.0f);
    const Ref<ManualOperatePanel> self = panel.Lock();
    if (self && self->fightMenuManager)
        self->fightMenuManager->ShowCommentaryPage(false, "match_skillButtonZone_guide1", "core_2", callBack, true);
}

void ManualOperatePanel::FinishSkillZoneTraining() {
    PATCHABLE();
    // Marked as done before the areas are hidden, so opening them again takes the ordinary branch,
    // in which a tap closes them.
    if (const Ref<MatchInfoModel> model = Model())
        model->IsSkillZoneButtonTrainingDone(true);
    HideSkillZones(Action<>([self = Weak<ManualOperatePanel>(this)] {
        const Ref<ManualOperatePanel> panel = self.Lock();
        if (!panel)
            return;
        // Puts the idle hand hint out of reach, so it does not interfere with the dribble
        // instruction started next.
        panel->SetInstructionWaitingTime(std::numeric_limits<float>::max());
        if (panel->dribbleView)
            panel->dribbleView->StartDribbleInstruction(panel->nearbySkillZoneDirection);
    }));
}

// The button is instantiated on first use and then reused. It leaves here without listeners, so
// the caller must add its own afterwards.
void ManualOperatePanel::ShowFullScreenButton() {
    PATCHABLE();
    if (!fullScreenEmptyButton && PrefabCache::FullscreenEmptyButton)
        fullScreenEmptyButton = Cast<SceneObject>(EngineObject::Instantiate(PrefabCache::FullscreenEmptyButton));
    if (!fullScreenEmptyButton)
        return;
    fullScreenEmptyButton->SetActive(true);
    // It becomes a sibling of the panel and the last one, which places it over the panel's
    // controls so that it receives the taps.
    fullScreenEmptyButton->transform()->SetParent(transform()->parent(), false);
    fullScreenEmptyButton->transform()->SetAsLastSibling();
    if (const Ref<QuarrixButton> catcher = fullScreenEmptyButton->GetComponent<QuarrixButton>())
        catcher->onClick->RemoveAllListeners();
}

// Only deactivates and detaches the object; the reference is kept, so the next
// ShowFullScreenButton reuses it and attaches it again.
void ManualOperatePanel::HideFullScreenButton() {
    PATCHABLE();
    if (!fullScreenEmptyButton)
        return;
    fullScreenEmptyButton->SetActive(false);
    fullScreenEmptyButton->transform()->SetParent(nullptr);
}

void ManualOperateShootView::Init() {
    PATCHABLE();
    fightMenuManager = FightMenuManager::GetInstance();
}

void ManualOperateShootView::InitManualOperateShootUI() {
    PATCHABLE();
    // Cleared before the check below, so the flag of an earlier choice does not survive an early
    // return.
    hasShootButton = false;
    if (!manualOperateView)
        return;
    if (manualOperateView->ManualOperateAction.IsShootEnabled())
        InitManualOperateShootButton();
    ++manualOperateView->CurrentButtonId;
}

// Needs manualOperateView to be set; InitManualOperateShootUI checks that before this is reached.
bool ManualOperateShootView::HasPassSkillButton() {
    PATCHABLE();
    for (const Ref<ManualOperateObjInfo>& info : manualOperateView->ManualOperateButtonObjectList)
        if (info->passType != Entity::PassType::Invalid)
            return true;
    return false;
}

// Gives way to a skill pass button, so those must already be in the panel's list when this runs;
// one added later would not prevent the shoot button.
void ManualOperateShootView::InitManualOperateShootButton() {
    PATCHABLE();
    if (HasPassSkillButton() || !PrefabCache::ManualOperateButtonPool)
        return;
    const Ref<SceneObject> object = PrefabCache::ManualOperateButtonPool->GetObject();
    if (!object)
        return;
    hasShootButton = true;
    object->SetActive(false);
    if (fightMenuManager && fightMenuManager->manualOperateContainerObject)
        object->transform()->SetParent(fightMenuManager->manualOperateContainerObject->transform(), false);
    buttonScript = object->GetComponent<ManualOperateButton>();
    if (!buttonScript)
        return;
    // When shooting is enabled without a skill, the button is set up with an empty skill id.
    buttonScript->Init(manualOperateView->ManualOperateAction.ShootEnabledSkillId().value_or(""), true);
    // The event and the list entry must carry the same id: the press stores it in
    // SelectedButtonId, and InActiveUnselectedButtons finds the button to keep by it.
    const int id = manualOperateView->CurrentButtonId;
    manualOperateView->SetManualOperateButtonEvent(buttonScript, ManualOperateType::Shoot, id, 0);
    manualOperateView->ManualOperateButtonObjectList.Add(New<ManualOperateObjInfo>(id, object, true));
    if (fightMenuManager && fightMenuManager->athleteLabelsComponent)
        fightMenuManager->athleteLabelsComponent->AddLabel(object, manualOperateView->ManualOperateAthleteObject,
                                                           Vector3(0, 2.5f, 0), Vector2(), false, false, 0, nullptr, 0);
}

}
