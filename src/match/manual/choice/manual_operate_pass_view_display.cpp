/*
 * Turns a touch on the screen into a target on the pitch and redraws what depends on it: the
 * receiver, the catch route, the selector, the trail with its threat colour, and the area markers.
 * A press or drag becomes a ray; where it meets the field, the display step pulls the point inside
 * the field, picks a receiver, shortens the route and refreshes the visuals. The steps share state
 * through fields: the receiver search leaves its index and starting stance, the route step its
 * length, the trail step the pass type. Their order matters, since the skill-pass conditions read
 * the selector's target marker from the scene and so see a new target once that marker has moved.
 */
#include "match/animation/maths/pitch_plane.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/host/hub/game_hub.h"
#include "match/host/lua_bridge.h"
#include "match/hud/fight_menu_manager.h"
#include "match/manual/choice/manual_operate_dribble_view.h"
#include "match/manual/choice/manual_operate_panel.h"
#include "match/manual/choice/manual_operate_pass_view.h"
#include "match/manual/choice/manual_operate_selector.h"
#include "match/manual/choice/pass_rules.h"
#include "match/manual/choice/transparent_player.h"
#include "match/models/match_info_model.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/events/event_data.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/surface/canvas.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/screen.h"
#include "ui/toolkit/images/quarrix_image.h"

