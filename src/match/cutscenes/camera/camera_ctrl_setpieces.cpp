/*
 * Sets the opening camera for kick-offs, set pieces, training scenes and the end of the match.
 * SetCameraByMatchEvent resets the camera and then calls the setter for the event, which picks a
 * broadcast spot and queues one or more CameraMoveActions. Many setters read the live ball
 * position, so the ball must already be in its place when they run. The chosen spot also decides
 * what follows: from MainSpot the camera tracks the next ball segments, while from Special or
 * BaseLineSpot it waits for its queued moves to finish.
 */
#include "app/binding/lua_table.h"
#include "match/animation/ball/ball_action_executor.h"
#include "match/animation/layer/action_layer_utils.h"
#include "match/animation/maths/random.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/cutscenes/camera/camera_ctrl_utils.h"
#include "match/cutscenes/camera/camera_parameters.h"
#include "match/cutscenes/replay/camera_playback_ctrl.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "match/host/match_loader.h"
#include "match/hud/hud_scripts.h"
#include "platform/engine/maths/mathf.h"

namespace qx {

using namespace Engine;
using Entity::MatchEventType;

namespace {

Vector3 BallPosition() {
    const Ref<BallActionExecutor> ball = BallActionExecutor::GetInstance();
    return ball ? ball->GetBallPosition() : Vector3::zero();
}

bool IsFromLeftToRight() {
    // Without a hub the answer is false, so AimGoal then falls to gate2.
    const Ref<GameHub> hub = GameHub::GetInstance();
    return hub && hub->IsFromLeftToRight();
}

Vector3 AimGoal() {
    return IsFromLeftToRight() ? CameraParameters::gate1 : CameraParameters::gate2;
}

/// The main broadcast camera's place for a point of play.
Vector3 MainSpotFor(Vector3 target) {
    // The camera stands a standard distance from the target towards negative x, but not below
    // minXValue, and follows it along z up to maxZOffset either way. Its height is that of the
    // main spot.
    return {Mathf::Max(CameraParameters::minXValue, target.x - CameraParameters::standardXDistance),
            CameraParameters::mainBroadcastSpot.y,
            Mathf::Clamp(target.z, -CameraParameters::maxZOffset, CameraParameters::maxZOffset)};
}

Vector3 ClampLookAtX(Vector3 point) {
    point.x = Mathf::Clamp(point.x, CameraParameters::lookAtMinXValue, CameraParameters::lookAtMaxXValue);
    return point;
}

/// A point behind a penalty spot, away from the goal, looking at the middle between the two.
std::pair<Vector3, Vector3> PenaltyFraming(Vector3 spot, Vector3 goal, float distance) {
    const Vector3 ground = ActionLayerExtension::GetProjectOnGround(spot);
    // Both points are put on the ground before the direction is taken, so the distance is purely
    // horizontal and the height can be set on its own. For a spot at z 37, a goal at z 48 and a
    // distance of 18, the camera stands at z 19, 3 high.
    Vector3 position = ground + (ground - ActionLayerExtension::GetProjectOnGround(goal)).normalized() * distance;
    position.y = 3;
    return {position, (spot + goal) / 2};
}

}

void CameraCtrl::QueueFixedFraming(Vector3 position, Vector3 lookAtPoint, float fov, float time) {
    // Start and end are the same for both position and look-at, which makes the move a still shot
    // held for the given time.
    EnqueueCameraMoveAction(New<CameraMoveAction>(position, position, lookAtPoint, lookAtPoint, time, 0.0f, fov));
}

void CameraCtrl::QueueCloseShotFromMainSpot(Vector3 ball) {
    const Vector3 position = CameraParameters::mainBroadcastSpot;
    const float d = Vector3::Distance(position, ball);
    // The field of view is worked out from the distance and a set picture width, so the ball is
    // framed alike whether it is near the main spot or far from it.
    QueueFixedFraming(position, ball,
                      CameraCtrlUtils::CalcFovByViewWidth(d, CameraParameters::closeShotCameraWidth, GetCameraAspect()),
                      1);
}

void CameraCtrl::QueueMoveTable(const Array<Array<Ref<CameraMoveAction>>>& table) {
    if (!table || table.Count() == 0)
        return;
    // One row is drawn at random and its actions are queued in order as a single sequence. A null
    // or empty table, or a null row, queues nothing.
    const Array<Ref<CameraMoveAction>>& row = table[random->Next(table.Count())];
    if (!row)
        return;
    for (const Ref<CameraMoveAction>& action : row)
        EnqueueCameraMoveAction(action);
}

void CameraCtrl::SetCameraByMatchEvent(MatchEventType eventType, int) {
    // The reset comes before the setters because they only add to the queue; called later it could
    // undo what they set. Events that fall to the default still go through the reset and leave the
    // playback scene, but get no new framing.
    ResetCameraStates();
    cameraScene = CameraScene::NormalMatch;
    switch (eventType) {
    case MatchEventType::NontimedKickOff:
    case MatchEventType::TimedKickOff:
        // PlaybackDirector builds its controller when there is none, so this works at a kick-off
        // before any replay has run.
        PlaybackDirector().RestoreNearClipPanel();
        SetKickOffCamera();
        break;
    case MatchEventType::PenaltyKick:
        SetPenaltyKickCamera();
        break;
    case MatchEventType::CenterDirectFreeKick:
        SetCenterDirectFreeKickCamera();
        break;
    case MatchEventType::WingDirectFreeKick:
        SetWingDirectFreeKickCamera();
        break;
    case MatchEventType::IndirectFreeKick:
        SetIndirectFreeKickCamera();
        break;
    case MatchEventType::ThrowIn:
        SetThrowInCamera();
        break;
    case MatchEventType::GoalKick:
        SetGoalKickCamera();
        break;
    case MatchEventType::CornerKick:
        SetCornerKickCamera();
        break;
    case MatchEventType::PenaltyShootOutKick:
        SetPenaltyShootOutKickCamera();
        break;
    case MatchEventType::TrainingCampPenaltyKick:
        SetTrainingCampPenaltyKickCamera();
        break;
    case MatchEventType::TrainingCampNormalPlayOn:
        SetTrainingCampNormalPlayOnCamera();
        break;
    default:
        break;
    }
}

void CameraCtrl::SetKickOffCamera() {
    SetBroadcast(BroadcastSpot::MainSpot);
    // Restarts the count that IsKickOffBallAction keeps: the next three ball actions it counts
    // leave this framing alone, except in a training camp match.
    ballSegNumFromKickOff = 0;
    cameraScene = CameraScene::NormalMatch;
    QueueFixedFraming({-60, 20, 0}, {0, 0, 0}, normalFov, 5);
}

// Gives the kick-off framing without touching cameraScene, so a caller that needs the normal match
// scene must set it itself.
void CameraCtrl::SetLookAtFieldCenterCamera() {
    SetBroadcast(BroadcastSpot::MainSpot);
    ballSegNumFromKickOff = 0;
    QueueFixedFraming({-60, 20, 0}, {0, 0, 0}, normalFov, 5);
}

void CameraCtrl::SetPenaltyKickCamera() {
    SetBroadcast(BroadcastSpot::Special);
    const bool leftToRight = IsFromLeftToRight();
    const Vector3 goal = leftToRight ? CameraParameters::gate1 : CameraParameters::gate2;
    shootTargetGate = goal;
    const Vector3 spot = leftToRight ? CameraParameters::penaltyKickPosition1 : CameraParameters::penaltyKickPosition2;
    const auto [position, point] = PenaltyFraming(spot, goal, 18);
    QueueFixedFraming(position, point, normalFov, 5);
}

// The goal and spot are fixed rather than asked from the hub, so the framing doesn't depend on the
// direction of play. The camera is 15 behind the spot, against 18 in a match.
void CameraCtrl::SetTrainingCampPenaltyKickCamera() {
    SetBroadcast(BroadcastSpot::Special);
    shootTargetGate = CameraParameters::gate1;
    const auto [position, point] = PenaltyFraming(CameraParameters::penaltyKickPosition1, CameraParameters::gate1, 15);
    QueueFixedFraming(position, point, normalFov, 5);
}

void CameraCtrl::SetCenterDirectFreeKickCamera() {
    SetBroadcast(BroadcastSpot::Special);
    const Vector3 ball = BallPosition();
    const Vector3 goal = AimGoal();
    const Vector3 ground = ActionLayerExtension::GetProjectOnGround(ball);
    // The camera goes 20 behind the ball on the line from the goal, so ball and goal lie ahead of
    // it in one direction. A ball at z 20 with the goal at z 48 on the same x puts it at z 0.
    Vector3 position = ground + (ground - ActionLayerExtension::GetProjectOnGround(goal)).normalized() * 20;
    position.y = 5;
    QueueFixedFraming(position, (goal + ball) / 2, normalFov, 3);
}

void CameraCtrl::SetWingDirectFreeKickCamera() {
    SetBroadcast(BroadcastSpot::Special);
    const Vector3 ball = BallPosition();
    // Negative x is the near side, where the side camera stands level with the ball. For the other
    // half the main spot is already across the pitch from the ball and takes a close shot instead.
    if (ball.x < 0) {
        const Vector3 position(-CameraParameters::nearSideCameraPositionX, CameraParameters::nearSideCameraPositionY,
                               ball.z);
        const Vector3 point(0, 1, 44 * Mathf::Sign(AimGoal().z));
        const float d = Vector3::Distance(position, point);
        // The width grows in step with the distance, 22 at 37 and 44 at 74, so the framing has the
        // same proportions wherever along the line the kick is taken.
        QueueFixedFraming(position, point, CameraCtrlUtils::CalcFovByViewWidth(d, d * 22 / 37, GetCameraAspect()), 1);
        return;
    }
    QueueCloseShotFromMainSpot(ball);
}

void CameraCtrl::SetIndirectFreeKickCamera() {
    SetBroadcast(BroadcastSpot::MainSpot);
    const Vector3 ball = BallPosition();
    const Vector3 position = MainSpotFor(ball);
    // Turning the view a quarter of the horizontal field away from the ball sets the ball halfway
    // between the middle and the edge of the picture, with the larger part left for the attack.
    // With a 60 degree field the turn is 15 degrees. The clamp on the look-at x comes afterwards
    // and can shift this a little.
    const float angle = (IsFromLeftToRight() ? -0.25f : 0.25f) * DefaultHorizontalFOV();
    QueueFixedFraming(position, ClampLookAtX(position + CameraCtrlUtils::RotateXz(ball - position, angle)), normalFov,
                      1);
}

void CameraCtrl::SetThrowInCamera() {
    SetBroadcast(BroadcastSpot::MainSpot);
    const Vector3 ball = BallPosition();
    // The look-at x is held between -30 and 23 so that a ball on the line doesn't pull the view
    // off the pitch: a ball at 34 is looked at as if at 23.
    QueueFixedFraming(MainSpotFor(ball), {Mathf::Clamp(ball.x, -30, 23), ball.y, ball.z}, normalFov, 2);
}

void CameraCtrl::SetGoalKickCamera() {
    const Vector3 goal = AimGoal();
    shootTargetGate = goal;
    SetBroadcast(BroadcastSpot::BaseLineSpot);
    // The sign of the target goal's z mirrors both x and z, so a kick from either end gets the
    // same picture. The camera stands at -57 * s, at the end opposite the target.
    const float s = Mathf::Sign(goal.z);
    const Vector3 ball = ActionLayerExtension::GetProjectOnGround(BallPosition());
    // Only asked: making the clock here would reset the match's time scale.
    const Ref<TimeLine> clock = TimeLine::Exists() ? TimeLine::GetInstance() : nullptr;
    // The move shortens as the match clock runs faster: 2.5 s at a multiple of 1 and 1.25 s at 2.
    const float time = 2.5f / (clock ? clock->GetTimeScaleMultiple() : 1.0f);
    // Both variants rise while the look-at goes from the ball to above the centre spot. One starts
    // at 3.2 high; the other starts near the ground at 0.2 and also draws back from 57 to 60.
    if (MathUtils::Random::TossCoin(75))
        EnqueueCameraMoveAction(New<CameraMoveAction>(Vector3(5.5f * s, 3.2f, -57 * s), Vector3(7 * s, 5.5f, -57 * s),
                                                      ball, Vector3(0, 2.75f, 0), time, 0.0f, 52.0f));
    else
        EnqueueCameraMoveAction(New<CameraMoveAction>(Vector3(-9 * s, 0.2f, -57 * s), Vector3(-6 * s, 3, -60 * s), ball,
                                                      Vector3(0, 3, 0), time, 0.0f, 52.0f));
}

void CameraCtrl::SetCornerKickCamera() {
    SetBroadcast(BroadcastSpot::Special);
    const Vector3 ball = BallPosition();
    if (ball.x < 0) {
        const float side = Mathf::Sign(ball.z);
        const Ref<GameHub> hub = GameHub::GetInstance();
        const int owner = TeamStateManager::GetInstance()->BallOwner();
        const Vector3 kicker = hub && GameHub::IsValidId(owner) ? hub->GetPlayerPosition(owner) : Vector3::zero();
        // A kicker standing further out than the ball along z moves the aim outwards from 44 to
        // 49.5 to keep him in the picture. With no valid ball owner the kicker is taken at the
        // origin, which gives 44.
        const float c = Mathf::Abs(kicker.z) > Mathf::Abs(ball.z) ? 49.5f : 44.0f;
        const Vector3 position(-CameraParameters::nearSideCameraPositionX, CameraParameters::nearSideCameraPositionY,
                               55 * side);
        const Vector3 point(0, 1, c * side);
        QueueFixedFraming(
            position, point,
            CameraCtrlUtils::CalcFovByHorizontalInShotPosition(position, point, kicker, GetCameraAspect()), 1);
        return;
    }
    QueueCloseShotFromMainSpot(ball);
}

void CameraCtrl::SetPenaltyShootOutKickCamera() {
    SetBroadcast(BroadcastSpot::Special);
    const bool leftToRight = IsFromLeftToRight();
    shootTargetGate = leftToRight ? CameraParameters::gate1 : CameraParameters::gate2;
    // Camera and look-at share this sign, so left to right play gives a camera at z -20 aimed at z
    // -48.45, and the other direction mirrors it.
    const float s = leftToRight ? -1.0f : 1.0f;
    QueueFixedFraming({0, 9.31f, 20 * s}, {0, 1.05f, 48.45f * s}, normalFov, 15);
}

void CameraCtrl::SetTrainingCampNormalPlayOnCamera() {
    SetTrainingCampNormalPlayOnCameraWithPosition(BallPosition());
}

// Play is framed as left to right whatever the hub says: the goal is gate1 and the turn is the one
// used for that direction.
void CameraCtrl::SetTrainingCampNormalPlayOnCameraWithPosition(Vector3 targetPosition) {
    SetBroadcast(BroadcastSpot::MainSpot);
    shootTargetGate = CameraParameters::gate1;
    const Vector3 position = MainSpotFor(targetPosition);
    const Vector3 point =
        ClampLookAtX(position + CameraCtrlUtils::RotateXz(targetPosition - position, -0.25f * DefaultHorizontalFOV()));
    QueueFixedFraming(position, point, normalFov, 1);
}

void CameraCtrl::SetTrainingCampInitCamera() {
    // A missing module, scene or field sets no opening camera: the camera stays as the scene placed it.
    const Ref<Vesper::LuaTable> scenes =
        CoreGame::UI::Views::HudScripts::Table(MatchLoader::GetCoreVesperTablePath("emulator.TrainingCampScenesInfo"));
    if (!scenes)
        return;
    // Lua arrays start at 1, so this is the first scene. Only its stateName decides between the
    // two kinds of opening, and other names leave the camera alone.
    const Ref<Vesper::LuaTable> first = scenes->Get<Vesper::LuaTable>(1);
    if (!first)
        return;
    const auto stateName = first->Get<std::optional<std::string>>("stateName");
    if (stateName == "TrainingCampPenaltyKick") {
        SetTrainingCampPenaltyKickCamera();
        return;
    }
    if (stateName != "TrainingCampNormalPlayOn")
        return;
    const Ref<Vesper::LuaTable> athletes = first->Get<Vesper::LuaTable>("activeAthletesInfo");
    const Ref<Vesper::LuaTable> players = athletes ? athletes->Get<Vesper::LuaTable>("player") : nullptr;
    if (!players)
        return;
    for (int index = 1; index <= players->Length(); ++index) {
        const Ref<Vesper::LuaTable> entry = players->Get<Vesper::LuaTable>(index);
        // Looks for the player who is first in the catching order. A missing catchBallSeq counts
        // as 0 and is passed over.
        if (!entry || entry->Get<std::optional<int>>("catchBallSeq").value_or(0) != 1)
            continue;
        const Ref<Vesper::LuaTable> at = entry->Get<Vesper::LuaTable>("initPosition");
        const auto x = at ? at->Get<std::optional<int>>("x") : std::nullopt;
        const auto y = at ? at->Get<std::optional<int>>("y") : std::nullopt;
        // The table's y becomes the world's z, less 3.3: x 10 and y 20 give (10, 0.1, 16.7). The
        // search ends at the first matching player even if a coordinate is missing, in which case
        // no camera is set.
        if (x && y)
            SetTrainingCampNormalPlayOnCameraWithPosition(
                {static_cast<float>(*x), 0.1f, static_cast<float>(*y) - 3.3f});
        return;
    }
}

void CameraCtrl::SetFirstKickOffCameraMoveActions() {
    // There is no reset here, so these moves go behind whatever is already in the queue. The game
    // over version below resets first and starts from its own moves.
    QueueMoveTable(CameraParameters::firstKickOffCameraMoveActions());
}

void CameraCtrl::SetGameOverCameraMoveActions() {
    ResetCameraStates();
    cameraScene = CameraScene::NormalMatch;
    QueueMoveTable(CameraParameters::gameOverCameraMoveActions());
}

}
