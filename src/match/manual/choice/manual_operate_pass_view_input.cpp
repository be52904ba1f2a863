/*
 * Turns a press, drag, release or tap on the pitch into a pass target, a receiver and a final
 * success or failure. A press sets IsInOperating, and drags and the ending of a release go ahead
 * only while it is set. Release and tap share that ending: EndOperating fixes passTargetPosition,
 * training rules may move it, and FinishPassSelection picks the outcome. The drag also drives the
 * cancel ring, whose result travels in IsOperationCanceled until FinishPassSelection reads it.
 * Clicks on the 2D selectors change the selected receiver without handing a pass over.
 */
#include "foundation/language/language_converter.h"
#include "match/animation/maths/pitch_plane.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/host/hub/game_hub.h"
#include "match/host/lua_bridge.h"
#include "match/hud/athlete_labels.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_view_helpers.h"
#include "match/manual/choice/manual_operate_dribble_view.h"
#include "match/manual/choice/manual_operate_panel.h"
#include "match/manual/choice/manual_operate_pass_view.h"
#include "match/manual/choice/manual_operate_selector.h"
#include "match/manual/choice/manual_operation_processor.h"
#include "match/manual/choice/pass_rules.h"
#include "match/manual/gesture/instruction_hand.h"
#include "match/models/match_base_info.h"
#include "match/models/match_info_model.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/events/event_data.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/render/camera.h"
#include "ui/toolkit/text/quarrix_text.h"