namespace qx {

using namespace Engine;
using Engine::UI::QuarrixImage;

namespace {

// An absent point becomes (0, 0), which looks like a real pitch position, so a caller that must
// tell the two apart has to test the optional first.
Vector2 Point(const std::optional<Entity::Vector2>& point) {
    return point ? Vector2(point->X(), point->Y()) : Vector2::zero();
}

Ref<Camera> MatchCamera() {
    const Ref<CameraCtrl> ctrl = CameraCtrl::GetInstance();
    return ctrl ? ctrl->camera : nullptr;
}

// Zero stands for an unknown height, and a caller that divides by the result has to rule it out
// first.
float CanvasHeight(const Ref<CoreGame::UI::Views::FightMenuManager>& hud) {
    if (!hud || !hud->selfCanvas)
        return 0;
    const Ref<RectTransform> rect = TryCast<RectTransform>(hud->selfCanvas->transform());
    return rect ? rect->rect().height : 0;
}

}

// Area markers.

void ManualOperatePassView::ResetInstructionAreaState() {
    // Puts the marker back to its not-hit look. The disabled animator is more than a visual:
    // IndicateTrainingCampManualPassTarget reads that flag to know whether the marker is currently
    // lit.
    PATCHABLE();
    if (!instructionArea)
        return;
    if (const Ref<Animator> animator = instructionArea->GetComponent<Animator>())
        animator->enabled(false);
    if (const Ref<QuarrixImage> image = instructionArea->GetComponent<QuarrixImage>())
        image->color(unseletedColor);
}

void ManualOperatePassView::ResetSkillTargetAreaState() {
    PATCHABLE();
    if (skillTargetArea) {
        if (const Ref<Animator> animator = skillTargetArea->GetComponent<Animator>())
            animator->enabled(false);
        if (const Ref<QuarrixImage> image = skillTargetArea->GetComponent<QuarrixImage>())
            image->color(unseletedColor);
    }
    HideSkillLabelEffect();
}

bool ManualOperatePassView::IsInTrainingCampReceiveArea(Vector3 point) {
    PATCHABLE(point);
    // An active instruction area decides by a circle; otherwise the skill area decides by a
    // rectangle. Without a skill area the circle is used even when the instruction area is
    // inactive, and with neither object no point is inside.
    if ((instructionArea && instructionArea->activeSelf()) || !skillTargetArea) {
        if (!instructionArea)
            return false;
        const Vector3 centre = instructionArea->transform()->position();
        const float dx = centre.x - point.x;
        const float dz = centre.z - point.z;
        // Compares squares, so no root is needed, and leaves out the height: offsets of 3 and 4
        // give 25 to hold against the limit. A point exactly on the edge counts as inside.
        return dx * dx + dz * dz <= PassRules::ReceiveAreaSquared;
    }
    const Vector3 centre = skillTargetArea->transform()->position();
    const Ref<RectTransform> rect = TryCast<RectTransform>(skillTargetArea->transform());
    // A marker without a RectTransform gets a zero size, so the rectangle shrinks to its centre.
    const Vector2 size = rect ? rect->sizeDelta() : Vector2::zero();
    return PassRules::IsInRectArea(Ground(centre), size, Ground(point));
}

void ManualOperatePassView::IndicateTrainingCampManualPassTarget(Vector3 point) {
    PATCHABLE(point);
    const Ref<Animator> animator = instructionArea ? instructionArea->GetComponent<Animator>() : nullptr;
    if (!animator)
        return;
    // The animator's enabled flag serves as the memory of the last result, so something happens
    // just when the target crosses the edge. Repeated drags inside the area leave the running
    // animation alone.
    const bool inside = IsInTrainingCampReceiveArea(point);
    if (inside && !animator->enabled())
        animator->enabled(true);
    else if (!inside && animator->enabled())
        ResetInstructionAreaState();
}

void ManualOperatePassView::IndicateSatisfySkillReceive() {
    PATCHABLE();
    const Ref<Animator> animator = skillTargetArea ? skillTargetArea->GetComponent<Animator>() : nullptr;
    if (!animator)
        return;
    // Tests the selector's target marker rather than a point handed in, so the marker must be
    // moved before this call. The receiver plays no part here; a good spot with an unsuitable
    // receiver still lights the area.
    const bool satisfied = IsTargetPositionSatisfySkillPass();
    if (satisfied && !animator->enabled()) {
        animator->enabled(true);
        HideSkillLabelEffect();
    } else if (!satisfied && animator->enabled()) {
        ResetSkillTargetAreaState();
    }
}

// Switches the image and leaves the object active, so activeInHierarchy can stay true for a hidden
// area and the display step goes on updating its animator. SetSkillAreaActive switches the object
// itself.
void ManualOperatePassView::SetSkillAreaVisible(bool isVisible) {
    PATCHABLE(isVisible);
    SetSkillLabelActive(isVisible);
    if (skillTargetArea)
        if (const Ref<QuarrixImage> image = skillTargetArea->GetComponent<QuarrixImage>())
            image->enabled(isVisible);
}

bool ManualOperatePassView::SetSkillAreaActive(bool isActive) {
    PATCHABLE(isActive);
    SetSkillLabelActive(isActive);
    if (!skillTargetArea)
        return false;
    // Read before the change so that the caller learns the earlier state and can put it back. It
    // is the object's own flag, which may be true under an inactive parent; a missing area reports
    // false.
    const bool was = skillTargetArea->activeSelf();
    skillTargetArea->SetActive(isActive);
    return was;
}

void ManualOperatePassView::ClearManualSkillPassView() {
    PATCHABLE();
    // Both switches are turned off, image and object. To show the area again both must be turned
    // on, as activating the object leaves its image disabled.
    SetSkillAreaVisible(false);
    SetSkillAreaActive(false);
    if (instructionArea)
        instructionArea->SetActive(false);
}

void ManualOperatePassView::UpdateManualOperateSkillCondition() {
    PATCHABLE();
    if (!skillTargetArea || !IsSkillLabelForPass())
        return;
    // While no receiver button is selected the area stays visible as an offer. Once one is
    // selected, it remains just for a receiver who can take the skill pass: picking a team-mate
    // without a listed skill hides it.
    SetSkillAreaVisible(IsReceiverSatisfySkillPass() || !selectedPassTargetSelector2D);
    HideSkillLabelEffect();
}

// Skill-pass conditions.

bool ManualOperatePassView::IsPassSkillEnabled() {
    PATCHABLE();
    const std::optional<Entity::ManualPass> first = FirstPass();
    // The first scripted pass alone decides, and an area type of 0 means that there is no skill
    // pass.
    return first && first->SkillAreaType() != 0;
}

bool ManualOperatePassView::IsPositionSatisfySkillPass(Vector3 point) {
    PATCHABLE(point);
    const std::optional<Entity::ManualPass> first = FirstPass();
    // Without this test a missing centre would turn into (0, 0) and points around the pitch origin
    // could pass. A missing size is let through as a zero size.
    if (!first || !first->SkillTargetAreaCenter())
        return false;
    return PassRules::IsInRectArea(Point(first->SkillTargetAreaCenter()), Point(first->SkillTargetAreaSize()),
                                   Ground(point));
}

bool ManualOperatePassView::IsTargetPositionSatisfySkillPass() {
    PATCHABLE();
    if (!passTargetSelector || !passTargetSelectorScript || !passTargetSelectorScript->targetPositionGo)
        return false;
    return IsPositionSatisfySkillPass(passTargetSelectorScript->targetPositionGo->transform()->position());
}

bool ManualOperatePassView::IsTargetFriendSatisfySkillPass(int index) {
    PATCHABLE(index);
    if (index < 0 || !ReceiverObject(index))
        return false;
    const int id = ReceiverId(index);
    // ReceiverId gives -1 outside the list, and 0 is refused as well, so neither can match a pass
    // entry.
    if (id < 1)
        return false;
    // Searches the whole pass list, unlike the area checks, which use its first entry. One entry
    // with this receiver's id and a skill is enough; a missing skill id counts as empty, so an
    // ordinary pass to the same receiver does not end the search.
    for (int j = 0; j < Action().PassLength(); ++j) {
        const std::optional<Entity::ManualPass> pass = Action().Pass(j);
        if (pass && pass->OnfieldId() == id && !pass->SkillId().value_or("").empty())
            return true;
    }
    return false;
}

bool ManualOperatePassView::IsReceiverSatisfySkillPass() {
    PATCHABLE();
    return IsTargetFriendSatisfySkillPass(currentPassTargetIndex);
}

bool ManualOperatePassView::IsTargetFriendAndTargetPositionSatisfySkillPass(int index) {
    PATCHABLE(index);
    return IsTargetFriendSatisfySkillPass(index) && IsTargetPositionSatisfySkillPass();
}

bool ManualOperatePassView::IsSatisfyPassSkill() {
    PATCHABLE();
    // Combines three separate questions: the action offers a skill area, the current receiver has
    // a skill pass, and the target marker lies in the area. currentPassTargetIndex and the marker
    // must therefore both be up to date.
    return IsPassSkillEnabled() && IsReceiverSatisfySkillPass() && IsTargetPositionSatisfySkillPass();
}

// From the screen to the pitch.

Vector2 ManualOperatePassView::GetPassTargetDeltaPosition(Vector2 eventDataPosition) {
    PATCHABLE(eventDataPosition);
    const float height = CanvasHeight(fightMenuManager);
    // Guards the division below; with no canvas to measure, the target sits right at the pointer.
    if (height <= 0)
        return Vector2::zero();
    // Converts the offset from canvas units to screen pixels, so it looks equally large at any
    // resolution. On a canvas 1000 high shown on a screen 2000 high, an offset of 50 would become
    // 100 pixels.
    return {0, PassRules::FingerTargetOffset / height * static_cast<float>(Screen::height())};
}

bool ManualOperatePassView::GetHitPointOnField(const Ref<UI::PointerEventData>& eventData, Vector3& hitPoint,
                                               Vector2 deltaPosition) {
    PATCHABLE(eventData, hitPoint, deltaPosition);
    // Set first so that a failed call leaves zero in the output rather than the caller's old
    // value.
    hitPoint = Vector3::zero();
    const Ref<Camera> camera = MatchCamera();
    if (!camera || !eventData)
        return false;
    const Vector2 screen = eventData->position + deltaPosition;
    const Ray ray = camera->ScreenPointToRay(Vector3(screen.x, screen.y, 0));
    float enter = 0;
    if (fieldPlane.Raycast(ray, enter)) {
        hitPoint = ray.GetPoint(enter);
        return true;
    }
    // A ray that misses the pitch can still meet the high plane. The hit keeps its x and z and is
    // dropped to the height of the field plane: (40, 30, 70) becomes (40, 0.1, 70). Dragging above
    // the horizon thus still yields a target, which the display step later pulls into the field.
    if (highFieldPlane.Raycast(ray, enter)) {
        hitPoint = ray.GetPoint(enter);
        hitPoint.y = 0.1f;
        return true;
    }
    return false;
}

void ManualOperatePassView::ShowPassTargetOnButtonDownOrDrag(const Ref<UI::PointerEventData>& eventData) {
    PATCHABLE(eventData);
    if (!eventData)
        return;
    Vector3 hit;
    // The two -1 values mean no transparent player and no prescribed receiver, so the
    // nearest-friend search runs. If the ray misses both planes, the previous display stays as it
    // is.
    if (GetHitPointOnField(eventData, hit, GetPassTargetDeltaPosition(eventData->position)))
        ShowPassTargetOnTargetPosition(hit, -1, -1, true, "", false);
}

// The display step.

Vector2 ManualOperatePassView::GetForceInsideTargetPosition2D(Vector3 targetPosition) {
    PATCHABLE(targetPosition);
    const Vector2 t = Ground(targetPosition);
    const Ref<LuaBridge> bridge = LuaBridge::GetInstance();
    // The bridge's members are hooks that may be unset. Without the inside test, or without the
    // two used for the intersection below, the target passes through unchanged.
    if (!bridge->IsInsideInField || bridge->IsInsideInField(t))
        return t;
    // The segment starts at the athlete on the ball, itself clamped first so that a passer
    // standing over the line does not start it outside. Cutting the segment at the border shortens
    // the pass but keeps its direction, where clamping the target alone could bend it.
    const Vector2 from =
        GetForceInsidePosition(manualOperateView ? Ground(manualOperateView->ManualOperateAthletePosition) : Vector2());
    if (!bridge->SegmentNew || !bridge->GetIntersectPointInField)
        return t;
    return bridge->GetIntersectPointInField(bridge->SegmentNew(from, t), t);
}

Vector2 ManualOperatePassView::GetForceInsidePosition(Vector2 position) {
    PATCHABLE(position);
    return PassRules::ClampIntoField(position);
}

void ManualOperatePassView::ShowPassTargetOnTargetPosition(Vector3 targetPosition, int targetIndex,
                                                           int skillPassTargetOnFieldId, bool showPassTrail,
                                                           const std::string& callTheBallCondition,
                                                           bool isSkillPassTarget) {
    PATCHABLE(targetPosition, targetIndex, skillPassTargetOnFieldId, showPassTrail, callTheBallCondition,
              isSkillPassTarget);
    Vector2 t = GetForceInsideTargetPosition2D(targetPosition);
    const int r = GetNearestFriendIndex(skillPassTargetOnFieldId, t);
    // Every receiver has its entry; the action lists at least one.
    if (r < 0 || r >= passIndicatorInfos.Count())
        return;
    // The stance stored by the receiver search takes precedence; the list entry stands in while
    // none is stored.
    const PassIndicatorInfo info = passIndicatorInfo.IsNone() ? passIndicatorInfos[r] : passIndicatorInfo;
    const Vector3 s = info.initPosition;
    const Ref<GameHub> hub = GameHub::GetInstance();
    if (showPassTrail) {
        // The order of these steps counts. The capped target replaces t for what follows; the
        // selector step moves the marker that the skill conditions read; the trail step then sets
        // passType, which the threat step uses for both its estimate and its choice of trail.
        t = CalcCatchRouteLength(t, s);
        SetPassSelectorStatesOnTarget(r, t, s);
        ShowPassTrail(t, s);
        // The catch distance starts at the receiver's pause position from the hub, not at the
        // stored start s, and ends at the capped target at height 0.
        const Vector3 pause = hub ? hub->GetManualOperatePauseFromPosition(ReceiverId(r)) : Vector3::zero();
        const float catchDistance = Vector3::Distance(pause, Vector3(t.x, 0, t.y));
        UpdatePassFacedThreatLevel(t, catchDistance, IsSatisfyPassSkill());
        if (manualOperateView && manualOperateView->dribbleView)
            manualOperateView->dribbleView->OnShowingPassTargetPosition(t);
    }
    // The training-camp marker is judged by the point as it was passed in, before the field limit
    // and the route cap. The skill area below goes by the selector's marker instead.
    if (IsTrainingCamp() && !isClickPassSkillButton)
        IndicateTrainingCampManualPassTarget(targetPosition);
    if (skillTargetArea && skillTargetArea->activeInHierarchy())
        IndicateSatisfySkillReceive();
    if (manualOperateView)
        manualOperateView->DisplayAthleteName(ReceiverId(r), false, skillPassTargetOnFieldId != -1,
                                              skillPassTargetOnFieldId == -1, callTheBallCondition, isSkillPassTarget);
    // A prescribed skill receiver leaves the HUD's stored target untouched; a free choice
    // overwrites it with the capped point.
    if (skillPassTargetOnFieldId == -1 && fightMenuManager)
        fightMenuManager->passTargetPosition2D = t;
    // A targetIndex of -1 draws no transparent player. Otherwise the figure runs from the start to
    // the target at the start's height, so it does not sink or rise on the way.
    if (targetIndex >= 0 && fightMenuManager && fightMenuManager->passPlayerScripts &&
        targetIndex < fightMenuManager->passPlayerScripts.Length())
        if (const Ref<TransparentPlayer> ghost = fightMenuManager->passPlayerScripts[targetIndex])
            ghost->Show(s, Vector3(t.x, s.y, t.y), true, nullptr);
}

// The receiver.

int ManualOperatePassView::GetNearestFriendIndex(int skillPassTargetOnFieldId, Vector2 targetPosition2D) {
    PATCHABLE(skillPassTargetOnFieldId, targetPosition2D);
    // A prescribed receiver skips the search, and the selector is not moved here. An unknown id
    // stores and returns -1, on which the display step stops.
    if (skillPassTargetOnFieldId != -1) {
        const int r = GetPassTargetIndexByOnFieldId(skillPassTargetOnFieldId);
        currentPassTargetIndex = r;
        return r;
    }
    const int r = GetNearestFriendIndexByTargetPosition(targetPosition2D);
    const Ref<SceneObject> receiver = ReceiverObject(r);
    const Vector3 p = (receiver ? receiver->transform()->position() : Vector3::zero()) + Vector3(0, 0.1f, 0);
    // Nothing has changed when the receiver is the same and the selector already stands on him;
    // leaving here keeps his name label from being removed on each drag event.
    if (r == currentPassTargetIndex && passTargetSelector && passTargetSelector->transform()->position() == p)
        return r;
    // Must come before the index changes, because it finds the label to remove through
    // currentPassTargetIndex.
    RemoveNearestFriendNameLabel();
    currentPassTargetIndex = r;
    if (passTargetSelector)
        passTargetSelector->transform()->position(p);
    return r;
}

int ManualOperatePassView::GetNearestFriendIndexByTargetPosition(Vector2 targetPosition) {
    PATCHABLE(targetPosition);
    const int count = Action().PassTargetAthleteCount();
    // A selected receiver button overrides distance: the receiver is found by object name wherever
    // the target lies. The loop runs to the end, so of two equal names the later one wins. No
    // match gives -1, and the stored stance stays as it was.
    if (selectedPassTargetSelector2D) {
        const Ref<GameHub> hub = GameHub::GetInstance();
        int found = -1;
        for (int i = 0; i < count; ++i) {
            const Ref<Transform> receiver = hub ? hub->GetPlayerTransform(ReceiverId(i)) : nullptr;
            if (receiver && receiver->sceneObject()->name() == passTargetName && i < passIndicatorInfos.Count()) {
                passIndicatorInfo = passIndicatorInfos[i];
                found = i;
            }
        }
        return found;
    }
    int best = -1;
    for (int i = 0; i < count; ++i) {
        // Works as a knockout: the winner so far meets the next receiver. The stored stance
        // follows the leader, so after the last round it belongs to the returned index. An empty
        // list returns -1 and leaves it alone.
        best = GetHighPriorityIndex(i, best, targetPosition);
        if (best >= 0 && best < passIndicatorInfos.Count())
            passIndicatorInfo = passIndicatorInfos[best];
    }
    return best;
}

int ManualOperatePassView::GetHighPriorityIndex(int nextIndex, int nearestIndex, Vector2 targetPosition) {
    PATCHABLE(nextIndex, nearestIndex, targetPosition);
    // The first candidate has no rival yet and leads unopposed.
    if (nearestIndex == -1)
        return nextIndex;
    // The distances use the new target, while the skill flags read the marker where the last
    // display step left it, since it moves after the receiver is chosen.
    return PassRules::HigherPriorityIndex(nextIndex, nearestIndex,
                                          IsTargetFriendAndTargetPositionSatisfySkillPass(nextIndex),
                                          IsTargetFriendAndTargetPositionSatisfySkillPass(nearestIndex),
                                          GetDistanceBetweenReceiverAndTarget(nextIndex, targetPosition),
                                          GetDistanceBetweenReceiverAndTarget(nearestIndex, targetPosition));
}

float ManualOperatePassView::GetDistanceBetweenReceiverAndTarget(int index, Vector2 targetPosition) {
    PATCHABLE(index, targetPosition);
    const Ref<SceneObject> receiver = ReceiverObject(index);
    const Vector3 position = receiver ? receiver->transform()->position() : Vector3::zero();
    // Measured flat on the pitch, so the receiver's height does not matter. A receiver without an
    // object is measured from the origin.
    return Vector2::Distance(Ground(position), targetPosition);
}

int ManualOperatePassView::GetPassTargetIndexByOnFieldId(int onFieldId) {
    PATCHABLE(onFieldId);
    for (int i = 0; i < Action().PassTargetAthleteCount(); ++i)
        if (ReceiverId(i) == onFieldId)
            return i;
    return -1;
}

void ManualOperatePassView::RemoveNearestFriendNameLabel() {
    PATCHABLE();
    const int id = ReceiverId(currentPassTargetIndex);
    if (currentPassTargetIndex >= 0 && id >= 0 && manualOperateView)
        manualOperateView->RemoveAthleteName(id);
}

// Route, selector, footprints and trail.

Vector2 ManualOperatePassView::CalcCatchRouteLength(Vector2 targetPosition2D, Vector3 initPosition) {
    PATCHABLE(targetPosition2D, initPosition);
    // Callers must go on with the returned target, as the cap may have changed the one they
    // passed. The length is kept in a field because UpdateCatchFootPrints reads it to decide which
    // footprints show.
    const PassRules::CatchRoute route = PassRules::CapCatchRoute(targetPosition2D, initPosition);
    catchRouteLength = route.length;
    return route.target;
}

void ManualOperatePassView::SetPassSelectorStatesOnTarget(int nearestFriendIndex, Vector2 targetPosition2D,
                                                          Vector3 initPosition) {
    PATCHABLE(nearestFriendIndex, targetPosition2D, initPosition);
    if (!passTargetSelector || !passTargetSelectorScript)
        return;
    passTargetSelector->SetActive(true);
    if (passTargetSelectorScript->targetPositionGo)
        passTargetSelectorScript->targetPositionGo->SetActive(true);
    const PassIndicatorInfo info =
        passIndicatorInfo.IsNone() && nearestFriendIndex >= 0 && nearestFriendIndex < passIndicatorInfos.Count()
            ? passIndicatorInfos[nearestFriendIndex]
            : passIndicatorInfo;
    // Returns the arrow to its starting stance before it is turned below, so one update does not
    // build on the turn left by the last.
    if (passTargetSelectorScript->indicator)
        passTargetSelectorScript->indicator->rotation(info.indicatorInitRotation);
    const Ref<SceneObject> receiver = ReceiverObject(currentPassTargetIndex);
    // The target goes in here as (x, y, 0), while the marker below takes a world position with the
    // pitch's y in z. A target of (10, 20) is passed as (10, 20, 0), yet the marker stands at x
    // 10, z 20.
    if (manualOperateView && receiver)
        manualOperateView->UpdateSelectorRotation(passTargetSelectorScript, receiver->transform()->position(),
                                                  Vector3(targetPosition2D.x, targetPosition2D.y, 0));
    // This move is what IsTargetPositionSatisfySkillPass sees; a skill check made earlier would
    // judge the previous target.
    if (passTargetSelectorScript->targetPositionGo)
        passTargetSelectorScript->targetPositionGo->transform()->position(
            Vector3(targetPosition2D.x, initPosition.y, targetPosition2D.y));
    if (passTargetSelectorScript->line)
        InitCatchFootPrintsOnShowPassTarget(passTargetSelectorScript->line->transform(), initPosition);
}

void ManualOperatePassView::InitCatchFootPrintsOnShowPassTarget(const Ref<Transform>& catchFootPrintsParentTransform,
                                                                Vector3 initPosition) {
    PATCHABLE(catchFootPrintsParentTransform, initPosition);
    if (!catchFootPrintsObj)
        return;
    const Ref<Transform> footprints = catchFootPrintsObj->transform();
    // Attached first, since the new parent can change the rotation that the offset below uses. The
    // world position is then set outright.
    footprints->SetParent(catchFootPrintsParentTransform, false);
    footprints->position(initPosition);
    // Shifts half a unit along the footprints' own y axis, not the world's. If they lie flat,
    // turned 90 degrees about x, the shift runs along the ground in z instead of lifting them.
    footprints->position(footprints->position() + footprints->rotation() * Vector3(0, 0.5f, 0));
}

void ManualOperatePassView::UpdateCatchFootPrints() {
    PATCHABLE();
    if (!catchFootPrintsObj)
        return;
    const Ref<Transform> footprints = catchFootPrintsObj->transform();
    // The child's index is its place along the route, so reordering the children in the scene
    // would change which ones appear for a given length.
    for (int i = 0; i < footprints->childCount(); ++i)
        footprints->GetChild(i)->sceneObject()->SetActive(PassRules::IsFootprintShown(i, catchRouteLength));
}

void ManualOperatePassView::ShowPassTrail(Vector2 targetPosition2D, Vector3 initPosition) {
    PATCHABLE(targetPosition2D, initPosition);
    const Vector3 from = manualOperateView ? manualOperateView->ManualOperateAthletePosition : Vector3::zero();
    const float distance = Vector3::Distance(from, Vector3(targetPosition2D.x, initPosition.y, targetPosition2D.y));
    // Floored at zero, because for a target very near the passer the shortening would give a
    // negative length and so a negative scale.
    passTrailLength = std::max(distance - PassRules::TrailShortening, 0.0f);
    // The type is judged by the full distance, not the shortened trail, and must be known before
    // the scale, whose divisor depends on it.
    passType = GetPassType(distance, "");
    trailLengthScale = passTrailLength / (passType == Entity::PassType::High ? PassRules::HighTrailDivisor
                                                                             : PassRules::GroundTrailDivisor);
    if (manualOperateView && manualOperateView->dribbleView)
        manualOperateView->dribbleView->OnShowingPassTrail(passType == Entity::PassType::High, trailLengthScale);
}

Entity::PassType ManualOperatePassView::GetPassType(float passDistance, std::string skillId) {
    PATCHABLE(passDistance, skillId);
    // An empty id asks for the skill to be worked out: if all the skill-pass conditions hold, the
    // first scripted pass supplies it. An id given by the caller is used as it is, and an ordinary
    // pass goes on with an empty one.
    if (skillId.empty() && IsSatisfyPassSkill())
        if (const std::optional<Entity::ManualPass> first = FirstPass())
            skillId = first->SkillId().value_or("");
    return PassRules::PassTypeOf(passDistance, skillId);
}

void ManualOperatePassView::UpdatePassFacedThreatLevel(Vector2 target, float catchDistance, bool isSkillPass) {
    PATCHABLE(target, catchDistance, isSkillPass);
    // Uses passType as the trail step left it, so ShowPassTrail has to run first for the same
    // target. The level is stored on the panel even when there is no trail to colour.
    const int level = PassLevel(target, catchDistance, passType, isSkillPass);
    if (manualOperateView)
        manualOperateView->FacedThreatLevel = static_cast<ManualOperateConfig::FacedThreatLevel>(level);
    const Ref<ManualOperateDribbleView> dribble = manualOperateView ? manualOperateView->dribbleView : nullptr;
    const Ref<DribbleTargetSelector> selector = dribble ? dribble->DribbleSelectorScript() : nullptr;
    if (!selector)
        return;
    // Colours the trail of the current pass type; the other keeps its old tint until a pass of its
    // type is shown.
    const Ref<SceneObject> trail =
        passType == Entity::PassType::High ? selector->highPassTrailObj : selector->groundPassTrailObj;
    const Ref<Renderer> renderer = trail ? trail->GetComponent<Renderer>() : nullptr;
    if (!renderer)
        return;
    const Color color = PassColor(level);
    renderer->material()->SetColor("_TintColor", color);
    renderer->material()->SetColor("_ShiftColor", color);
}

}
