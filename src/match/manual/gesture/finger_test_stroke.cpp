/*
 * Follows one stroke from touch-down to lift and turns it into a shot path or a save point.
 * Touch-down sets isValidTouch by a ray against the ball or the saving goalkeeper, dragging adds
 * points and can refuse a shot stroke, and the lift passes through StrokeEndsAt, which both
 * gestures share. An accepted shot is first refined on the canvas, which sets alpha, beta and
 * isLeft, and then rebuilt on the ground from those angles. Results go out through the game
 * events, or through a script event in training. A refused stroke leaves the gesture armed, so the
 * player can draw again.
 */
#include "foundation/logging/log.h"
#include "match/animation/maths/geometry_util.h"
#include "match/animation/team/team_state_manager.h"
#include "match/host/hub/game_event.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_scripts.h"
#include "match/hud/hud_view_helpers.h"
#include "match/manual/gesture/finger_test.h"
#include "match/manual/gesture/path_renderer.h"
#include "match/manual/gesture/shoot_panels.h"
#include "match/models/match_info_model.h"
#include "platform/engine/canvas/events/event_data.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene/layer_mask.h"
#include "script/dynamic/events/lua_event.h"

#include <algorithm>
#include <cmath>

namespace qx {

using namespace Engine;
using CoreGame::UI::Models::MatchInfoModel;
using CoreGame::UI::Views::HudScripts::IsTrainingCamp;
using CoreGame::UI::Views::HudView::Show;

namespace {

constexpr float Degree = 0.017453292f;
// 45 degrees in radians, by which TestValidPathOnFingerMove turns the direction to each goal
// corner.
constexpr float QuarterTurn = 0.7853982f;

bool InManualOperateTouch() {
    const Ref<GameHub> hub = GameHub::GetInstance();
    return hub && hub->gameEvent && hub->gameEvent->inManualOperateTouch;
}

Vector2 Flat(Vector3 point) {
    return {point.x, point.y};
}

// An unknown layer has a negative index, which must not be used as a shift count. It gives an
// empty mask, and the touch-down handlers refuse the touch on that.
int LayerBit(std::string_view name) {
    const int layer = LayerMask::NameToLayer(name);
    return layer < 0 ? 0 : 1 << layer;
}

bool NamedGoalPlane(const RaycastHit& hit) {
    return hit.collider && hit.collider->sceneObject()->name() == "GoalPlane";
}

}

// Touches.

void FingerTest::OnPointerDown(const Ref<UI::PointerEventData>& eventData) {
    // Runs before the touchable test, so a touch stops the hand hint even while no gesture is
    // armed.
    if (StopInstructAction)
        StopInstructAction();
    if (!touchable)
        return;
    // A touch can arrive before the component has started; the handlers below use rawPath without
    // testing it.
    if (!rawPath)
        Start();
    // The manual-operation flag holds back shots only; a save is taken whatever its state.
    if (isSaveOperation)
        OnSaveFingerDown(eventData->position);
    else if (!InManualOperateTouch())
        OnShootFingerDown(eventData->position);
}

void FingerTest::OnShootFingerDown(Vector2 screenPoint) {
    // The old line and effects go before the hit test, so a refused touch leaves nothing of the
    // last stroke on the screen.
    rawPath->Reset();
    InitBallEffect();
    const Vector3 touch = CanvasPoint(screenPoint);
    const Ref<Camera> camera = MatchCamera();
    RaycastHit hit;
    const int mask = LayerBit("Ball");
    // The mask limits the ray to the ball's layer, so a player standing in front does not block
    // the touch. The name test then refuses other objects on that layer.
    isValidTouch = camera && mask != 0 &&
                   Physics::Raycast(camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0)), hit,
                                    Mathf::Infinity, mask) &&
                   hit.collider && hit.collider->sceneObject()->name() == "Ball";
    if (!isValidTouch)
        return;
    rawPath->AddPoint(touch);
    rawPath->UpdateLines();
    // While the stroke is drawn, its direction is judged from the ball's centre and not from the
    // finger. TestTouchEnd later replaces this with the first drawn point.
    ScreenStartPoint = ball() ? CanvasPoint(ball()->position()) : touch;
    // Unscaled time keeps the stroke's length, and with it the shot's speed, independent of slowed
    // or paused game time.
    touchStartTime = Time::unscaledTime();
    if (isUseBallEffect) {
        Show(effectShootArea, false);
        Show(effectShootSelect, true);
    }
}

