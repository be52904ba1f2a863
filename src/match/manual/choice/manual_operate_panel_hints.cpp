/*
 * Guides the player through a manual choice with a tapping finger, an instruction hand, athlete
 * names, guide signs and a chance counter, and holds the screen and angle conversions these need.
 * After a delay, ShowManualOperationInstruction picks one hint by what the choice offers, and
 * EndManualOperationInstruction takes it down. The panel's IsInInstruction and
 * manualOperationInstructionTimeCounter carry the state of a hint, and the shoot view resets the
 * same two. Names shown through DisplayAthleteName are noted by on-field id so that
 * RemoveDisplayedNames can undo them.
 */
#include "match/host/hub/game_hub.h"
#include "match/hud/athlete_labels.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_view_helpers.h"
#include "match/hud/match_ui.h"
#include "match/hud/prefab_cache.h"
#include "match/manual/choice/manual_operate_dribble_view.h"
#include "match/manual/choice/manual_operate_panel.h"
#include "match/manual/choice/manual_operate_pass_view.h"
#include "match/manual/choice/manual_operate_selector.h"
#include "match/manual/gesture/hand.h"
#include "match/manual/gesture/instruction_hand.h"
#include "match/models/match_base_info.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "match/models/team/skill_ids.h"
#include "match/models/team/team.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/surface/canvas.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/waits.h"
#include "ui/toolkit/widgets/quarrix_button.h"

#include <cmath>
#include <fmt/format.h>

