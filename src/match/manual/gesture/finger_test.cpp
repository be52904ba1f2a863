/*
 * Arms and disarms the finger-drawn shot or save, answers their time-outs, drives the ball effects
 * and converts points between world, screen and canvas. Arming stores the record and the callback,
 * sets touchable, picks the gesture through isSaveOperation and clears isValidTouch; the pointer
 * handlers then read these same fields. A phase ends with a finished stroke or a time-out, and a
 * cleared touchable makes a later time-out return at once. World points reach the canvas in two
 * steps, through the match camera's pixels and then the scale of the HUD rectangle.
 */
#include "match/manual/gesture/finger_test.h"

#include "match/animation/maths/random.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/host/hub/game_event.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/record_conversions.h"
#include "match/hud/hud_view_helpers.h"
#include "match/manual/gesture/path_renderer.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/waits.h"

#include <algorithm>
#include <cmath>

namespace qx {

using namespace Engine;
using CoreGame::UI::Views::HudView::Show;

namespace {

Ref<GameEvent> Events() {
    const Ref<GameHub> hub = GameHub::GetInstance();
    return hub ? hub->gameEvent : nullptr;
}

// Unwraps the record level by level; a gap at one of them gives (0, 0). The result lies on the
// ground: its y serves as world z in the time-out shot.
Vector2 ShotTarget(const Entity::Action& action) {
    const std::optional<Entity::AthleteAction> athleteAction = action.AthleteAction();
    const std::optional<Entity::ShootAction> shot = athleteAction ? athleteAction->ShootAction() : std::nullopt;
    const std::optional<Entity::Vector2> target = shot ? shot->TargetPosition() : std::nullopt;
    return target ? Entity::EntityExtensions::ToVector2(*target) : Vector2();
}

// A record without a target still gets a goal looked up, the one near (0, 0). Without a hub the
// result is null, so callers test it.
Ref<Transform> GoalOf(const Entity::Action& action) {
    const Ref<GameHub> hub = GameHub::GetInstance();
    return hub ? hub->GetGoalNear(ShotTarget(action)) : nullptr;
}

}

void FingerTest::Start() {
    // The guards make Start repeatable: OnPointerDown calls it when a touch comes before the paths
    // exist, and a second run must not replace a path already in use.
    if (!rawPath)
        rawPath = New<PathRenderer>(lineRenderer);
    if (!refinedPath)
        refinedPath = New<PathRenderer>(refinedLineRenderer);
}

void FingerTest::Init() {
    if (const Ref<CameraCtrl> director = CameraCtrl::GetInstance())
        mainCamera = director->camera;
}

Ref<Transform> FingerTest::ball() {
    // A failed search is not remembered, so a ball that appears later is still found. Until then
    // callers have to cope with null.
    if (!ballTransform)
        if (const Ref<SceneObject> found = SceneObject::FindWithTag("Ball"))
            ballTransform = found->transform();
    return ballTransform;
}

void FingerTest::RemovePath() {
    if (rawPath)
        rawPath->Reset();
}

void FingerTest::FindGoalCorners(const Ref<Transform>& goal) {
    goalLowerLeftCorner = goal ? goal->Find("LowerLeftCorner") : nullptr;
    goalLowerRightCorner = goal ? goal->Find("LowerRightCorner") : nullptr;
}

void FingerTest::OnTouchShootActivated(const Entity::Action& action, const DeactivatedCallback& callback) {
    touchShootDeactivatedCallback = callback;
    shootAction = action;
    const Ref<Transform> goal = GoalOf(action);
    touchable = true;
    isSaveOperation = false;
    if (isUseBallEffect && effectShootArea && ball()) {
        Show(effectShootArea, true);
        effectShootArea->transform()->position(ball()->position());
        AimShootArea();
        // The area has just been aimed once; the routine repeats that every frame. On an inactive
        // object it is not started and the area keeps this first aim.
        if (sceneObject()->activeInHierarchy())
            StartRoutine(KeepShootAreaAimed(Weak<FingerTest>(this)));
    }
    // A finger that was down before the arming must not count: the stroke has to begin with a new
    // touch-down that passes the hit test.
    isValidTouch = false;
    FindGoalCorners(goal);
}

void FingerTest::AimShootArea() {
    const Ref<Transform> goal = GoalOf(shootAction);
    if (!goal || !effectShootArea)
        return;
    const Ref<Transform> area = effectShootArea->transform();
    const Vector3 target = goal->position();
    // Taking the area's own height for the target keeps the area level and turns it about the
    // vertical only: from (0, 0.1, 30), a goal at (0, 1.2, 50) is looked at as (0, 0.1, 50).
    area->LookAt(Vector3(target.x, area->position().y, target.z));
}

// The weak reference is locked anew after each wait and the strong one is dropped at the end of
// the pass, so the routine does not keep the component alive between frames. Hiding the area, as a
// shot's touch-down or SubmitShoot does, ends it at its next pass.
Routine FingerTest::KeepShootAreaAimed(Weak<FingerTest> self) {
    while (true) {
        co_yield New<WaitForEndOfFrame>();
        const Ref<FingerTest> gesture = self.Lock();
        if (!gesture || !gesture->effectShootArea || !gesture->effectShootArea->activeSelf())
            co_return;
        gesture->AimShootArea();
    }
}

void FingerTest::OnSaveOperationActivated(const Entity::Action& action, const DeactivatedCallback& callback) {
    saveOperationDeactivatedCallback = callback;
    shootAction = action;
    const Ref<Transform> goal = GoalOf(action);
    touchable = true;
    // The pointer handlers and both time-outs branch on this flag, so it has to be set together
    // with touchable.
    isSaveOperation = true;
    isValidTouch = false;
    FindGoalCorners(goal);
}

void FingerTest::OnTrainTouchShootActivated(const Ref<Transform>& goal) {
    // Makes OnShootFingerUp send the stroke to the scripts and return before SubmitShoot, which is
    // why this arming takes no callback.
    isTraining = true;
    touchable = true;
    isValidTouch = false;
    FindGoalCorners(goal);
}

// A time-out for the other gesture than the armed one would answer a wait that the simulation is not in, so each
// time-out only ends its own gesture.
void FingerTest::OnTouchShootTimedOut() {
    if (!touchable || isSaveOperation)
        return;
    touchable = false;
    // A record without its last touch must still be answered, or the simulation would wait for ever: the shot then
    // starts where the ball is.
    const Ref<Transform> onBall = ball();
    const Vector3 from = shootAction.LastBallOffset() ? Entity::ActionExtension::GetLastBallPosition(shootAction)
                         : onBall                     ? onBall->position()
                                                      : Vector3();
    const Vector2 aim = ShotTarget(shootAction);
    // The corner gives the depth of the goal line; without one the target's y, a ground depth,
    // stands in.
    const float goalLine = goalLowerLeftCorner ? goalLowerLeftCorner->position().z : aim.y;
    const Vector3 to(aim.x, MathUtils::Random::RandomBool() ? 0.0f : 1.0f, goalLine);
    shootPath.startPosition = from;
    shootPath.endPosition = to;
    // A control point halfway along the ground line gives the path no sideways bend.
    shootPath.controlPoint = Vector3((from.x + to.x) / 2, 0, (from.z + to.z) / 2);
    // Ground distance at 30 metres per second, the speed of the slowest drawn stroke. From (0, 0,
    // 38) to (9, 1, 50) the ground distance is 15, which gives 0.5 s; the height does not count.
    shootPath.flyDuration = Vector3::Distance(Vector3(from.x, 0, from.z), Vector3(to.x, 0, to.z)) / 30;
    // The path is reported before SubmitShoot runs the callback that ends the touch phase, the
    // same order as for a drawn shot.
    if (const Ref<GameEvent> events = Events())
        events->OnTouchShootTimeout(shootPath);
    SubmitShoot();
}

// Common end of a drawn and a timed-out shot. touchable is cleared after the callback, so the
// gesture ends disarmed whatever the callback did to the flag.
void FingerTest::SubmitShoot() {
    if (touchShootDeactivatedCallback)
        touchShootDeactivatedCallback();
    touchable = false;
    if (isUseBallEffect) {
        Show(effectShootSelect, false);
        Show(effectShootArea, false);
    }
}

void FingerTest::OnSaveOperationTimedOut() {
    if (!touchable || !isSaveOperation)
        return;
    touchable = false;
    // A half-drawn save is wiped; none of its points go out with the event.
    if (rawPath)
        rawPath->Reset();
    if (const Ref<GameEvent> events = Events())
        events->OnSaveOperationTimeOut();
    if (saveOperationDeactivatedCallback)
        saveOperationDeactivatedCallback();
    touchable = false;
    isSaveOperation = false;
}

void FingerTest::AddBallEffect(const Ref<SceneObject>& shoot, const Ref<SceneObject>& shootArea,
                               const Ref<SceneObject>& shootSelect) {
    const Ref<Transform> onBall = ball();
    if (!onBall)
        return;
    isUseBallEffect = true;
    effectShoot = shoot ? shoot : nullptr;
    effectShootArea = shootArea ? shootArea : nullptr;
    effectShootSelect = shootSelect ? shootSelect : nullptr;
    if (effectShoot)
        effectShoot->transform()->localPosition(Vector3::zero());
    for (const Ref<SceneObject>& effect : {effectShootArea, effectShootSelect})
        if (effect) {
            // As children of the ball at offset zero, these two move with it. The shot effect is
            // not attached here: PlayShootBallEffect copies the ball's position once.
            effect->transform()->SetParent(onBall, false);
            effect->transform()->localPosition(Vector3::zero());
        }
    InitBallEffect();
}

void FingerTest::InitBallEffect() {
    if (!isUseBallEffect)
        return;
    Show(effectShoot, false);
    Show(effectShootArea, false);
    Show(effectShootSelect, false);
}

void FingerTest::PlayShootBallEffect() {
    if (!isUseBallEffect || !effectShoot || !ball())
        return;
    effectShoot->transform()->position(ball()->position());
    Show(effectShoot, true);
}

// Canvas points.

Ref<Camera> FingerTest::MatchCamera() {
    if (!mainCamera)
        Init();
    return mainCamera;
}

Vector2 FingerTest::ScreenPointToCanvasPoint(Vector2 screenPoint) {
    const Ref<Camera> camera = MatchCamera();
    // The pixel sizes are divisors below, so zero must not get through. With 1920 by 1080 pixels
    // and a rectangle of 1280 by 720, (960, 540) becomes (640, 360).
    if (!camera || !fightMenuManagerRectTransform || camera->pixelWidth() <= 0 || camera->pixelHeight() <= 0)
        return {};
    const Rect area = fightMenuManagerRectTransform->rect();
    return {screenPoint.x * area.width / static_cast<float>(camera->pixelWidth()),
            screenPoint.y * area.height / static_cast<float>(camera->pixelHeight())};
}

Vector2 FingerTest::CanvasPointToScreenPoint(Vector2 canvasPoint) {
    const Ref<Camera> camera = MatchCamera();
    if (!camera || !fightMenuManagerRectTransform)
        return {};
    const Rect area = fightMenuManagerRectTransform->rect();
    // The inverse divides by the rectangle instead, so here its size is what must not be zero.
    if (area.width == 0 || area.height == 0)
        return {};
    return {canvasPoint.x * static_cast<float>(camera->pixelWidth()) / area.width,
            canvasPoint.y * static_cast<float>(camera->pixelHeight()) / area.height};
}

Vector3 FingerTest::CanvasPoint(Vector2 screenPoint) {
    const Vector2 canvas = ScreenPointToCanvasPoint(screenPoint);
    return {canvas.x, canvas.y, 0};
}

Vector3 FingerTest::CanvasPoint(Vector3 world) {
    const Ref<Camera> camera = MatchCamera();
    if (!camera)
        return {};
    // The depth in screen.z is dropped, so the result does not tell a point behind the camera from
    // one in front.
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return CanvasPoint(Vector2(screen.x, screen.y));
}

Vector3 FingerTest::ScreenPoint(Vector3 canvasPoint) {
    const Vector2 screen = CanvasPointToScreenPoint(Vector2(canvasPoint.x, canvasPoint.y));
    return {screen.x, screen.y, 0};
}

Vector2 FingerTest::GetBallPosOnCanvas() {
    const Ref<Transform> onBall = ball();
    if (!onBall)
        return {};
    const Vector3 point = CanvasPoint(onBall->position());
    return {point.x, point.y};
}

Vector2 FingerTest::GetShootTargetPosition() {
    // Reads the team state's current shot, not the record kept at arming, so it does not depend on
    // a gesture being armed.
    const std::optional<Entity::AthleteAction> athleteAction =
        TeamStateManager::GetInstance()->ShootAction().AthleteAction();
    const std::optional<Entity::ShootAction> shot = athleteAction ? athleteAction->ShootAction() : std::nullopt;
    if (!shot)
        return {};
    Vector3 target = Entity::ShootActionExtension::GetTargetPosition(*shot);
    // Limits the width without losing the side: (5.2, 3) becomes (3.7, 2.34) and an x of -4.5
    // becomes -3.7.
    target.x = std::copysign(std::min(std::abs(target.x), 3.7f), target.x);
    target.y = std::clamp(target.y, 0.1f, 2.34f);
    const Vector3 point = CanvasPoint(target);
    return {point.x, point.y};
}

Ref<Transform> FingerTest::SaverBone() {
    const Ref<GameHub> hub = GameHub::GetInstance();
    const Ref<Transform> keeper =
        hub ? hub->GetPlayerTransformByOnFieldId(TeamStateManager::GetInstance()->Saver()) : nullptr;
    return keeper ? keeper->Find("Bip001") : nullptr;
}

Vector2 FingerTest::GetGoalkeeperPosition() {
    const Ref<Transform> bone = SaverBone();
    if (!bone || !MatchCamera())
        return {};
    const Vector3 point = CanvasPoint(bone->position());
    return {point.x, point.y};
}

}