void FingerTest::OnSaveFingerDown(Vector2 screenPoint) {
    rawPath->Reset();
    const Vector3 touch = CanvasPoint(screenPoint);
    const Ref<Camera> camera = MatchCamera();
    const Ref<GameHub> hub = GameHub::GetInstance();
    const std::optional<std::string> saver =
        hub ? GameHub::GetPlayerNameById(TeamStateManager::GetInstance()->Saver()) : std::nullopt;
    RaycastHit hit;
    const int mask = LayerBit("Player");
    // The goalkeeper is recognised by the object name of the first player hit, so another player
    // in front of him makes the touch invalid, as does a saver without a name.
    isValidTouch = camera && saver && mask != 0 &&
                   Physics::Raycast(camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0)), hit,
                                    Mathf::Infinity, mask) &&
                   hit.collider && hit.collider->sceneObject()->name() == *saver;
    if (!isValidTouch)
        return;
    rawPath->AddPoint(touch);
    rawPath->UpdateLines();
    ScreenStartPoint = touch;
    touchStartTime = Time::unscaledTime();
}

void FingerTest::OnDrag(const Ref<UI::PointerEventData>& eventData) {
    if (!touchable || !isValidTouch || !rawPath)
        return;
    if (!isSaveOperation && InManualOperateTouch())
        return;
    // The new point goes in before the check, so the check judges the stroke as it now stands.
    rawPath->AddPoint(CanvasPoint(eventData->position));
    rawPath->UpdateLines();
    if (isSaveOperation || TestValidPathOnFingerMove())
        return;
    // Clearing this makes the remaining drag events of the same finger return early. touchable
    // stays set, so a new touch-down on the ball can start over.
    isValidTouch = false;
    rawPath->Reset();
    if (isUseBallEffect)
        Show(effectShootSelect, false);
}

bool FingerTest::TestValidPathOnFingerMove() {
    if (std::abs(rawPath->AccumulatedAngle()) >= MaxAccumulatedAngle) {
        Log::Info("Path accumulated angle too large");
        return false;
    }
    if (rawPath->IsSelfIntersect()) {
        Log::Info("Path is self intersect");
        return false;
    }
    const List<Vector3>& points = rawPath->Points;
    // With a single point or unknown goal corners there is no direction to judge, and the stroke
    // passes.
    if (points.Count() < 2 || !goalLowerLeftCorner || !goalLowerRightCorner)
        return true;
    const Vector2 start = Flat(ScreenStartPoint);
    // The two corner directions, each turned 45 degrees, become the edges of the wedge in which
    // the stroke may point.
    const Vector2 a = GeometryUtil::RotateLeft(Flat(CanvasPoint(goalLowerLeftCorner->position())) - start, QuarterTurn);
    const Vector2 b =
        GeometryUtil::RotateLeft(Flat(CanvasPoint(goalLowerRightCorner->position())) - start, -QuarterTurn);
    const Vector2 chord = Flat(points[points.Count() - 1]) - Flat(points[0]);
    const float shorterSide = static_cast<float>(std::min(Screen::width(), Screen::height()));
    // On a 1920 by 1080 screen a chord shorter than 216 passes, as so short a stroke does not yet
    // show where it is heading.
    if (shorterSide <= 0 || chord.magnitude() / shorterSide < MinJudgedChord)
        return true;
    const float ab = GeometryUtil::Cross(a, b);
    const float ad = GeometryUtil::Cross(a, chord);
    const float bd = GeometryUtil::Cross(b, chord);
    // A negative ab means the wedge is narrower than a half turn, and the chord must lie inside
    // both edges. A positive ab means it is wider, so only a chord outside both edges is refused.
    // With a = (-4, 3) and b = (4, 3), ab is -24: the chord (0, 2) gives ad = -8 and bd = 8 and
    // passes, while (0, -2) gives 8 and -8 and fails.
    const bool inRange = ab > 0 ? !(ad > 0 && bd < 0) : ad < 0 && bd > 0;
    if (!inRange)
        Log::Info("Path is not in valid range");
    return inRange;
}

