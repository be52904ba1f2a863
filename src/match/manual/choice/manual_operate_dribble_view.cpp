/*
 * Runs the dribble side of the attack choice: a skill button, the selector on the ground, the
 * joystick with its cancel area, and a demonstration by a moving hand. InitManualOperateDribbleUI
 * builds them, and ClearManualDribbleView removes the selector and the joystick parts. Joystick
 * events go through UpdateDribbleSelector, which turns the marker, rates the direction and stores
 * the level in manualOperateView, where the pass side reads it too. Releasing the joystick sends
 * the marker's offset to ManualOperationProcessor, or returns to choosing when it ends on the
 * cancel area. Update plays the demonstration while isInInstruction is set.
 */
#include "match/manual/choice/manual_operate_dribble_view.h"

#include "foundation/language/language_converter.h"
#include "match/animation/maths/geometry_util.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/athlete_labels.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_view_helpers.h"
#include "match/hud/match_message_panel.h"
#include "match/hud/prefab_cache.h"
#include "match/manual/choice/dribble_joystick.h"
#include "match/manual/choice/manual_operate_button.h"
#include "match/manual/choice/manual_operate_config.h"
#include "match/manual/choice/manual_operate_panel.h"
#include "match/manual/choice/manual_operate_pass_view.h"
#include "match/manual/choice/manual_operate_selector.h"
#include "match/manual/choice/manual_operation_processor.h"
#include "match/manual/choice/transparent_player.h"
#include "match/manual/gesture/hand.h"
#include "match/models/match_base_info.h"
#include "match/models/match_info_model.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/events/event_data.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/rect_transform_utility.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/camera.h"
#include "resources/res_manager.h"
#include "ui/toolkit/images/quarrix_image.h"

#include <cmath>

