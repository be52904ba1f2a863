/*
 * Picks a pass target to suggest, points the instruction hand at it and keeps the pass visuals in
 * step with that hand on each Update. The target comes from the action's instruction when it names
 * a catcher, else from the filtered pass targets, else from a ranking of the nearest receivers. In
 * guided matches Update feeds the hand's position to the pointer handler as if a finger were
 * there. The shared state is isBallFly: EnablePassInstructionObjects sets it, the ball and
 * footprint updates need it, and both disable methods clear it.
 */
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/prefab_cache.h"
#include "match/manual/choice/manual_operate_config.h"
#include "match/manual/choice/manual_operate_dribble_view.h"
#include "match/manual/choice/manual_operate_panel.h"
#include "match/manual/choice/manual_operate_pass_view.h"
#include "match/manual/choice/manual_operate_selector.h"
#include "match/manual/choice/pass_rules.h"
#include "match/manual/gesture/instruction_hand.h"
#include "match/manual/gesture/shoot_line_manager.h"
#include "match/models/match_base_info.h"
#include "match/models/match_info_model.h"
#include "platform/engine/canvas/events/event_data.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/surface/canvas.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/screen.h"
#include "ui/toolkit/images/quarrix_image.h"

#include <algorithm>

namespace qx {

using namespace Engine;
using CoreGame::UI::Models::MatchInfoModel;
using Engine::UI::QuarrixImage;

namespace {

// Marks "nothing to suggest". The height of 1 keeps it apart from targets built on the pitch
// plane, which have y = 0, so a real target at the origin is not mistaken for it.
const Vector3 noTarget(0, 1, 0);

// Pitch points are 2D: callers put X into world x and Y into world z. An absent point becomes the
// origin.
Vector2 Point(const std::optional<Entity::Vector2>& point) {
    return point ? Vector2(point->X(), point->Y()) : Vector2::zero();
}

Ref<Camera> MatchCamera() {
    const Ref<CameraCtrl> ctrl = CameraCtrl::GetInstance();
    return ctrl ? ctrl->camera : nullptr;
}

// Zero stands for an unknown size, so callers must test for a positive size before dividing by it.
Vector2 CanvasSize(const Ref<CoreGame::UI::Views::FightMenuManager>& hud) {
    if (!hud || !hud->selfCanvas)
        return Vector2::zero();
    const Ref<RectTransform> rect = TryCast<RectTransform>(hud->selfCanvas->transform());
    return rect ? rect->rect().size() : Vector2::zero();
}

// Either condition is enough; a missing info object still leaves the training match check to
// decide.
bool IsGuidedMatch() {
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    if (!model)
        return false;
    const Ref<CoreGame::UI::Models::MatchBaseInfo> info = model->MatchBaseInfo();
    return (info && info->IsGuideMatchUnlocked()) || model->IsNewPassTrainingMatch();
}

Ref<InstructionHand> Hand(const Ref<CoreGame::UI::Views::FightMenuManager>& hud) {
    return hud ? hud->instructionHand : nullptr;
}

}

// The instruction target and the suggestion.

Vector3 ManualOperatePassView::GetManualPassInstructionTargetPosition() {
    PATCHABLE();
    const Entity::ManualOperateAction& action = Action();
    const int catcher = action.InstructionNextBallCatcher();
    // -1 means that the instruction names no catcher, so the first filtered target decides.
    if (catcher == -1) {
        if (!filteredPassTargets || filteredPassTargets.IsEmpty())
            return GetAppropriatePassTargetPosition();
        const Ref<PassTarget> first = filteredPassTargets[0];
        const Entity::ManualPass pass = first->Pass();
        // A target called for by the player, or one without a skill, is a plain point; otherwise
        // the skill's area is aimed at.
        if (first->isSelectedCallForTheBall || pass.SkillId().value_or("").empty()) {
            const Vector2 target = Point(pass.TargetPosition());
            return {target.x, 0, target.y};
        }
        const Vector2 c = Point(pass.SkillTargetAreaCenter());
        const Vector2 s = Point(pass.SkillTargetAreaSize());
        const Ref<GameHub> hub = GameHub::GetInstance();
        // Aims a quarter of the area's length off its centre, towards lower z when the hub reports
        // left to right and higher z otherwise. With centre 10 and length 8 that gives 8 or 12.
        const float k = hub && hub->IsFromLeftToRight() ? -1.0f : 1.0f;
        return {c.x, 0, c.y + k * s.y * 0.25f};
    }
    // Without key positions the catcher's current place is the target; otherwise only the first
    // key position counts.
    if (action.InstructionKeyPositionsLength() < 1) {
        const Ref<GameHub> hub = GameHub::GetInstance();
        const Ref<Transform> receiver = hub ? hub->GetPlayerTransform(catcher) : nullptr;
        return receiver ? receiver->position() : Vector3::zero();
    }
    const Vector2 key = Point(action.InstructionKeyPositions(0));
    return {key.x, 0, key.y};
}

// Receivers on screen, nearest to the operating athlete first. Off-screen ones are dropped, so an
// index here is not an athlete index.
List<Vector3> ManualOperatePassView::GetSortedTargetPlayerPositions() {
    PATCHABLE();
    std::vector<Vector3> positions;
    for (int i = 0; i < Action().PassTargetAthleteCount(); ++i) {
        const Ref<Transform> receiver = manualOperateView ? manualOperateView->GetAthleteTransformByIndex(i) : nullptr;
        if (receiver && manualOperateView->IsWithinScreen(receiver->position()))
            positions.push_back(receiver->position());
    }
    const Vector3 from = manualOperateView ? manualOperateView->ManualOperateAthletePosition : Vector3::zero();
    // The stable sort keeps receivers at equal distance in athlete order.
    std::stable_sort(positions.begin(), positions.end(), [from](Vector3 a, Vector3 b) {
        return PassRules::CompareFloats(Vector3::Distance(a, from), Vector3::Distance(b, from)) < 0;
    });
    return List<Vector3>(positions);
}

// Both distance limits are exclusive: a receiver at exactly 4 or 22 is refused, one at 4.5 passes.
bool ManualOperatePassView::IsSatisfyInstruction(Vector3 targetPosition) {
    PATCHABLE(targetPosition);
    if (!manualOperateView || !manualOperateView->IsWithinScreen(targetPosition))
        return false;
    const float distance = Vector3::Distance(targetPosition, manualOperateView->ManualOperateAthletePosition);
    return distance > 4 && distance < 22;
}

void ManualOperatePassView::AddCandidatePassTarget(const List<Ref<CandidatePassTarget>>& candidatePassTargets,
                                                   Vector3 targetPosition, Vector3 playerPosition) {
    PATCHABLE(candidatePassTargets, targetPosition, playerPosition);
    // The gap the catcher has to cover. It is zero when the suggestion aims at the receiver's own
    // position, as GetAppropriatePassTargetPosition does.
    const float catchDistance = Vector3::Distance(playerPosition, targetPosition);
    const Vector3 from = manualOperateView ? manualOperateView->ManualOperateAthletePosition : Vector3::zero();
    const Entity::PassType type = GetPassType(Vector3::Distance(from, targetPosition), "");
    // The rating works in pitch coordinates, so world z becomes the second component and height is
    // dropped.
    const Vector2 target(targetPosition.x, targetPosition.z);
    const int level = PassLevel(target, catchDistance, type, false);
    const float estimate = PassEstimate(target, catchDistance, type, false);
    candidatePassTargets.Add(New<CandidatePassTarget>(targetPosition, level, estimate));
}

Vector3 ManualOperatePassView::GetAppropriatePassTargetPosition() {
    PATCHABLE();
    const List<Vector3> positions = GetSortedTargetPlayerPositions();
    const List<Ref<CandidatePassTarget>> candidates;
    // The cut to four comes before the distance check. If the four nearest all fail, the result is
    // noTarget even when a fifth would pass.
    for (int i = 0; i < std::min(4, positions.Count()); ++i)
        if (IsSatisfyInstruction(positions[i]))
            AddCandidatePassTarget(candidates, positions[i], positions[i]);
    if (candidates.IsEmpty())
        return noTarget;
    // The swapped comparison puts the greatest candidate first. As the sort is stable and the
    // input runs from near to far, the nearer receiver wins a tie.
    std::stable_sort(
        candidates.Items().begin(), candidates.Items().end(),
        [](const Ref<CandidatePassTarget>& a, const Ref<CandidatePassTarget>& b) { return b->CompareTo(a) < 0; });
    return candidates[0]->position;
}

// The hand.

Vector3 ManualOperatePassView::GetHandEndPosition(Vector3 endPosition) {
    // Finds the world point that appears below the target on screen, by shifting the target's
    // screen point down and casting it back onto the pitch. Without a camera or a canvas height
    // the input is returned unchanged.
    PATCHABLE(endPosition);
    const Ref<Camera> camera = MatchCamera();
    const float height = CanvasSize(fightMenuManager).y;
    if (!camera || height <= 0)
        return endPosition;
    Vector3 screen = camera->WorldToScreenPoint(endPosition);
    // The offset is in canvas units and is scaled to pixels: on a canvas 750 high and a screen
    // 1500 high, each unit moves the point two pixels.
    screen.y -= PassRules::FingerTargetOffset / height * static_cast<float>(Screen::height());
    screen.z = 0;
    const Ray ray = camera->ScreenPointToRay(screen);
    float enter = 0;
    if (fieldPlane.Raycast(ray, enter))
        return ray.GetPoint(enter);
    // The second plane is tried only when the ray misses the field plane; if both miss, the
    // unshifted point is kept.
    if (highFieldPlane.Raycast(ray, enter))
        return ray.GetPoint(enter);
    return endPosition;
}

void ManualOperatePassView::ShowPassManualOperationInstruction() {
    PATCHABLE();
    const Vector3 target = GetManualPassInstructionTargetPosition();
    // Must precede the calls below, or the hand would be sent to the marker value.
    if (target == noTarget || !manualOperateView || !fightMenuManager)
        return;
    // Lifts the guided points slightly above the pitch.
    const Vector3 raise(0, 0.1f, 0);
    const Vector3 handEnd = GetHandEndPosition(target + raise);
    const Vector3 from = manualOperateView->ManualOperateAthletePosition;
    if (IsGuidedMatch()) {
        const Vector3 way = (handEnd - from).normalized();
        // The hand starts 1.2 units from the athlete along the way to its end point, while the
        // third argument stays at the athlete. Only this branch uses the shifted handEnd; the
        // other ends on the target itself.
        fightMenuManager->StartHandInstruction(from + way * 1.2f + raise, target + raise, from + raise, handEnd, 0.2f);
        if (const Ref<InstructionHand> hand = Hand(fightMenuManager))
            hand->SetInstructionHandSpeed(400, 0.3f, 0.4f, 0.1f);
    } else {
        fightMenuManager->StartHandInstruction(from, target, target, target, 0.2f);
    }
    // The circle is drawn only if no skill area is active and no skill button was clicked, so the
    // two areas don't mark the pitch together.
    if (IsTrainingCamp() && (!skillTargetArea || !skillTargetArea->activeSelf()) && !isClickPassSkillButton)
        InitInstructionArea(target);
    if (const Ref<InstructionHand> hand = Hand(fightMenuManager); hand && hand->line)
        hand->line->sceneObject()->SetActive(false);
}

void ManualOperatePassView::InitInstructionArea(Vector3 center) {
    PATCHABLE(center);
    // Created on first use and then reused, so later calls only place and reset it.
    if (!instructionArea && PrefabCache::SkillAreaCrossLow) {
        const Ref<SceneObject> canvas = fightMenuManager ? fightMenuManager->manualOperateWorldCanvasObject : nullptr;
        instructionArea = Cast<SceneObject>(
            EngineObject::Instantiate(PrefabCache::SkillAreaCrossLow, canvas ? canvas->transform() : nullptr, false));
        if (const Ref<QuarrixImage> image = instructionArea->GetComponent<QuarrixImage>())
            image->SetAtlasSprite("Assets/QuarrixRes/Game/UI/Common/Images/Effect/EffectCircle007.png");
    }
    if (!instructionArea)
        return;
    const Ref<Transform> area = instructionArea->transform();
    area->localScale(Vector3::one());
    if (const Ref<RectTransform> rect = TryCast<RectTransform>(area))
        rect->sizeDelta(Vector2(6, 6));
    area->position(center);
    // Tilts the upright canvas image by 90 degrees so that it lies flat on the pitch.
    area->rotation(Quaternion::Euler(90, 0, 0));
    instructionArea->SetActive(true);
    ResetInstructionAreaState();
}

// Per frame.

void ManualOperatePassView::Update() {
    PATCHABLE();
    if (!manualOperateView)
        return;
    const Ref<InstructionHand> hand = Hand(fightMenuManager);
    // True only while an instruction is running and its hand is in the pressing part of the
    // motion.
    const bool handDown = manualOperateView->IsInInstruction && hand && hand->IsDuringHandDownTime();
    SetSkillAreaVisible(manualOperateView->IsInOperating || handDown);
    if (manualOperateView->IsInOperating) {
        UpdateFlyBallAndCatchFootPrints();
        UpdateManualOperateSkillCondition();
    }
    // Leaves before both the hand handling and the clean-up, so in this state the pass objects
    // stay as they are.
    if (IsTrainingCamp() && Action().IsShootEnabled())
        return;
    if (handDown && IsGuidedMatch()) {
        // isBallFly works as a latch: the button-down call and the activation run once per press,
        // while the pointer event below is sent on every update.
        if (!isBallFly) {
            if (manualOperateView->dribbleView)
                manualOperateView->dribbleView->OnPassSelectorButtonDown();
            SetFootprintsShown(true);
            EnablePassInstructionObjects();
        }
        if (!isClickPassSkillButton && hand->hand) {
            const Vector2 anchored = hand->hand->anchoredPosition();
            const Vector2 canvas = CanvasSize(fightMenuManager);
            if (canvas.x > 0 && canvas.y > 0) {
                const auto event = New<UI::PointerEventData>();
                // Converts canvas units to pixels: x = 400 on a canvas 1600 wide becomes 600 on a
                // screen 2400 wide.
                event->position = Vector2(anchored.x / canvas.x * static_cast<float>(Screen::width()),
                                          anchored.y / canvas.y * static_cast<float>(Screen::height()));
                ShowPassTargetOnButtonDownOrDrag(event);
            }
        }
        // Reached only when the hand isn't pressing or the match isn't guided. The operating check
        // keeps a pass the player is making from being torn down.
        UpdateFlyBallAndCatchFootPrints();
    } else if (!manualOperateView->IsInOperating) {
        DisablePassInstructionObjs();
    }
}

void ManualOperatePassView::EnablePassInstructionObjects() {
    PATCHABLE();
    if (manualOperateView)
        manualOperateView->EnablePassInstructionObjects();
    isBallFly = true;
}

// Also forgets the chosen target, and runs whatever isBallFly says. Since it clears the flag, a
// later DisablePassInstructionObjs returns at once.
void ManualOperatePassView::DisablePassInstructionObjects() {
    PATCHABLE();
    if (passTargetSelectorScript && passTargetSelectorScript->targetPositionGo)
        passTargetSelectorScript->targetPositionGo->SetActive(false);
    currentPassTargetIndex = -1;
    InActiveCatchFootPrintsObj();
    isBallFly = false;
}

void ManualOperatePassView::DisablePassInstructionObjs() {
    PATCHABLE();
    // Update calls this on every idle frame; the flag limits the clean-up to the first one after a
    // press.
    if (!isBallFly)
        return;
    // Pairs with the OnPassSelectorButtonDown call made in Update.
    if (manualOperateView && manualOperateView->dribbleView)
        manualOperateView->dribbleView->OnPassSelectorButtonUp(false);
    if (passTargetSelectorScript && passTargetSelectorScript->targetPositionGo)
        passTargetSelectorScript->targetPositionGo->SetActive(false);
    if (IsTrainingCamp())
        ResetInstructionAreaState();
    if (skillTargetArea && skillTargetArea->activeSelf())
        ResetSkillTargetAreaState();
    isBallFly = false;
    SetFootprintsShown(false);
}

void ManualOperatePassView::UpdateFlyBallAndCatchFootPrints() {
    PATCHABLE();
    if (!isBallFly)
        return;
    UpdateFlyBall();
    UpdateCatchFootPrints();
}

void ManualOperatePassView::UpdateFlyBall() {
    PATCHABLE();
    const Ref<ManualOperateDribbleView> dribble = manualOperateView ? manualOperateView->dribbleView : nullptr;
    const Ref<DribbleTargetSelector> selector = dribble ? dribble->DribbleSelectorScript() : nullptr;
    if (!selector || !selector->flyBallObj)
        return;
    const Ref<Transform> ball = selector->flyBallObj->transform();
    // Unscaled time keeps the ball moving along the trail while the game clock is slowed or
    // stopped.
    ball->localPosition(PassRules::FlyBallStep(ball->localPosition(), Time::unscaledDeltaTime(), passTrailLength,
                                               trailLengthScale, passType == Entity::PassType::High));
    // The spin is a fixed two degrees per axis on each call, independent of the elapsed time used
    // for the step.
    ball->Rotate(Vector3(2, 0, 0));
    ball->Rotate(Vector3(0, 0, 2));
}

void ManualOperatePassView::ShowPassSelectionComment() {
    PATCHABLE();
    const Ref<Camera> camera = MatchCamera();
    const Ref<SelectionComment> comment = manualOperateView ? manualOperateView->SelectionCommentScript : nullptr;
    if (!camera || !comment)
        return;
    // The target is projected from world to screen to canvas, and the comment sits 30 canvas units
    // above it. Text and colour both follow FacedThreatLevel, so they agree.
    const Vector2 q = manualOperateView->ScreenPointToCanvasPoint(camera->WorldToScreenPoint(passTargetPosition));
    comment->SetAnchoredPosition3D(Vector3(q.x, q.y + 30, 0));
    comment->SetCommentText(ManualOperateConfig::GetPassCommentText(manualOperateView->FacedThreatLevel));
    comment->SetCommentTextColor(ManualOperateConfig::GetCommentTextColor(manualOperateView->FacedThreatLevel));
    comment->RebindAnimator();
}

}