// isValidTouch is left to StrokeEndsAt, because lifting a refused stroke must still bring back the
// hint.
void FingerTest::OnPointerUp(const Ref<UI::PointerEventData>& eventData) {
    if (!touchable || !rawPath)
        return;
    if (isSaveOperation)
        OnSaveFingerUp(eventData->position);
    else if (!InManualOperateTouch())
        OnShootFingerUp(eventData->position);
}

void FingerTest::ShowInstructionOfPanel() {
    if (!IsTrainingCamp(MatchInfoModel::Built()) || !fightMenuManager)
        return;
    if (isSaveOperation) {
        if (fightMenuManager->saveOperationComponent)
            fightMenuManager->saveOperationComponent->ShowInstruction();
    } else if (fightMenuManager->playerShootPanelComponent) {
        fightMenuManager->playerShootPanelComponent->ShowInstruction();
    }
}

bool FingerTest::GoalPlaneHit(Vector2 screenPoint, OUT Vector3& point) {
    const Ref<Camera> camera = MatchCamera();
    if (!camera)
        return false;
    // The ray takes hits on all layers and picks by name, so players or the ball in front of the
    // plane do not hide it. point is written only on success.
    const Array<RaycastHit> hits = Physics::RaycastAll(
        camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0)), Mathf::Infinity, Physics::AllLayers);
    for (const RaycastHit& hit : hits)
        if (NamedGoalPlane(hit)) {
            point = hit.point;
            return true;
        }
    return false;
}

// The shot.

bool FingerTest::StrokeEndsAt(Vector2 screenPoint, bool isShoot) {
    if (!isValidTouch) {
        ShowInstructionOfPanel();
        return false;
    }
    // The lift point is added itself, since the last drag event may have come from an earlier
    // position.
    rawPath->AddPoint(CanvasPoint(screenPoint));
    rawPath->UpdateLines();
    if (isShoot ? TestTouchEnd(screenPoint) : TestSaveTouchEnd(screenPoint))
        return true;
    // A stroke that may not end here is dropped, and the panel's hint shows again.
    isValidTouch = false;
    rawPath->Reset();
    if (isShoot && isUseBallEffect)
        Show(effectShootSelect, false);
    ShowInstructionOfPanel();
    return false;
}

void FingerTest::OnShootFingerUp(Vector2 screenPoint) {
    if (!StrokeEndsAt(screenPoint, true))
        return;
    if (StopInstructAction)
        StopInstructAction();
    // RefinePath has to run before PrepareShootInitializer, which builds the ground curve from its
    // alpha, beta and isLeft. The flight time comes last, as it needs the finished start and end
    // points.
    RefinePath();
    const float strokeSeconds = Time::unscaledTime() - touchStartTime;
    PrepareShootInitializer();
    shootPath.flyDuration =
        ActionLayerExtension::GetProjectOnGround(shootPath.endPosition - shootPath.startPosition).magnitude() /
        ShotSpeed(strokeSeconds);
    // A training shot ends here: no game event, no SubmitShoot and so no callback, which is why
    // touchable is cleared by hand. The scripts receive the values by position, so their order
    // must not change.
    if (isTraining) {
        rawPath->Reset();
        // The training camp's shot goes to the match world's scripts, which play it.
        LuaExt::LuaEvent::TrigClrEvent(
            "train_start_shoot",
            Array<Value>{Value::From(shootPath.startPosition), Value::From(shootPath.endPosition),
                         Value::From(shootPath.controlPoint), Value::From(shootPath.flyDuration),
                         Value::From(shootPath.ProjectedStartPoint), Value::From(shootPath.ProjectedEndPoint)});
        touchable = false;
        return;
    }
    const Ref<GameHub> hub = GameHub::GetInstance();
    if (hub && hub->gameEvent)
        hub->gameEvent->OnTouchShootComplete(shootPath);
    SubmitShoot();
}