namespace qx {

using namespace Engine;
using CoreGame::UI::Models::MatchInfoModel;
using CoreGame::UI::Views::HudView::Show;

namespace {

// Height is ignored and no root is taken, so the result must be compared with squared limits: (3,
// 9, 0) and (0, 1, 4) give 9 + 16 = 25, a distance of 5.
float SquaredGroundDistance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// Without a built model the answer is false, and the release then treats the match as an ordinary
// one.
bool IsNewPassTraining() {
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    return model && model->IsNewPassTrainingMatch();
}

// The model and its base info may each be absent; either gap means false, and the tap then skips
// its snap to the instructed position.
bool IsAccuratePass() {
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    const Ref<CoreGame::UI::Models::MatchBaseInfo> info = model ? model->MatchBaseInfo() : nullptr;
    return info && info->IsAccuratePass();
}

}

// The cancel text.

void ManualPassCancelView::Init(Vector3 manualOperateAthleteCanvasPoint) {
    PATCHABLE(manualOperateAthleteCanvasPoint);
    sceneObject()->SetActive(true);
    // The view starts uncancelled, with the tips text and a stopped animator, since
    // SetCancelState(true) in an earlier drag may have left it the other way round.
    Show(cancelTextForAnimSceneObject, false);
    if (animator)
        animator->enabled(false);
    if (cancelText)
        cancelText->text(LanguageConverter::GetLangValue("cancel_tips_text"));
    // Reparenting comes before positioning: an anchored position is relative to the parent, and a
    // later SetParent that keeps the world place would change it.
    if (const Ref<CoreGame::UI::Views::FightMenuManager> hud = CoreGame::UI::Views::FightMenuManager::GetInstance())
        transform()->SetParent(hud->transform(), true);
    // The text sits 50 units below the given point, so (120, 80) becomes (120, 30), with the depth
    // flattened to 0.
    if (const Ref<RectTransform> rect = TryCast<RectTransform>(transform()))
        rect->anchoredPosition3D(Vector3(manualOperateAthleteCanvasPoint.x, manualOperateAthleteCanvasPoint.y - 50, 0));
}

// Has to work in both directions, because a drag may enter and leave the cancel range several
// times; leaving it stops the animator and brings the tips text back.
void ManualPassCancelView::SetCancelState(bool isCanceled) {
    PATCHABLE(isCanceled);
    Show(cancelTextForAnimSceneObject, isCanceled);
    if (animator)
        animator->enabled(isCanceled);
    if (cancelText)
        cancelText->text(LanguageConverter::GetLangValue(isCanceled ? "cancel_text" : "cancel_tips_text"));
}

// Press, drag and the cancel ring.

void ManualOperatePassView::OnPassSelectorButtonDown(const Ref<UI::PointerEventData>& eventData) {
    PATCHABLE(eventData);
    if (!manualOperateView)
        return;
    // Hidden for the drag together with the 2D selectors below; OnPassSelectorButtonUp is the
    // counterpart that shows both again.
    Show(manualOperateView->screenCameraManipulatorObj, false);
    for (const Ref<PassTargetSelector2D>& selector : passTargetSelector2DList)
        selector->sceneObject()->SetActive(false);
    // OnPassSelectionFail sets this back to false, whereas OnPassSelectionSuccess sets it to true
    // once more.
    manualOperateView->DisableInstructionTimeCounter = true;
    manualOperateView->EndManualOperationInstruction();
    if (manualOperateView->dribbleView)
        manualOperateView->dribbleView->OnPassSelectorButtonDown();
    EnablePassInstructionObjects();
    ShowPassTargetOnButtonDownOrDrag(eventData);
    Show(catchFootPrintsObj, true);
    manualOperateView->IsInOperating = true;
    if (fightMenuManager && fightMenuManager->labelManager)
        fightMenuManager->labelManager->HideSuggestPassTargets();
}

void ManualOperatePassView::OnPassSelectorDrag(const Ref<UI::PointerEventData>& eventData) {
    PATCHABLE(eventData);
    // A drag whose press was not taken, or which goes on after the operation ended, changes
    // nothing.
    if (!manualOperateView || !manualOperateView->IsInOperating)
        return;
    ShowPassTargetOnButtonDownOrDrag(eventData);
    CheckCancelIndicatorState(eventData);
    Show(catchFootPrintsObj, true);
}

// The ring works in two steps. It appears once the finger is farther from the athlete than
// CancelRingShowDistance, and only from the next event on does coming back under CancelDistance
// cancel the pass. A press that starts close to the athlete is therefore not cancelled at once.
void ManualOperatePassView::CheckCancelIndicatorState(const Ref<UI::PointerEventData>& eventData) {
    PATCHABLE(eventData);
    Vector3 hit;
    // With no hit on the field the method leaves early, so the ring and the cancel flag keep their
    // last state.
    if (!manualOperateView || !GetHitPointOnField(eventData, hit, Vector2::zero()))
        return;
    const float distance = Vector2::Distance(Ground(hit), Ground(manualOperateView->ManualOperateAthletePosition));
    const Ref<Animator> ring = manualOperateView->GetPassCancelAnimator();
    const Ref<ManualPassCancelView> cancelView =
        manualOperateView->CancelText ? manualOperateView->CancelText->GetComponent<ManualPassCancelView>() : nullptr;
    if (ring && ring->sceneObject()->activeSelf()) {
        const bool cancelled = distance < PassRules::CancelDistance;
        // The flag is written afresh on each event while the ring is active, so moving out again
        // withdraws the cancel. A distance equal to CancelDistance does not cancel.
        manualOperateView->IsOperationCanceled = cancelled;
        ring->Play(cancelled ? "CancelLightFlashingAnimation" : "CancelLightIdleAnimation");
        Show(catchFootPrintsObj, !cancelled);
        Show(passTargetSelector, !cancelled);
        if (cancelView)
            cancelView->SetCancelState(cancelled);
        if (cancelled && manualOperateView->dribbleView) {
            manualOperateView->dribbleView->DisablePassTrailObjs();
            manualOperateView->dribbleView->SetWithBallCircleColor(Color::white());
        }
    } else if (ring && distance > PassRules::CancelRingShowDistance) {
        ring->sceneObject()->SetActive(true);
        ring->Play("CancelLightIdleAnimation");
        const Ref<CameraCtrl> ctrl = CameraCtrl::GetInstance();
        if (ctrl && ctrl->camera && cancelView) {
            // The athlete's world position is turned into a screen point and then into a canvas
            // point, which is what Init expects. If the camera or the cancel view is missing, the
            // ring still shows and just the text is skipped.
            const Vector3 screen = ctrl->camera->WorldToScreenPoint(manualOperateView->ManualOperateAthletePosition);
            const Vector2 c = manualOperateView->ScreenPointToCanvasPoint(screen);
            cancelView->Init(Vector3(c.x, c.y, 0));
        }
    }
}

// Release and tap.

void ManualOperatePassView::OnPassSelectorButtonUp(const Ref<UI::PointerEventData>& eventData) {
    PATCHABLE(eventData);
    if (!manualOperateView)
        return;
    // This and the selector loop stand before the IsInOperating test, so the controls come back
    // even after a release with no operation running.
    Show(manualOperateView->screenCameraManipulatorObj, true);
    for (const Ref<PassTargetSelector2D>& selector : passTargetSelector2DList)
        selector->sceneObject()->SetActive(true);
    manualOperateView->ResetManualOperationInstructionTimeCounter();
    if (!manualOperateView->IsInOperating)
        return;
    // EndOperating must run before the snaps below: it overwrites passTargetPosition from the
    // marker and would undo a snapped position.
    EndOperating();
    const bool trainingCamp = IsTrainingCamp();
    const bool newPassTraining = IsNewPassTraining();
    // In a training camp the target may snap to the instruction area if that area is active or if
    // no skill area exists. New-pass training is left out here and has its own snap below, towards
    // the instructed position.
    if (trainingCamp && !newPassTraining && ((instructionArea && instructionArea->activeSelf()) || !skillTargetArea) &&
        instructionArea) {
        SnapToInstructionArea();
    }
    if (newPassTraining) {
        const Vector3 instructed = GetManualPassInstructionTargetPosition();
        // This is a squared 3D distance, so height counts here, unlike in SnapToInstructionArea. A
        // distance equal to the limit does not snap.
        if ((passTargetPosition - instructed).sqrMagnitude() < PassRules::NewPassTrainingSnapSquared)
            passTargetPosition = instructed;
    }
    FinishPassSelection(trainingCamp);
}

// Callers must have checked manualOperateView, which is used here without a test.
void ManualOperatePassView::EndOperating() {
    isBallFly = false;
    manualOperateView->IsInOperating = false;
    if (const Ref<Animator> ring = manualOperateView->GetPassCancelAnimator())
        ring->sceneObject()->SetActive(false);
    Show(manualOperateView->CancelText, false);
    // The marker has the last word on the target; without it passTargetPosition keeps its earlier
    // value.
    if (passTargetSelectorScript && passTargetSelectorScript->targetPositionGo)
        passTargetPosition = passTargetSelectorScript->targetPositionGo->transform()->position();
}

// Pulls in near misses only. A point within ReceiveAreaSquared stays where it is, and one beyond
// ReceiveSnapSquared stays a miss. If the limits were 4 and 9, squared distances of 3 and 10 would
// be left alone and 9 would snap.
void ManualOperatePassView::SnapToInstructionArea() {
    const float d = SquaredGroundDistance(passTargetPosition, instructionArea->transform()->position());
    if (d > PassRules::ReceiveAreaSquared && d <= PassRules::ReceiveSnapSquared)
        passTargetPosition = instructionArea->transform()->position();
}

// Failure follows from a cancel, from a negative receiver index or, in a training camp alone, from
// a target outside the receive area. The area is judged on the position after any snap, so callers
// must snap first.
void ManualOperatePassView::FinishPassSelection(bool trainingCamp) {
    // A release that showed no receiver (a finger over no ground, an action without one) hands nothing over.
    if (manualOperateView->IsOperationCanceled || currentPassTargetIndex < 0 ||
        (trainingCamp && !IsInTrainingCampReceiveArea(passTargetPosition)))
        OnPassSelectionFail();
    else
        OnPassSelectionSuccess();
}

void ManualOperatePassView::OnClickToPass(const Ref<UI::PointerEventData>& eventData) {
    PATCHABLE(eventData);
    Vector3 hit;
    if (!manualOperateView || !GetHitPointOnField(eventData, hit, Vector2::zero()))
        return;
    const Vector3 target = GetRefinedTargetPositionOnClickPass(hit);
    // A tap has no drag to show the target, so it is shown here, before EndOperating takes the
    // final position from the marker.
    ShowPassTargetOnTargetPosition(target, -1, -1, true, "", false);
    for (const Ref<PassTargetSelector2D>& selector : passTargetSelector2DList)
        selector->sceneObject()->SetActive(true);
    manualOperateView->ResetManualOperationInstructionTimeCounter();
    EndOperating();
    const bool trainingCamp = IsTrainingCamp();
    // Unlike the release, the tap tries no snap when the target already lies in the receive area,
    // and it makes no exception for new-pass training.
    if (trainingCamp && instructionArea && !IsInTrainingCampReceiveArea(passTargetPosition) &&
        (instructionArea->activeSelf() || !skillTargetArea)) {
        SnapToInstructionArea();
    }
    if (IsAccuratePass()) {
        const Vector3 instructed = GetManualPassInstructionTargetPosition();
        if ((passTargetPosition - instructed).sqrMagnitude() < PassRules::AccuratePassSnapSquared)
            passTargetPosition = instructed;
    }
    FinishPassSelection(trainingCamp);
    Show(catchFootPrintsObj, true);
    UpdateCatchFootPrints();
}

Vector3 ManualOperatePassView::GetRefinedTargetPositionOnClickPass(Vector3 targetPosition) {
    PATCHABLE(targetPosition);
    const Ref<LuaBridge> bridge = LuaBridge::GetInstance();
    PassRules::TapSearch search;
    // The search works on 2D points whose y is the world z, so each point is turned back into (x,
    // 0, z) before the skill test.
    search.isInSkillArea = [this](Vector2 p) { return IsPositionSatisfySkillPass(Vector3(p.x, 0, p.y)); };
    // If the Lua check is not bound, every point counts as inside the field.
    search.isInsideField = [bridge](Vector2 p) { return !bridge->IsInsideInField || bridge->IsInsideInField(p); };
    search.levelAt = [this](Vector2 p, bool isSkill) { return GetClickPassFacedThreatLevel(p, isSkill); };
    const Vector2 refined = PassRules::RefineTapTarget(GetForceInsideTargetPosition2D(targetPosition), search);
    // Back to world space, slightly above the ground: a refined point (12, -4) becomes (12, 0.1,
    // -4).
    return {refined.x, 0.1f, refined.y};
}

int ManualOperatePassView::GetClickPassFacedThreatLevel(Vector2 targetPosition2D, bool isSkillPass) {
    PATCHABLE(targetPosition2D, isSkillPass);
    int receiver = -1;
    // Each step weighs receiver i against the best so far, starting from -1. With no receivers the
    // index stays -1, and the catch distance below is measured from the origin.
    for (int i = 0; i < Action().PassTargetAthleteCount(); ++i)
        receiver = GetHighPriorityIndex(i, receiver, targetPosition2D);
    const Ref<GameHub> hub = GameHub::GetInstance();
    const Vector3 pause =
        hub && receiver >= 0 ? hub->GetManualOperatePauseFromPosition(ReceiverId(receiver)) : Vector3::zero();
    // Measured from the receiver's pause position to the tapped point at height 0: from (3, 0, 0)
    // to (0, 4) it is 5.
    const float catchDistance = Vector3::Distance(pause, Vector3(targetPosition2D.x, 0, targetPosition2D.y));
    return PassLevel(targetPosition2D, catchDistance, passType, isSkillPass);
}

// Success and failure.

void ManualOperatePassView::OnPassSelectionSuccess() {
    PATCHABLE();
    if (!manualOperateView)
        return;
    const ManualOperateType type = IsSatisfyPassSkill() ? ManualOperateType::SkillPass : ManualOperateType::CustomPass;
    manualOperateView->SelectedManualOperateType = type;
    const Ref<ManualOperationProcessor> processor = ManualOperationProcessor::GetInstance();
    // The hand-off forgets the athlete on the ball: his label is named before it.
    const int carrier = processor->ManualOperateAthleteId;
    processor->OnManualOperateFingerUp(type, ReceiverId(currentPassTargetIndex), passTargetPosition.x,
                                       passTargetPosition.z, passType);
    if (manualOperateView->dribbleView)
        manualOperateView->dribbleView->OnPassSelectorButtonUp(true);
    if (fightMenuManager)
        fightMenuManager->RemoveLabel(carrier);
    manualOperateView->RemoveLastGuideTargetGuideSign();
    manualOperateView->DisableInstructionTimeCounter = true;
}

// Returns the panel to the open choice: the selection is emptied, the selectors are enabled again
// and the suggested targets come back.
void ManualOperatePassView::OnPassSelectionFail() {
    PATCHABLE();
    if (!manualOperateView)
        return;
    if (passTargetSelectorScript && passTargetSelectorScript->targetPositionGo)
        passTargetSelectorScript->targetPositionGo->SetActive(false);
    manualOperateView->SetCancelIndicator(false);
    // The panel's own step clears the cancel too; a choice must never open with it still set.
    manualOperateView->IsOperationCanceled = false;
    if (manualOperateView->dribbleView)
        manualOperateView->dribbleView->OnPassSelectorButtonUp(false);
    RemoveNearestFriendNameLabel();
    Show(passTargetSelector, false);
    selectedPassTargetSelector2D = nullptr;
    passTargetName.clear();
    // FinishPassSelection reads -1 as no receiver, so a later release cannot hand over the old one
    // by mistake.
    currentPassTargetIndex = -1;
    manualOperateView->StartAllSelectorAnimators();
    manualOperateView->EnableButtonSelectors();
    manualOperateView->IsInOperating = false;
    manualOperateView->DisableInstructionTimeCounter = false;
    UpdateManualOperateSkillCondition();
    if (fightMenuManager && fightMenuManager->instructionHand)
        fightMenuManager->instructionHand->ShowLine();
    if (fightMenuManager && fightMenuManager->labelManager)
        fightMenuManager->labelManager->ShowSuggestPassTargets();
    // In a training camp the failed try is also reported to the menu manager, and the instruction
    // is shown again for another attempt.
    if (IsTrainingCamp()) {
        if (fightMenuManager)
            fightMenuManager->OnFailToObeyHandInstructionInTrainingCamp();
        manualOperateView->ShowManualOperationInstruction();
    }
}

// The 2D selectors' clicks, which only scripts register.

void ManualOperatePassView::OnPassTargetSelectorClick(int manualPassTargetOnFieldId, const Ref<SceneObject>& playerObj,
                                                      const Ref<PassTargetSelector2D>& passTargetSelector2DObj) {
    PATCHABLE(manualPassTargetOnFieldId, playerObj, passTargetSelector2DObj);
    Show(catchFootPrintsObj, false);
    if (manualOperateView) {
        manualOperateView->EndManualOperationInstruction();
        manualOperateView->DisableInstructionTimeCounter = false;
    }
    // A click on the selector already chosen unselects it. The test compares selector objects, not
    // athlete ids.
    if (passTargetSelector2DObj != selectedPassTargetSelector2D)
        UpdateSelectedPassTarget(manualPassTargetOnFieldId, playerObj, passTargetSelector2DObj);
    else
        UnselectPassTarget(manualPassTargetOnFieldId);
    UpdateManualOperateSkillCondition();
}

void ManualOperatePassView::UpdateSelectedPassTarget(int manualPassTargetOnFieldId, const Ref<SceneObject>& playerObj,
                                                     const Ref<PassTargetSelector2D>& passTargetSelector2DObj) {
    PATCHABLE(manualPassTargetOnFieldId, playerObj, passTargetSelector2DObj);
    selectedPassTargetSelector2D = passTargetSelector2DObj;
    passTargetName = playerObj ? playerObj->name() : std::string();
    if (manualOperateView) {
        // Old names are cleared first, then the athlete on the ball and the new receiver are
        // named.
        manualOperateView->RemoveDisplayedNames();
        manualOperateView->DisplayAthleteName(ManualOperationProcessor::GetInstance()->ManualOperateAthleteId, false,
                                              false, false, "", false);
        manualOperateView->DisplayAthleteName(manualPassTargetOnFieldId, true, false, false, "", false);
    }
    if (passTargetSelector) {
        passTargetSelector->SetActive(true);
        const Ref<GameHub> hub = GameHub::GetInstance();
        // The marker is lifted 0.1 above the receiver's position. Without a hub or a transform it
        // is shown wherever it last stood.
        if (const Ref<Transform> receiver =
                hub ? hub->GetPlayerTransformByOnFieldId(manualPassTargetOnFieldId) : nullptr)
            passTargetSelector->transform()->position(receiver->position() + Vector3(0, 0.1f, 0));
    }
    // OnPassSelectionSuccess hands this index to ReceiverId, so the selector list has to keep the
    // same order as the receivers.
    currentPassTargetIndex = passTargetSelector2DList.IndexOf(passTargetSelector2DObj);
}

void ManualOperatePassView::UnselectPassTarget(int manualPassTargetOnFieldId) {
    PATCHABLE(manualPassTargetOnFieldId);
    selectedPassTargetSelector2D = nullptr;
    passTargetName.clear();
    Show(passTargetSelector, false);
    if (manualOperateView)
        manualOperateView->RemoveAthleteName(manualPassTargetOnFieldId);
    currentPassTargetIndex = -1;
}

void ManualOperatePassView::SetPassOperateActive(bool isActive) {
    PATCHABLE(isActive);
    if (!manualOperateView)
        return;
    // Switching off is stored as a cancel, so a release ends in failure for as long as the flag
    // stays set.
    manualOperateView->IsOperationCanceled = !isActive;
    if (isActive) {
        manualOperateView->SetInstructionWaitingTime(0);
        manualOperateView->ResetManualOperationInstructionTimeCounter();
        manualOperateView->ShowManualOperateObjects(false, true);
        return;
    }
    if (manualOperateView->dribbleView) {
        manualOperateView->dribbleView->DisablePassTrailObjs();
        manualOperateView->dribbleView->SetWithBallCircleColor(Color::white());
    }
    manualOperateView->EndManualOperationInstruction();
    manualOperateView->EndCountdown();
}

void ManualOperatePassView::EnablePassOperate() {
    PATCHABLE();
    SetPassOperateActive(true);
}

}