namespace qx {

using namespace Engine;
using CoreGame::UI::Models::MatchInfoModel;
using CoreGame::UI::Views::FightMenuManager;
using Level = ManualOperateConfig::FacedThreatLevel;
using CoreGame::UI::Views::HudView::Show;

namespace {

const char* const handTemplate = "Assets/QuarrixRes/Game/UI/Scene/PlayerGuide/Thumb.prefab";

// Without a built match model the joystick counts as locked, so the callers leave it out.
bool IsManualDribbleUnlocked() {
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    return model && model->IsManualDribbleUnlocked();
}

// True only when a model exists, which lets OnJoystickPointerUp use its model without another null
// test.
bool IsDribbleTrainingPending() {
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    return model && model->IsTrainingDribbleStage() && !model->IsDribbleTrainingDone();
}

// Gives null when the prefab is missing, so callers test the result. Without a parent the copy has
// no parent transform. The active state is set explicitly, whatever the prefab was saved with.
Ref<SceneObject> MakeUnder(const Ref<EngineObject>& original, const Ref<SceneObject>& parent, bool active) {
    if (!original)
        return nullptr;
    const Ref<SceneObject> object =
        Cast<SceneObject>(EngineObject::Instantiate(original, parent ? parent->transform() : nullptr, false));
    object->SetActive(active);
    return object;
}

// Turns an absent point into the zero vector, which StartDribbleInstruction also uses to mean that
// no direction was given.
Vector2 Point(const std::optional<Entity::Vector2>& point) {
    return point ? Vector2(point->X(), point->Y()) : Vector2::zero();
}

}

void ManualOperateDribbleView::Init() {
    PATCHABLE();
    fightMenuManager = FightMenuManager::GetInstance();
}

// Tips the ring by 90 degrees about x so that it lies on the ground. Its own z axis then points
// down, so the athlete's heading goes in negated as the z angle. This only turns the ring; whether
// it is visible is left as it was.
void ManualOperateDribbleView::LayUnpressedRingFlat() {
    if (!selectorScript || !selectorScript->unpressedWithBallCircle || !manualOperateView ||
        !manualOperateView->ManualOperateAthleteObject)
        return;
    const float yaw = manualOperateView->ManualOperateAthleteObject->transform()->eulerAngles().y;
    selectorScript->unpressedWithBallCircle->transform()->rotation(Quaternion::Euler(90, 0, -yaw));
}

Vector3 ManualOperateDribbleView::AthletePosition() const {
    return manualOperateView ? manualOperateView->ManualOperateAthletePosition : Vector3::zero();
}

// Builds the dribble parts for one choice; manualOperateView and its ManualOperateAction must be
// set before. The skill button appears only when the action offers a dribble, the selector
// whenever its prefab is there, and the joystick only when manual dribbling is unlocked.
void ManualOperateDribbleView::InitManualOperateDribbleUI() {
    PATCHABLE();
    hasDribbleButton = false;
    if (!manualOperateView)
        return;
    if (manualOperateView->ManualOperateAction.DribbleCount() > 0) {
        InitDribbleSkillButton();
        // Raised after the button has taken the current id, so that the next button gets a new
        // one. The id is used up even if the pool gave no object.
        manualOperateView->CurrentButtonId += 1;
    }
    const Ref<SceneObject> canvas = fightMenuManager ? fightMenuManager->manualOperateWorldCanvasObject : nullptr;
    selectorObj = MakeUnder(PrefabCache::ManualOperateDribbleSelectorObj, canvas, true);
    if (selectorObj) {
        selectorObj->transform()->position(AthletePosition() + Vector3(0, 0.02f, 0));
        selectorScript = selectorObj->GetComponent<DribbleTargetSelector>();
        // Taken before the first aim: UpdateDribbleSelector and OnShowingPassTargetPosition go
        // back to this rotation each time, and a value read later would already contain a turn.
        if (selectorScript && selectorScript->indicator)
            indicatorInitRotation = selectorScript->indicator->rotation();
        LayUnpressedRingFlat();
        if (selectorScript)
            Show(selectorScript->unpressedWithBallCircle, false);
    }
    if (IsManualDribbleUnlocked())
        InitJoystick();
}

// Takes a button from the pool, dresses it for the first dribble of the action and registers it in
// the view's button list. hasDribbleButton is set at the start, so it tells that a dribble is
// offered and not that a button object was found.
void ManualOperateDribbleView::InitDribbleSkillButton() {
    hasDribbleButton = true;
    const Ref<SceneObject> object =
        PrefabCache::ManualOperateButtonPool ? PrefabCache::ManualOperateButtonPool->GetObject() : nullptr;
    if (!object)
        return;
    // Made inactive before it is moved and dressed, since a pooled object can still carry the look
    // of its last use. It is not activated again in this method.
    object->SetActive(false);
    const Ref<SceneObject> container = fightMenuManager ? fightMenuManager->manualOperateContainerObject : nullptr;
    object->transform()->SetParent(container ? container->transform() : nullptr, false);
    buttonScript = object->GetComponent<ManualOperateButton>();
    if (!buttonScript)
        return;
    const std::optional<Entity::ManualDribble> dribble = manualOperateView->ManualOperateAction.Dribble(0);
    // A dribble without a skill id passes an empty string, which dresses the button as a plain
    // action.
    buttonScript->Init(dribble ? dribble->SkillId().value_or("") : "", true);
    const int id = manualOperateView->CurrentButtonId;
    manualOperateView->SetManualOperateButtonEvent(buttonScript, ManualOperateType::SkillDribble, id, 0);
    manualOperateView->ManualOperateButtonObjectList.Add(New<ManualOperateObjInfo>(id, object, true));
    // Ties the button to the athlete, with an offset of 2.5 in height.
    if (fightMenuManager && fightMenuManager->athleteLabelsComponent)
        fightMenuManager->athleteLabelsComponent->AddLabel(object, manualOperateView->ManualOperateAthleteObject,
                                                           Vector3(0, 2.5f, 0), Vector2::zero(), false, false, 0,
                                                           nullptr, 0);
}

// Creates the joystick and the cancel area, both inactive, and connects the joystick's events.
// ShowDribbleJoystick makes the joystick visible later.
void ManualOperateDribbleView::InitJoystick() {
    const Ref<SceneObject> container = fightMenuManager ? fightMenuManager->manualOperateContainerObject : nullptr;
    const Ref<SceneObject> joystick = MakeUnder(PrefabCache::DribbleJoystick, container, false);
    dribbleJoystickView = joystick ? joystick->GetComponent<DribbleJoystickView>() : nullptr;
    // Must come after dribbleJoystickView is set, because StartDribbleInstruction returns at once
    // without it. The zero vector asks for the automatic direction.
    if (IsDribbleTrainingPending())
        StartDribbleInstruction(Vector2::zero());
    const Ref<SceneObject> cancel = MakeUnder(PrefabCache::CancelDribble, container, false);
    cancelDribbleView = cancel ? cancel->GetComponent<CancelDribbleView>() : nullptr;
    if (!dribbleJoystickView)
        return;
    // Weak references keep the joystick's callbacks from holding this view or the cancel area
    // alive; once either is gone, its half of the relay does nothing.
    const Weak<ManualOperateDribbleView> self(this);
    const Weak<CancelDribbleView> area(cancelDribbleView);
    using Handler = void (ManualOperateDribbleView::*)(const Ref<UI::PointerEventData>&);
    using AreaHandler = void (CancelDribbleView::*)(const Ref<UI::PointerEventData>&);
    // Builds one callback that passes an event first to this view and then to the cancel area. The
    // order matters on release: OnJoystickPointerUp asks IsSelected before the area handles its
    // own OnPointerUp. If there is no cancel area, just the view's handler runs.
    const auto relay = [self, area](Handler own, AreaHandler onArea) {
        return DribblePointerDelegate([self, area, own, onArea](const Ref<UI::PointerEventData>& eventData) {
            if (const Ref<ManualOperateDribbleView> view = self.Lock())
                ((*view).*own)(eventData);
            if (const Ref<CancelDribbleView> cancelArea = area.Lock())
                ((*cancelArea).*onArea)(eventData);
        });
    };
    dribbleJoystickView->onPointerDown +=
        relay(&ManualOperateDribbleView::OnJoystickPointerDown, &CancelDribbleView::OnPointerDown);
    dribbleJoystickView->onPointerUp +=
        relay(&ManualOperateDribbleView::OnJoystickPointerUp, &CancelDribbleView::OnPointerUp);
    dribbleJoystickView->onDrag += relay(&ManualOperateDribbleView::OnJoystickDrag, &CancelDribbleView::OnDrag);
}

// Ends the choice's dribble display. References are set to null after the objects are destroyed,
// so that later calls find nothing and return. The skill button is not touched here.
void ManualOperateDribbleView::ClearManualDribbleView() {
    PATCHABLE();
    if (fightMenuManager && fightMenuManager->dribblePlayerScript)
        fightMenuManager->dribblePlayerScript->Hide();
    if (selectorObj)
        EngineObject::Destroy(selectorObj);
    selectorObj = nullptr;
    selectorScript = nullptr;
    // The demonstration must not drive a joystick and a hand that are gone.
    isInInstruction = false;
    if (IsManualDribbleUnlocked()) {
        HideDribbleJoystick();
        if (dribbleJoystickView)
            EngineObject::Destroy(dribbleJoystickView->sceneObject());
        if (cancelDribbleView) {
            cancelDribbleView->sceneObject()->SetActive(false);
            EngineObject::Destroy(cancelDribbleView->sceneObject());
        }
        dribbleJoystickView = nullptr;
        cancelDribbleView = nullptr;
    }
}

// Only hides the joystick and the cancel area. Unlike ClearManualDribbleView it keeps the objects,
// so ShowDribbleJoystick can bring the joystick back.
void ManualOperateDribbleView::OnClearTouchManual() {
    PATCHABLE();
    HideDribbleJoystick();
    if (cancelDribbleView)
        cancelDribbleView->sceneObject()->SetActive(false);
}

// The joystick stays hidden in a training camp match, and also when the hub or the acting
// athlete's action executor is missing. A missing match model alone does not prevent it from being
// shown. The hub is tested before it is asked for the executor.
void ManualOperateDribbleView::ShowDribbleJoystick() {
    PATCHABLE();
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    const Ref<GameHub> hub = GameHub::GetInstance();
    const int athlete = ManualOperationProcessor::GetInstance()->ManualOperateAthleteId;
    if (!dribbleJoystickView || (model && model->IsTrainingCampMatch()) || !hub ||
        !hub->GetPlayerActionExecutor(athlete))
        return;
    dribbleJoystickView->sceneObject()->SetActive(true);
}

void ManualOperateDribbleView::HideDribbleJoystick() {
    PATCHABLE();
    if (dribbleJoystickView)
        dribbleJoystickView->sceneObject()->SetActive(false);
}

void ManualOperateDribbleView::ActivatedSelectorObjs() {
    PATCHABLE();
    if (selectorScript)
        selectorScript->ActivatedSelectorObjs();
}

// Stops the animation first and then sets the circle to a fixed angle, since the animation can
// stop at any point of its turn.
void ManualOperateDribbleView::StopDribbleSelectorAnimator() {
    PATCHABLE();
    if (!selectorScript)
        return;
    selectorScript->StopAnimator();
    if (selectorScript->defaultWithBallCircleTransform)
        selectorScript->defaultWithBallCircleTransform->localEulerAngles(Vector3(0, 0, -90));
}

void ManualOperateDribbleView::EnableDribbleSelectorScript() {
    PATCHABLE();
    if (selectorScript && selectorScript->animator)
        selectorScript->animator->enabled(true);
}

void ManualOperateDribbleView::EnablePassInstructionObjects() {
    PATCHABLE();
    if (selectorScript)
        Show(selectorScript->flyBallObj, true);
}

// Hides the trails and the ball, then turns the ring back to the athlete's heading. The ring is
// not made visible by this.
void ManualOperateDribbleView::DisablePassInstructionObjects() {
    PATCHABLE();
    DisablePassTrailObjs();
    LayUnpressedRingFlat();
}

void ManualOperateDribbleView::DisablePassTrailObjs() {
    PATCHABLE();
    if (!selectorScript)
        return;
    Show(selectorScript->groundPassTrailObj, false);
    Show(selectorScript->highPassTrailObj, false);
    Show(selectorScript->flyBallObj, false);
}

// Switches the selector from waiting to aiming a pass: the ring goes, the flying ball appears and
// the idle animation stops, so that it does not work against the aim.
void ManualOperateDribbleView::OnPassSelectorButtonDown() {
    PATCHABLE();
    if (selectorScript) {
        Show(selectorScript->unpressedWithBallCircle, false);
        Show(selectorScript->flyBallObj, true);
        selectorScript->StopAnimator();
    }
    // A pass under way puts the joystick away, unless the hand is only showing one.
    if (IsManualDribbleUnlocked() && !(manualOperateView && manualOperateView->IsInInstruction))
        HideDribbleJoystick();
}

// A successful pass ends the choice here, so the joystick and the ring are hidden and the trails
// are left as they are. A failed one returns to choosing: the joystick comes back under the
// conditions of ShowDribbleJoystick, the circle turns white, and the trails are hidden.
void ManualOperateDribbleView::OnPassSelectorButtonUp(bool isSuccessfulPass) {
    PATCHABLE(isSuccessfulPass);
    if (selectorScript)
        Show(selectorScript->flyBallObj, false);
    if (isSuccessfulPass) {
        if (IsManualDribbleUnlocked())
            HideDribbleJoystick();
        if (selectorScript)
            Show(selectorScript->unpressedWithBallCircle, false);
        return;
    }
    if (IsManualDribbleUnlocked())
        ShowDribbleJoystick();
    if (!selectorScript)
        return;
    SetWithBallCircleColor(Color::white());
    Show(selectorScript->groundPassTrailObj, false);
    Show(selectorScript->highPassTrailObj, false);
    LayUnpressedRingFlat();
}

// Turns the selector to a pass target given in pitch x and y. It does not rate the target: the
// colour comes from the view's FacedThreatLevel as it stands, so that has to be up to date before
// this call.
void ManualOperateDribbleView::OnShowingPassTargetPosition(Vector2 targetPosition2D) {
    PATCHABLE(targetPosition2D);
    if (!selectorScript || !manualOperateView)
        return;
    if (selectorScript->indicator)
        selectorScript->indicator->rotation(indicatorInitRotation);
    manualOperateView->UpdateSelectorRotation(selectorScript, manualOperateView->ManualOperateAthletePosition,
                                              Vector3(targetPosition2D.x, targetPosition2D.y, 0));
    SetWithBallCircleColor(ManualOperateConfig::GetPassColor(manualOperateView->FacedThreatLevel));
}

// Shows one trail and hides the other, so a change between high and ground pass during the aim
// does not leave both visible. The length scale stretches x alone.
void ManualOperateDribbleView::OnShowingPassTrail(bool isHighPass, float trailLengthScale) {
    PATCHABLE(isHighPass, trailLengthScale);
    if (!selectorScript)
        return;
    const Ref<SceneObject> shown = isHighPass ? selectorScript->highPassTrailObj : selectorScript->groundPassTrailObj;
    const Ref<SceneObject> hidden = isHighPass ? selectorScript->groundPassTrailObj : selectorScript->highPassTrailObj;
    Show(hidden, false);
    if (shown) {
        shown->SetActive(true);
        shown->transform()->localScale(Vector3(trailLengthScale, 1.5f, 1));
    }
}

void ManualOperateDribbleView::SetWithBallCircleColor(Color color) {
    PATCHABLE(color);
    if (selectorScript)
        selectorScript->SetWithBallCircleColor(color);
}

// Aiming and rating.

void ManualOperateDribbleView::UpdateDribbleSelector(Vector3 hitPoint, bool isSkillDribble) {
    // Aims at a world point and rates the result. The ground plane is x and z in the world but x
    // and y on the pitch, so a hit at (10, 0, 4) goes to UpdateSelectorRotation as (10, 4, 0).
    PATCHABLE(hitPoint, isSkillDribble);
    if (!selectorScript || !manualOperateView)
        return;
    // Every aim starts from the rotation saved at creation, so that turns from earlier drags do
    // not add up.
    if (selectorScript->indicator)
        selectorScript->indicator->rotation(indicatorInitRotation);
    manualOperateView->UpdateSelectorRotation(selectorScript, AthletePosition(), Vector3(hitPoint.x, hitPoint.z, 0));
    // Read after the selector has turned, because the marker's position follows from that turn.
    // Without a marker the hit point is used at the athlete's height.
    const Vector3 end = selectorScript->targetDirectionIndicator ? selectorScript->targetDirectionIndicator->position()
                                                                 : Vector3(hitPoint.x, AthletePosition().y, hitPoint.z);
    if (fightMenuManager && fightMenuManager->dribblePlayerScript)
        fightMenuManager->dribblePlayerScript->UpdateEndPosition(end);
    const Vector3 way = end - AthletePosition();
    // A skill dribble counts as the least threatened without asking the processor. Otherwise only
    // the direction to the marker is rated: a way of (3, 0, 4) becomes (0.6, 0.8).
    const Level level =
        isSkillDribble
            ? Level::A
            : ManualOperationProcessor::GetInstance()->GetDribbleThreatLevel(Vector2(way.x, way.z).normalized());
    // Stored for later steps: OnJoystickPointerUp and ShowDribbleSelectionComment read it after
    // the aim has ended.
    manualOperateView->FacedThreatLevel = level;
    SetWithBallCircleColor(ManualOperateConfig::GetDribbleColor(level));
}

// Starts the ghost with its end at its own start; UpdateDribbleSelector moves the end afterwards
// through UpdateEndPosition. The callback holds this view weakly, so a ghost that outlives the
// view does nothing on arrival.
void ManualOperateDribbleView::ShowGhostFrom(Vector3 from) {
    if (!fightMenuManager || !fightMenuManager->dribblePlayerScript)
        return;
    const Weak<ManualOperateDribbleView> self(this);
    fightMenuManager->dribblePlayerScript->Show(from, from, false, TransparentPlayer::ReachEndCallback([self] {
                                                    if (const Ref<ManualOperateDribbleView> view = self.Lock())
                                                        view->OnTransparentPlayerReachEnd();
                                                }));
}

void ManualOperateDribbleView::ShowInstructionParts() {
    if (!selectorScript)
        return;
    Show(selectorScript->line, true);
    Show(selectorScript->unpressedWithBallCircle, false);
    if (selectorScript->footPrintAnimator)
        selectorScript->footPrintAnimator->sceneObject()->SetActive(true);
}

// Has to run before UpdateDribbleSelector, which gives the ghost its real end. The animators are
// stopped before the dribble parts are shown, leaving the selector to the aim.
void ManualOperateDribbleView::ShowDribblePreview() {
    if (selectorObj)
        ShowGhostFrom(selectorObj->transform()->position());
    if (manualOperateView)
        manualOperateView->StopAllSelectorAnimators();
    ShowInstructionParts();
}

void ManualOperateDribbleView::EnableDribbleInstructionObjects() {
    PATCHABLE();
    ShowInstructionParts();
    ShowGhostFrom(AthletePosition());
}

// Takes back what ShowInstructionParts and ShowGhostFrom have shown. The ring stays hidden and is
// only turned to the athlete's heading again.
void ManualOperateDribbleView::DisableDribbleInstructionObjects() {
    PATCHABLE();
    if (selectorScript) {
        Show(selectorScript->line, false);
        Show(selectorScript->unpressedWithBallCircle, false);
        if (selectorScript->footPrintAnimator)
            selectorScript->footPrintAnimator->sceneObject()->SetActive(false);
        LayUnpressedRingFlat();
    }
    if (fightMenuManager && fightMenuManager->dribblePlayerScript)
        fightMenuManager->dribblePlayerScript->Hide();
}

// The joystick.

void ManualOperateDribbleView::OnJoystickPointerDown(const Ref<UI::PointerEventData>& eventData) {
    // Starts a dribble by hand. Other selectors, the running instruction and the pass touch area
    // are put out of action first, so that one finger cannot aim a pass and a dribble together.
    PATCHABLE(eventData);
    if (!manualOperateView)
        return;
    manualOperateView->DisableInstructionTimeCounter = true;
    manualOperateView->DisableButtonSelectors();
    manualOperateView->EndManualOperationInstruction();
    if (manualOperateView->passView)
        manualOperateView->passView->SetPassTouchActive(false);
    // The player's own touch ends the demonstration; otherwise Update would go on moving the
    // joystick under the finger.
    if (instructionHand) {
        instructionHand->sceneObject()->SetActive(false);
        isInInstruction = false;
    }
    ShowDribblePreview();
    const Vector2 automatic = Point(manualOperateView->ManualOperateAction.AutoDribbleDirection());
    // Before the first drag the aim is the automatic direction, whose pitch y becomes world z.
    UpdateDribbleSelector(AthletePosition() + Vector3(automatic.x, 0, automatic.y), false);
    DisablePassTrailObjs();
    // Set last; until then OnJoystickDrag and OnJoystickPointerUp ignore their events.
    manualOperateView->IsInOperating = true;
}

void ManualOperateDribbleView::OnJoystickDrag(const Ref<UI::PointerEventData>& eventData) {
    PATCHABLE(eventData);
    if (!manualOperateView || !manualOperateView->IsInOperating || !dribbleJoystickView)
        return;
    UpdateDribbleSelector(dribbleJoystickView->GetTargetPositionAfterRotate(eventData, AthletePosition()), false);
}

void ManualOperateDribbleView::OnJoystickPointerUp(const Ref<UI::PointerEventData>& eventData) {
    // Ends a dribble by hand. On the cancel area the method returns early and leaves the joystick
    // visible for another try; elsewhere the dribble is sent to the processor. The pass touch area
    // is switched on again in both cases.
    PATCHABLE(eventData);
    if (!manualOperateView || !manualOperateView->IsInOperating)
        return;
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    if (IsDribbleTrainingPending())
        model->IsDribbleTrainingDone(true);
    if (manualOperateView->passView)
        manualOperateView->passView->SetPassTouchActive(true);
    const Ref<CoreGame::UI::Models::MatchBaseInfo> info = model ? model->MatchBaseInfo() : nullptr;
    // False only when the aim was rated C and the match info reports PlayerGoalIfShootOnGoal. In
    // that case alone a cancelled dribble shows the "bad_dribble_target" message below.
    const bool warned =
        manualOperateView->FacedThreatLevel == Level::C ? !(info && info->PlayerGoalIfShootOnGoal()) : true;
    if (cancelDribbleView && cancelDribbleView->IsSelected(eventData)) {
        if (manualOperateView->passView)
            manualOperateView->passView->OnPassSelectionFail();
        DisableDribbleInstructionObjects();
        if (model && model->IsTrainingDribbleStage())
            StartDribbleInstruction(Vector2::zero());
        if (!warned && fightMenuManager && fightMenuManager->messagePanel)
            fightMenuManager->messagePanel->ShowMessage(LanguageConverter::GetLangValue("bad_dribble_target"), nullptr);
        return;
    }
    HideDribbleJoystick();
    manualOperateView->ResetManualOperationInstructionTimeCounter();
    manualOperateView->IsInOperating = false;
    // The marker is read as the last drag left it; the release event itself does not change the
    // aim. Without a marker the target is the athlete's own position and the offset is zero.
    const Vector3 target = selectorScript && selectorScript->targetDirectionIndicator
                               ? selectorScript->targetDirectionIndicator->position()
                               : AthletePosition();
    const Vector3 offset = target - AthletePosition();
    // The view's type and operating state are updated before the processor is called, so anything
    // it triggers sees the finished choice.
    manualOperateView->SelectedManualOperateType = ManualOperateType::CustomDribble;
    ManualOperationProcessor::GetInstance()->OnManualOperateFingerUp(ManualOperateType::CustomDribble, 0, offset.x,
                                                                     offset.z, Entity::PassType::Ground);
    isInInstruction = false;
}

// The demonstration.

void ManualOperateDribbleView::StartDribbleInstruction(Vector2 direction) {
    // Starts the looping demonstration of a dribble towards `direction`, or towards the automatic
    // direction when it is zero. The hand is loaded on first use and reused while it exists. If it
    // cannot be loaded, the method returns before changing any state.
    PATCHABLE(direction);
    // Without a joystick there is nothing to demonstrate.
    if (!dribbleJoystickView || !manualOperateView)
        return;
    if (!instructionHand)
        if (const Ref<EngineObject> asset = ResManager::LoadRes(handTemplate))
            if (const Ref<SceneObject> hand = Cast<SceneObject>(EngineObject::Instantiate(asset)))
                instructionHand = hand->GetComponent<HandTip>();
    if (!instructionHand)
        return;
    const Ref<Transform> hand = instructionHand->transform();
    // Placed under the joystick, so the positions read and written from here on are relative to
    // it.
    hand->SetParent(dribbleJoystickView->transform(), false);
    hand->localPosition(Vector3::zero());
    hand->localScale(Vector3::one());
    // Unscaled time keeps the hand moving at its own speed when game time is slowed or stopped.
    startTime = Time::unscaledTime();
    instructionHand->sceneObject()->SetActive(true);
    if (instructionHand->hand) {
        instructionHand->hand->sceneObject()->SetActive(true);
        instructionHand->hand->OnHandUp();
    }
    isInInstruction = true;
    manualOperateView->DisableInstructionTimeCounter = true;
    manualOperateView->DisableButtonSelectors();
    ShowDribblePreview();
    if (direction == Vector2::zero())
        direction = Point(manualOperateView->ManualOperateAction.AutoDribbleDirection());
    // Turns the marker before its position is read below for the hand's path.
    UpdateDribbleSelector(AthletePosition() + Vector3(direction.x, 0, direction.y), false);

    const Ref<RectTransform> handRect = TryCast<RectTransform>(hand);
    handStartPosition = handRect ? handRect->anchoredPosition() : Vector2::zero();
    const Ref<GameHub> hub = GameHub::GetInstance();
    // The middle of the goal line under attack, 55 from the centre along z; the sign follows the
    // playing direction.
    const Vector3 goal(0, 0, hub && hub->IsFromLeftToRight() ? -55.0f : 55.0f);
    const Vector3 marker = selectorScript && selectorScript->targetDirectionIndicator
                               ? selectorScript->targetDirectionIndicator->position()
                               : AthletePosition();
    const Vector2 dribbleWay(marker.x - AthletePosition().x, marker.z - AthletePosition().z);
    const Vector2 goalWay(goal.x - AthletePosition().x, goal.z - AthletePosition().z);
    // The angle between the dribble and the way to the goal becomes the hand's direction on the
    // screen, with the goal straight up. An angle of 0 moves the hand by (0, 150); a quarter turn
    // moves it by 150 along x. The angle must be in radians for std::sin and std::cos.
    const float theta = GeometryUtil::SignedAngle(dribbleWay, goalWay);
    handEndPosition = handStartPosition + Vector2(std::sin(theta), std::cos(theta)) * 150;
}

void ManualOperateDribbleView::Update() {
    PATCHABLE();
    if (isInInstruction)
        UpdateInstruction();
}

// Plays one frame of the loop: the hand presses, holds, drags from start to end, holds again and
// lifts. Stage and position are worked out from the elapsed time alone, so a frame of any length
// lands in the right stage.
void ManualOperateDribbleView::UpdateInstruction() {
    // A hand or a joystick that went with the choice ends the demonstration.
    if (!instructionHand || !dribbleJoystickView) {
        isInInstruction = false;
        return;
    }
    const float now = Time::unscaledTime();
    float t = now - startTime;
    if (t >= InstructionCycleTime()) {
        startTime = now;
        t -= InstructionCycleTime();
    }
    const Ref<RectTransform> hand = TryCast<RectTransform>(instructionHand->transform());
    const Ref<Hand> pose = instructionHand->hand;
    // These are the moments when the hand is fully down, when the drag begins and when the lift
    // begins. With waits of 0.5, a pose change of 0.2 and a drag of 1, for example, they fall at
    // 0.7, 1.2 and 2.7.
    const float pressed = handUpWaitingTime + poseChangingTime;
    const float travel = pressed + waitingTime;
    const float lift = travel + totalTime + waitingTime;
    Vector2 at = handStartPosition;
    if (t < pressed) {
        if (pose)
            pose->SetViewByUpHandProportion(1 - (t - handUpWaitingTime) / poseChangingTime);
    } else if (t < travel) {
        if (pose)
            pose->OnHandDown();
        // Called on every frame of this stage, not once, and so is OnInstructionPointerUp at the
        // end; both have to bear repeated calls.
        dribbleJoystickView->OnInstructionPointerDown();
    } else if (t <= travel + totalTime) {
        // The fraction runs from 0 at the start of the drag to 1 at its end, and the stage's
        // bounds keep it in that range, so the unclamped version does not overshoot.
        at = Vector2::LerpUnclamped(handStartPosition, handEndPosition, (t - travel) / totalTime);
        DragJoystickAt(at);
    } else {
        at = handEndPosition;
        if (t >= lift && t < lift + poseChangingTime) {
            if (pose)
                pose->SetViewByUpHandProportion((t - lift) / poseChangingTime);
        } else if (t >= lift + poseChangingTime) {
            if (pose)
                pose->OnHandUp();
            dribbleJoystickView->OnInstructionPointerUp();
        }
    }
    if (hand)
        hand->anchoredPosition(at);
}

// Sends the joystick a drag at the hand's place, as if a finger were there. UpdateInstruction has
// already made sure that the hand and the joystick exist.
void ManualOperateDribbleView::DragJoystickAt(Vector2 handPoint) {
    const Ref<RectTransform> hand = TryCast<RectTransform>(instructionHand->transform());
    const Ref<Camera> uiCamera = fightMenuManager ? fightMenuManager->fightMenuUiCamera : nullptr;
    if (!hand)
        return;
    // Moved first, because the screen point below is taken from the hand's world position.
    hand->anchoredPosition(handPoint);
    const auto event = New<UI::PointerEventData>();
    event->position = RectTransformUtility::WorldToScreenPoint(uiCamera, hand->position());
    dribbleJoystickView->OnDrag(event);
}

// Places the comment 170 canvas units above the athlete: world point to screen point, then to
// canvas point. Text and colour use the same stored level and so agree. Each call can show the
// other text of that level, since GetDribbleCommentText draws at random.
void ManualOperateDribbleView::ShowDribbleSelectionComment() {
    PATCHABLE();
    const Ref<CameraCtrl> ctrl = CameraCtrl::GetInstance();
    const Ref<SelectionComment> comment = manualOperateView ? manualOperateView->SelectionCommentScript : nullptr;
    if (!ctrl || !ctrl->camera || !comment || !manualOperateView->ManualOperateAthleteObject)
        return;
    const Vector2 q = manualOperateView->ScreenPointToCanvasPoint(
        ctrl->camera->WorldToScreenPoint(manualOperateView->ManualOperateAthleteObject->transform()->position()));
    comment->SetAnchoredPosition3D(Vector3(q.x, q.y + 170, 0));
    comment->SetCommentText(ManualOperateConfig::GetDribbleCommentText(manualOperateView->FacedThreatLevel));
    comment->SetCommentTextColor(ManualOperateConfig::GetCommentTextColor(manualOperateView->FacedThreatLevel));
    comment->RebindAnimator();
}

void ManualOperateDribbleView::PlayFootPrintFinishAnimation() {
    PATCHABLE();
}

// Restarts the current footprint animation from its beginning each time the ghost arrives, so that
// both loop together. While the over effect is showing, the footprints are left alone.
void ManualOperateDribbleView::OnTransparentPlayerReachEnd() {
    PATCHABLE();
    if (manualOperateView && manualOperateView->IsShowingOverEffect)
        return;
    if (selectorScript && selectorScript->footPrintAnimator)
        selectorScript->footPrintAnimator->Play(
            selectorScript->footPrintAnimator->GetCurrentAnimatorStateInfo(0).fullPathHash, 0, 0);
}

}