bool FingerTest::TestTouchEnd(Vector2 screenPoint) {
    const List<Vector3>& points = rawPath->Points;
    const int count = points.Count();
    if (count < 2) {
        Log::Info("Raw path points count < 2");
        return false;
    }
    ScreenStartPoint = points[0];
    ScreenEndPoint = points[count - 1];
    // The middle by number of points, not by length: of 9 points it is the one at index 4,
    // wherever the finger was slow or fast.
    ScreenMidPoint = points[count / 2];
    if (!GoalPlaneHit(screenPoint, touchEndPoint)) {
        Log::Info("Path end point not in goal plane");
        return false;
    }
    ScreenEndPoint = CanvasPoint(touchEndPoint);
    return true;
}

float FingerTest::ShotSpeed(float strokeSeconds) {
    // Falls in a straight line between the two limits: 0.625 s gives 40 - 10 * 0.375 / 0.75 = 35,
    // while 0.1 s counts as 0.25 s and gives 40.
    return 40 + (30 - 40) * (std::clamp(strokeSeconds, 0.25f, 1.0f) - 0.25f) / 0.75f;
}

Vector3 FingerTest::CalcControlPoint(Vector3 startPoint, Vector3 endPoint, float alpha, float beta, bool isLeft) {
    const Vector2 base = Flat(endPoint) - Flat(startPoint);
    // The law of sines gives the side from the start to the apex; alpha + beta must stay below a
    // half turn. For a base from (0, 0) to (100, 0) with 10 degrees at both ends the side is about
    // 50.8, and with isLeft the apex is about (50, -8.8).
    const float length = base.magnitude() * std::sin(beta) / std::sin(Mathf::PI - alpha - beta);
    const Vector2 n = base.normalized();
    const float theta = isLeft ? alpha : -alpha;
    const Vector2 turned(n.x * std::cos(theta) + n.y * std::sin(theta), n.y * std::cos(theta) - n.x * std::sin(theta));
    return {startPoint.x + turned.x * length, startPoint.y + turned.y * length, startPoint.z};
}

void FingerTest::RefinePath() {
    const List<Vector3>& points = rawPath->Points;
    // The point a fifth of the way in shows the direction in which the stroke set off: index 4 of
    // 20. Below five points it is the start itself, so the cross product is 0 and isLeft false.
    const Vector2 early = Flat(points[points.Count() / 5]);
    const Vector2 start = Flat(ScreenStartPoint);
    const Vector2 end = Flat(ScreenEndPoint);
    const Vector3 ballWorld = ball() ? ball()->position() : Vector3();
    const Vector3 ballCanvas = CanvasPoint(ballWorld);
    // A positive cross product means the stroke bends counter-clockwise, so its bulge lies right
    // of the base. Start (0, 0), early (10, 0) and end (50, 40) give 10 * 40 - 0 * 40 = 400, hence
    // true.
    isLeft = GeometryUtil::Cross(early - start, end - early) > 0;
    const float theta = Vector2::Angle(end - Flat(ballCanvas), (early - start).normalized());
    // The canvas point is read as a screen point here, as the curve's cap has always been worked out.
    const Ref<Camera> camera = MatchCamera();
    const Vector3 seen = camera ? camera->ScreenToWorldPoint(Vector3(end.x, end.y, 0)) : ballWorld;
    // Half the distance is taken as degrees: a distance of 12 caps the angle at 6, and from 20 on
    // the default MaxAlpha of 10 decides. A theta of 25 at distance 12 thus becomes 6 degrees,
    // about 0.105 radians.
    const float cap = std::min(MaxAlpha, 0.5f * Vector3::Distance(ballWorld, seen));
    alpha = beta = std::min(theta, cap) * Degree;
    // Equal angles at both ends put the apex over the middle of the base.
    ScreenControlPoint = CalcControlPoint(ballCanvas, ScreenEndPoint, alpha, alpha, isLeft);
}