namespace qx {

using namespace Engine;
using namespace Engine::UI;
using CoreGame::UI::Models::Athlete;
using CoreGame::UI::Models::MatchInfoModel;
using CoreGame::UI::Views::AthleteLabelData;
using CoreGame::UI::Views::MatchUI;
using CoreGame::UI::Views::HudView::Show;

namespace {

Ref<MatchInfoModel> Model() {
    return MatchInfoModel::Built();
}

// Level 10 still counts as low, 11 does not. A missing model or team counts as low too, so the
// finger is then shown.
bool LowLevelUser() {
    const Ref<MatchInfoModel> model = Model();
    return !model || !model->PlayerTeam() || model->PlayerTeam()->PlayerLevel() <= 10;
}

}

void SelectionComment::SetAnchoredPosition3D(Vector3 position) {
    PATCHABLE(position);
    if (const Ref<RectTransform> own = TryCast<RectTransform>(rect ? rect : transform()))
        own->anchoredPosition3D(position);
}

void SelectionComment::SetCommentText(const std::string& text) {
    PATCHABLE(text);
    if (commentText)
        commentText->text(text);
}

void SelectionComment::SetCommentTextColor(Color color) {
    PATCHABLE(color);
    if (commentText)
        commentText->color(color);
}

void SelectionComment::RebindAnimator() {
    PATCHABLE();
    if (animator)
        animator->Rebind();
}

// Tints the current number alone through a rich-text tag: 2 and 5 read as 2/5 with just the 2
// coloured.
void ChanceView::SetChance(int currentChance, int totalChance) {
    PATCHABLE(currentChance, totalChance);
    if (chanceNumber)
        chanceNumber->text(fmt::format("<color=#FFDC8DFF>{}</color>/{}", currentChance, totalChance));
}

void ManualOperatePanel::SetInstructionWaitingTime() {
    PATCHABLE();
    const Ref<MatchInfoModel> model = Model();
    const bool noGoalFloor = model && model->MatchBaseInfo() && model->MatchBaseInfo()->MinGoalProbability() == 0;
    instructionWaitingTime = noGoalFloor ? 0.2f : 2.5f;
}

void ManualOperatePanel::SetInstructionWaitingTime(float time) {
    PATCHABLE(time);
    instructionWaitingTime = time;
}

// Picks a single hint in fixed order: the shot hint in a training-camp match with shooting
// enabled, then a choice button, then the nearby skill zone, and last the pass hint. While a
// dribble step is pending it does nothing and leaves the flag alone.
void ManualOperatePanel::ShowManualOperationInstruction() {
    PATCHABLE();
    if (IsDribbleStepPending())
        return;
    // Raised before the hint is chosen. The branches whose target is inactive lower it again, so
    // that a later StartFirstManualOperateInstructionSteps is not held back by a hint that never
    // appeared.
    IsInInstruction = true;
    const Ref<MatchInfoModel> model = Model();
    if (model && model->IsTrainingCampMatch() && ManualOperateAction.IsShootEnabled()) {
        if (shootView)
            shootView->ShowShootManualOperationInstruction();
        return;
    }
    // The first button that the choice has, in this order, gets the tapping finger.
    Ref<ManualOperateButton> button;
    // In such a match the pass button is passed over, and the finger goes to the dribble button
    // or, failing that, the shoot button.
    const bool isGuideMatch = model && model->MatchBaseInfo() && model->MatchBaseInfo()->IsGuideMatchUnlocked();
    if (passView && passView->hasPassButton && passView->buttonScript && !isGuideMatch)
        button = passView->buttonScript;
    else if (dribbleView && dribbleView->hasDribbleButton && dribbleView->buttonScript)
        button = dribbleView->buttonScript;
    else if (shootView && shootView->hasShootButton && shootView->buttonScript)
        button = shootView->buttonScript;
    if (button) {
        if (button->sceneObject()->activeInHierarchy())
            ShowManualOperateButtonFingerClick(button->transform());
        else
            IsInInstruction = false;
        return;
    }
    if (IsShowingNearbySkillZone && nearbySkillZoneDirection != Vector2::zero() && manualOperateButtonScript) {
        if (manualOperateButtonScript->sceneObject()->activeInHierarchy() && manualOperateButtonScript->btnZone)
            ShowManualOperateButtonFingerClick(manualOperateButtonScript->btnZone->transform());
        else
            IsInInstruction = false;
        return;
    }
    if (passView)
        passView->ShowPassManualOperationInstruction();
}

// Takes down the pass objects, the hand and the finger without asking which is showing. The
// counter and flag are reset first, even when there is no HUD.
void ManualOperatePanel::EndManualOperationInstruction() {
    PATCHABLE();
    manualOperationInstructionTimeCounter = 0;
    IsInInstruction = false;
    if (passView)
        passView->DisablePassInstructionObjs();
    if (fightMenuManager)
        fightMenuManager->StopHandInstruction();
    HideManualOperateButtonFingerClick();
}

void ManualOperatePanel::ResetManualOperationInstructionTimeCounter() {
    PATCHABLE();
    manualOperationInstructionTimeCounter = 0;
}

Routine ManualOperatePanel::StartFirstManualOperateInstruction(float delay) {
    PATCHABLE(delay);
    return StartFirstManualOperateInstructionSteps(Weak<ManualOperatePanel>(this), delay);
}

// The weak reference keeps a waiting routine from holding the panel alive, and by-value parameters
// are copied into the coroutine, so they last across the wait. The delay runs in real time,
// whatever the game's time scale.
Routine ManualOperatePanel::StartFirstManualOperateInstructionSteps(Weak<ManualOperatePanel> panel, float delay) {
    co_yield New<WaitForSecondsRealtime>(delay);
    // Locked after the wait, since the panel may be gone by then. The flags are read now too, so a
    // hint or touch that began during the delay cancels this one.
    if (const Ref<ManualOperatePanel> self = panel.Lock())
        if (!self->IsInInstruction && !self->IsInOperating)
            self->ShowManualOperationInstruction();
}

void ManualOperatePanel::ShowManualOperateButtonFingerClick(const Ref<Transform>& buttonTransform) {
    PATCHABLE(buttonTransform);
    if (!LowLevelUser())
        return;
    // Created on first use, then moved from button to button. If the prefab or container is not
    // there yet, the next call tries again.
    if (!fingerClick && PrefabCache::FingerClick && fightMenuManager && fightMenuManager->manualOperateContainerObject)
        fingerClick = Cast<SceneObject>(EngineObject::Instantiate(
            PrefabCache::FingerClick, fightMenuManager->manualOperateContainerObject->transform(), false));
    if (!fingerClick)
        return;
    fingerClick->transform()->position(buttonTransform->position());
    fingerClick->transform()->SetAsLastSibling();
    if (const Ref<FingerClick> finger = fingerClick->GetComponent<FingerClick>())
        finger->Show();
    else
        fingerClick->SetActive(true);
}

void ManualOperatePanel::HideManualOperateButtonFingerClick() {
    PATCHABLE();
    if (!LowLevelUser() || !fingerClick)
        return;
    if (const Ref<FingerClick> finger = fingerClick->GetComponent<FingerClick>())
        finger->Hide();
    else
        fingerClick->SetActive(false);
}

// Labels the athlete behind an on-field id and records the id for RemoveDisplayedNames. An unknown
// athlete gets neither label nor record; a missing body just leaves athleteObj null.
void ManualOperatePanel::DisplayAthleteName(int onFieldId, bool triangleVisible, bool isSuggestedPassTarget,
                                            bool isSelectedPassTarget, const std::string& callTheBallCondition,
                                            bool isSkillPassTarget) {
    PATCHABLE(onFieldId, triangleVisible, isSuggestedPassTarget, isSelectedPassTarget, callTheBallCondition,
              isSkillPassTarget);
    const Ref<GameHub> hub = GameHub::GetInstance();
    const Ref<MatchUI> ui = MatchUI::GetInstance();
    if (!hub || !ui || !fightMenuManager)
        return;
    const Ref<Athlete> athlete = ui->GetAthlete(hub->GetAthleteId(onFieldId));
    const Ref<Transform> body = hub->GetPlayerTransformByOnFieldId(onFieldId);
    if (!athlete)
        return;
    const auto label = New<AthleteLabelData>();
    label->athlete = athlete;
    label->athleteObj = body ? body->sceneObject() : nullptr;
    label->labelText = athlete->DisplayName().value_or("");
    label->displayTime = 100;
    label->triangleVisible = triangleVisible;
    label->isSuggestedPassTarget = isSuggestedPassTarget;
    label->isSelectedPassTarget = isSelectedPassTarget;
    if (const Ref<CoreGame::UI::Models::SkillIdSet> marked = athlete->MarkedSkillSet())
        label->markedSkillsId = marked->ToList();
    if (isSelectedPassTarget)
        label->catcherSkillIds = athlete->AllCatcherSkills();
    if (isSuggestedPassTarget)
        label->callTheBallCondition = callTheBallCondition;
    fightMenuManager->DisplayLabel(label);
    nameDisplayedOnFieldIds.Add(onFieldId);
}

// Does not always remove the label. An athlete with an open quest condition, the current guide
// target and a suggested pass target keep theirs, which is merely told it is no longer selected.
// nameDisplayedOnFieldIds is left untouched, which lets RemoveDisplayedNames loop over it.
void ManualOperatePanel::RemoveAthleteName(int onFieldId) {
    PATCHABLE(onFieldId);
    const Ref<GameHub> hub = GameHub::GetInstance();
    const Ref<MatchUI> ui = MatchUI::GetInstance();
    if (!hub || !ui || !fightMenuManager)
        return;
    const Ref<Athlete> athlete = ui->GetAthlete(hub->GetAthleteId(onFieldId));
    const Ref<MatchInfoModel> model = Model();
    // The athlete test comes first, so that a null athlete does not match a null LastGuideTarget
    // and count as kept.
    const bool keeps = athlete && ((model && model->HasQuestConditions() && athlete->HasUncompletedQuestCondition()) ||
                                   athlete == LastGuideTarget || athlete->IsSuggestedPassTarget());
    if (keeps && fightMenuManager->labelManager)
        fightMenuManager->labelManager->OnUnselectedPassTarget(onFieldId, false);
    else if (!keeps)
        fightMenuManager->RemoveLabel(onFieldId);
}

void ManualOperatePanel::RemoveDisplayedNames() {
    PATCHABLE();
    for (int id : nameDisplayedOnFieldIds)
        RemoveAthleteName(id);
    // Ids of kept labels are forgotten too, so a second call does not touch those labels.
    nameDisplayedOnFieldIds = List<int>();
}

// Moves the guide sign to the instructed catcher. A catcher of -1 takes the old sign away, while
// one that can't be resolved to an athlete leaves it in place.
void ManualOperatePanel::SetGuideSignState() {
    PATCHABLE();
    const int catcher = ManualOperateAction.InstructionNextBallCatcher();
    if (catcher == -1) {
        RemoveLastGuideTargetGuideSign();
        return;
    }
    const Ref<GameHub> hub = GameHub::GetInstance();
    const Ref<MatchUI> ui = MatchUI::GetInstance();
    const Ref<Athlete> athlete = hub && ui ? ui->GetAthlete(hub->GetAthleteId(catcher)) : nullptr;
    if (!athlete)
        return;
    athlete->HasGuideSign(true);
    DisplayAthleteName(catcher, false, false, false, "", false);
    // The old sign is cleared before the new target is stored, because the clearing works on
    // LastGuideTarget and then nulls it. Stored first, the new athlete would lose the sign just
    // given.
    if (athlete != LastGuideTarget) {
        RemoveLastGuideTargetGuideSign();
        LastGuideTarget = athlete;
    }
}

// Clears the flag and the reference but not the name label, which RemoveAthleteName then no longer
// keeps on account of the guide.
void ManualOperatePanel::RemoveLastGuideTargetGuideSign() {
    PATCHABLE();
    if (!LastGuideTarget)
        return;
    LastGuideTarget->HasGuideSign(false);
    LastGuideTarget = nullptr;
}

void ManualOperatePanel::InitSelectionCommentObj() {
    PATCHABLE();
    if (!PrefabCache::SelectionComment || !fightMenuManager)
        return;
    SelectionCommentObj = Cast<SceneObject>(
        EngineObject::Instantiate(PrefabCache::SelectionComment, fightMenuManager->transform(), false));
    SelectionCommentScript = SelectionCommentObj->GetComponent<SelectionComment>();
    SelectionCommentObj->transform()->localScale(Vector3(1, 1, 1));
}

void ManualOperatePanel::ShowSelectionComment() {
    PATCHABLE();
    // A pass and a dribble are rated by their own views; the other choices show no comment.
    if (SelectedManualOperateType == ManualOperateType::CustomPass && passView)
        passView->ShowPassSelectionComment();
    else if (SelectedManualOperateType == ManualOperateType::CustomDribble && dribbleView)
        dribbleView->ShowDribbleSelectionComment();
}

void ManualOperatePanel::ShowManualOperateTipsOrChanceView() {
    PATCHABLE();
    const Ref<MatchInfoModel> model = Model();
    if (model && model->IsTrainingCampMatch()) {
        if (fightMenuManager)
            fightMenuManager->ShowTrainingCampOperationTips();
        return;
    }
    if (chanceView) {
        chanceView->SetChance(ManualOperateAction.ManualOperateTimes(), ManualOperateAction.MaxManualOperateTimes());
        Show(chanceView->sceneObject(), true);
    }
}

// Exactly one of the two images is meant to show. The last call decides, so moving off the button
// sets IsOperationCanceled back to false.
void ManualOperatePanel::SetCancelIndicator(bool isOnCancelButton) {
    PATCHABLE(isOnCancelButton);
    Show(cancelImageObj, !isOnCancelButton);
    Show(highLightedCancelImageObj, isOnCancelButton);
    IsOperationCanceled = isOnCancelButton;
}

// Turns pixels into fractions of the camera's size and accepts 0 to 1, edges included. With 1920 x
// 1080, (1920, 540) gives 1 and 0.5 and is inside, while (1921, 540) is outside.
bool ManualOperatePanel::IsWithinScreenByScreenPosition(Vector3 p) {
    PATCHABLE(p);
    if (!mainCamera)
        return false;
    const float x = p.x / static_cast<float>(mainCamera->pixelWidth());
    const float y = p.y / static_cast<float>(mainCamera->pixelHeight());
    return x >= 0 && x <= 1 && y >= 0 && y <= 1;
}

bool ManualOperatePanel::IsWithinScreen(Vector3 worldPosition) {
    PATCHABLE(worldPosition);
    return mainCamera && IsWithinScreenByScreenPosition(mainCamera->WorldToScreenPoint(worldPosition));
}

// Rescales by the ratio of canvas size to camera size: with 1920 x 1080 pixels and a 1280 x 720
// canvas, (960, 540) becomes (640, 360). Without a camera or canvas the pixels come back unscaled.
Vector2 ManualOperatePanel::ScreenPointToCanvasPoint(Vector3 p) {
    PATCHABLE(p);
    if (!mainCamera || !fightMenuManager || !fightMenuManager->selfCanvas)
        return {p.x, p.y};
    const Ref<RectTransform> canvas = TryCast<RectTransform>(fightMenuManager->selfCanvas->transform());
    const Rect area = canvas ? canvas->rect() : Rect(0, 0, 1, 1);
    return {p.x / static_cast<float>(mainCamera->pixelWidth()) * area.width,
            p.y / static_cast<float>(mainCamera->pixelHeight()) * area.height};
}

// Gives the signed angle in degrees between the +x axis and the line from player to target.
// targetPosition holds ground coordinates, its y being matched with the player's z. From the
// origin, (1, 0) gives 0, (0, 1) gives -90, (0, -1) gives 90 and (-1, 0) gives 180.
float ManualOperatePanel::GetArrowAngle(Vector3 playerPosition, Vector2 targetPosition) {
    PATCHABLE_STATIC(playerPosition, targetPosition);
    const Vector2 d = (targetPosition - Vector2(playerPosition.x, playerPosition.z)).normalized();
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN.
    const float cosine = std::clamp(Vector2::Dot(Vector2(1, 0), d), -1.0f, 1.0f);
    const float angle = std::acos(cosine) * 180 / Mathf::PI;
    return d.y > 0 ? -angle : angle;
}

// Turns v about the vertical axis, from +x towards +z for a positive angle: (1, 0, 0) by 90
// degrees becomes (0, 0, 1). The height is kept.
Vector3 ManualOperatePanel::RotateXZ(Vector3 v, float degreeAngle) {
    PATCHABLE_STATIC(v, degreeAngle);
    const float a = degreeAngle * Mathf::Deg2Rad;
    return {v.x * std::cos(a) - v.z * std::sin(a), v.y, v.z * std::cos(a) + v.x * std::sin(a)};
}

void ManualOperatePanel::UpdateSelectorRotation(const Ref<ManualOperateSelector>& selectorScript,
                                                Vector3 playerPosition, Vector3 dribbleTargetPosition) {
    PATCHABLE(selectorScript, playerPosition, dribbleTargetPosition);
    if (!selectorScript || !selectorScript->indicator)
        return;
    // An arrow angle of 0 becomes -270, the same turn as +90. It is multiplied onto the rotation
    // the indicator already has, so a second call turns it further.
    const float angle = GetArrowAngle(playerPosition, Vector2(dribbleTargetPosition.x, dribbleTargetPosition.y)) - 270;
    selectorScript->indicator->rotation(Quaternion::AngleAxis(angle, Vector3::up()) *
                                        selectorScript->indicator->rotation());
}

Ref<Animator> ManualOperatePanel::GetPassCancelAnimator() {
    PATCHABLE();
    const Ref<DribbleTargetSelector> selector = dribbleView ? dribbleView->DribbleSelectorScript() : nullptr;
    return selector ? selector->cancelMeshesAnimator : nullptr;
}

// Goes from receiver index to on-field id to transform. Valid indices run from 0 to length - 1, so
// with 3 targets index 3 gives null.
Ref<Transform> ManualOperatePanel::GetAthleteTransformByIndex(int manualPassIndex) {
    PATCHABLE(manualPassIndex);
    const Ref<GameHub> hub = GameHub::GetInstance();
    if (!hub || manualPassIndex < 0 || manualPassIndex >= ManualOperateAction.PassTargetAthleteLength())
        return nullptr;
    return hub->GetPlayerTransformByOnFieldId(ManualOperateAction.PassTargetAthlete(manualPassIndex));
}

void ManualOperateShootView::ShowShootManualOperationInstruction() {
    PATCHABLE();
    if (!manualOperateView || !manualOperateView->ManualOperateAthleteObject || !manualOperateView->mainCamera ||
        !fightMenuManager)
        return;
    const Vector3 head = manualOperateView->ManualOperateAthleteObject->transform()->position() + Vector3(0, 3.7f, 0);
    const Vector2 point =
        manualOperateView->ScreenPointToCanvasPoint(manualOperateView->mainCamera->WorldToScreenPoint(head));
    // A tap in place, shown at every team level: the hand itself is asked, not the HUD's offer.
    if (fightMenuManager->instructionHand)
        fightMenuManager->instructionHand->StartInstruction(point, point);
}

// Resets the panel's counter and flag, as EndManualOperationInstruction does, but stops the hand
// alone and leaves the finger and the pass objects as they are.
void ManualOperateShootView::EndShootManualOperationInstruction() {
    PATCHABLE();
    if (!manualOperateView)
        return;
    manualOperateView->manualOperationInstructionTimeCounter = 0;
    manualOperateView->IsInInstruction = false;
    if (fightMenuManager && fightMenuManager->instructionHand)
        fightMenuManager->instructionHand->StopInstruction();
}

}