void FingerTest::PrepareShootInitializer() {
    const Vector3 ballWorld = ball() ? ball()->position() : Vector3();
    // World z is put into y because CalcControlPoint works on x and y; the control point is turned
    // back below. A ball at (2, 0.1, 30) becomes (2, 30, 0), and a result of (3, 41, 0) is stored
    // as (3, 0, 41).
    const Vector3 start2(ballWorld.x, ballWorld.z, 0);
    Vector3 end;
    const Ref<Camera> camera = MatchCamera();
    if (camera) {
        // Rays need screen pixels, so the canvas points are scaled back first.
        const Vector3 screenStart = ScreenPoint(ScreenStartPoint);
        const Vector3 screenEnd = ScreenPoint(ScreenEndPoint);
        const bool isForceGoal = IsTrainingCamp(MatchInfoModel::Built());
        for (const RaycastHit& hit :
             Physics::RaycastAll(camera->ScreenPointToRay(screenEnd), Mathf::Infinity, Physics::AllLayers))
            if (NamedGoalPlane(hit))
                end =
                    ActionLayerUtils::AdjustGoalEndPosition(screenStart, screenEnd, ballWorld, hit.point, isForceGoal);
    }
    const Vector3 control = CalcControlPoint(start2, Vector3(end.x, end.z, 0), alpha, beta, isLeft);
    shootPath.startPosition = ballWorld;
    shootPath.endPosition = end;
    shootPath.controlPoint = Vector3(control.x, 0, control.y);
    shootPath.ProjectedStartPoint = Vector3(ballWorld.x, 0, ballWorld.z);
    shootPath.ProjectedEndPoint = Vector3(end.x, 0, end.z);
}

// The save.

void FingerTest::OnSaveFingerUp(Vector2 screenPoint) {
    if (!StrokeEndsAt(screenPoint, false))
        return;
    if (StopInstructAction)
        StopInstructAction();
    Vector3 keeperPoint;
    if (const Ref<Transform> bone = SaverBone()) {
        const Ref<Camera> camera = MatchCamera();
        const Vector3 screen = camera ? camera->WorldToScreenPoint(bone->position()) : Vector3();
        // The bone is projected along the camera's ray onto the goal plane, so that it can be
        // compared with touchEndPoint, which lies there too. If the ray misses the plane, the
        // bone's own position is used.
        if (!camera || !GoalPlaneHit(Vector2(screen.x, screen.y), keeperPoint))
            keeperPoint = bone->position();
    }
    const Ref<GameHub> hub = GameHub::GetInstance();
    // The save is reported before the callback ends the touch phase, and isSaveOperation is
    // cleared last, which returns the component to its shot state.
    if (hub && hub->gameEvent)
        hub->gameEvent->OnSaveOperationComplete(touchEndPoint, keeperPoint);
    if (saveOperationDeactivatedCallback)
        saveOperationDeactivatedCallback();
    touchable = false;
    isSaveOperation = false;
}

bool FingerTest::TestSaveTouchEnd(Vector2 screenPoint) {
    const List<Vector3>& points = rawPath->Points;
    const int count = points.Count();
    if (count < 2) {
        Log::Info("Raw path points count < 2");
        return false;
    }
    ScreenStartPoint = points[0];
    ScreenEndPoint = points[count - 1];
    // Halfway between the two ends, not a drawn point as for a shot: (100, 200) and (300, 100)
    // give (200, 150).
    ScreenMidPoint = (points[0] + points[count - 1]) / 2;
    if (fightMenuManager &&
        !fightMenuManager->TestHandInstructionInTrainingCamp(Vector2(ScreenEndPoint.x, ScreenEndPoint.y), 180))
        return false;
    if (!GoalPlaneHit(screenPoint, touchEndPoint)) {
        Log::Info("Path end point not in goal plane");
        return false;
    }
    // A hit below the pitch is raised to ground level before the canvas point is taken, so both
    // describe the same spot.
    touchEndPoint.y = std::max(touchEndPoint.y, 0.0f);
    ScreenEndPoint = CanvasPoint(touchEndPoint);
    return true;
}

}
