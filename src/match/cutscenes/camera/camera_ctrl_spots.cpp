/*
 * Keeps the camera on the ball in open play. OnBallActionStart reacts when a ball segment begins,
 * and CheckBroadcastSpotSwitch acts while one runs; both hand over to the playback controller
 * during a replay. From the main spot the camera slides and pans with the ball, or cuts to a near
 * or far side camera when the segment and the next action suit it. A side camera stays with one
 * player until the ball leaves its area or another player is to have it, and then the main camera
 * takes over. The spot, the move queue and startTime with moveDuration are the state that links
 * these steps.
 */
#include "match/animation/ball/ball_action_executor.h"
#include "match/animation/layer/action_layer_utils.h"
#include "match/animation/players/player_action_executor.h"
#include "match/animation/players/player_state_handler.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/cutscenes/camera/camera_ctrl_utils.h"
#include "match/cutscenes/camera/camera_parameters.h"
#include "match/cutscenes/replay/camera_playback_ctrl.h"
#include "match/cutscenes/replay/match_highlights_manager.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/record_conversions.h"
#include "match/models/constants/constants.h"
#include "match/models/match_info_model.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/maths/mathf.h"
#include "platform/engine/maths/quaternion.h"
#include "platform/engine/render/camera.h"

namespace qx {

using namespace Engine;
using SegmentType = BallAction::BallActionType;

namespace {

bool IsFromLeftToRight() {
    const Ref<GameHub> hub = GameHub::GetInstance();
    return hub && hub->IsFromLeftToRight();
}

Vector3 BallPosition() {
    const Ref<BallActionExecutor> ball = BallActionExecutor::GetInstance();
    return ball ? ball->GetBallPosition() : Vector3::zero();
}

Vector3 PlayerPosition(int id) {
    const Ref<GameHub> hub = GameHub::GetInstance();
    return hub && GameHub::IsValidId(id) ? hub->GetPlayerPosition(id) : Vector3::zero();
}

float ClampZ(float z) {
    return Mathf::Clamp(z, -CameraParameters::maxZOffset, CameraParameters::maxZOffset);
}

float BroadcastX(float x) {
    return Mathf::Max(CameraParameters::minXValue, x - CameraParameters::standardXDistance);
}

Vector3 ClampLookAtX(Vector3 point) {
    point.x = Mathf::Clamp(point.x, CameraParameters::lookAtMinXValue, CameraParameters::lookAtMaxXValue);
    return point;
}

/// A match-time length in real seconds. While the match stands still (time scale 0) it is taken as it is, so that
/// a move never lasts for ever.
float RealDuration(float matchTime) {
    const float scale = Time::timeScale();
    return scale > 0 ? matchTime / scale : matchTime;
}

float GroundCross(Vector3 a, Vector3 b) {
    return a.x * b.z - a.z * b.x;
}

}

// Answers true three times after the counter is set to 0, then false. Each true answer advances
// the counter, so call it once per segment.
bool CameraCtrl::IsKickOffBallAction() {
    if (ballSegNumFromKickOff > 2)
        return false;
    ++ballSegNumFromKickOff;
    return true;
}

void CameraCtrl::OnBallActionStart(BallSegment segment) {
    // The match's highlights replay one moment after another: no kick-off framing is kept while they play.
    if (!MatchHighlightsManager::GetInstance()->InMatchHighlightsPlayback() && IsKickOffBallAction() &&
        !IsTrainingCampMatch())
        return;
    // Segments of 0.2 s or less give no time for a camera move and are skipped, as are those that
    // start beyond the side line and cover less than 5.
    if (static_cast<double>(segment.Time()) <= 0.2)
        return;
    if (Mathf::Abs(segment.start.x) > Constants::PitchXHalfLength && Vector3::Distance(segment.start, segment.end) < 5)
        return;
    // During a replay its own cameras take the ball's segments.
    if (cameraScene == CameraScene::Playback) {
        if (playbackCameraCtrl)
            playbackCameraCtrl->OnBallSegmentStart(segment);
        return;
    }
    forceSwitchCamera = true;
    // A side camera gets no queued move here. Only the timing is renewed for the new segment, and
    // CheckSideSpotMove does the following.
    if (broadcastSpot == BroadcastSpot::NearSideSpot || broadcastSpot == BroadcastSpot::FarSideSpot) {
        startTime = Time::realtimeSinceStartup();
        moveDuration = segment.Time();
        return;
    }
    if (broadcastSpot != BroadcastSpot::MainSpot)
        return;
    if (isInManualOperateView) {
        // The manual views may have left the camera anywhere, so coming back places it afresh for
        // the ball instead of sliding from where it stands.
        ChangeBroadcastSpot(CameraParameters::mainBroadcastSpot, segment);
        isInManualOperateView = false;
    } else if (isInManualDefenseOperateView) {
        ChangeBroadcastSpot(CameraParameters::mainBroadcastSpot, segment);
        isInManualDefenseOperateView = false;
        isInManualDefenseOperateAdjustView = false;
    } else {
        CheckCameraMoveWithBallAction(segment);
    }
}

void CameraCtrl::CheckCameraMoveWithBallAction(BallSegment segment) {
    // The near side is tried first and a success stops the test, so one segment enters at most one
    // side spot. The fraction is 0 because the segment has just begun.
    if (CheckSideSpotEnter(BroadcastSpot::NearSideSpot, segment, true, 0) ||
        CheckSideSpotEnter(BroadcastSpot::FarSideSpot, segment, true, 0))
        return;
    EnqueueCameraMoveAction(New<CameraMoveAction>(GetCameraContainerPosition(), GetCameraDestPosition(segment), lookAt,
                                                  GetCameraDestLookAtPosition(segment), RealDuration(segment.Time()),
                                                  0.0f, normalFov));
}

Vector3 CameraCtrl::GetCameraDestPosition(BallSegment segment) {
    const Vector3 current = GetCameraContainerPosition();
    const Vector3 end = segment.end;
    const float dx = Mathf::Abs(end.x - current.x);
    // The x distance may drift within a tolerance before the camera corrects it, which spares it
    // small moves. With a standard of 40 and a tolerance of 5, a distance of 43 keeps x and 46
    // resets it. The z axis has its own threshold, so either axis can move without the other.
    const bool recentre = dx > CameraParameters::standardXDistance + CameraParameters::xDistanceTolerance ||
                          dx < CameraParameters::standardXDistance - CameraParameters::xDistanceTolerance;
    const bool follow = Mathf::Abs(end.z - current.z) > CameraParameters::responseZOffset;
    if (!recentre && !follow)
        return current;
    return {recentre ? BroadcastX(end.x) : current.x, CameraParameters::mainBroadcastSpot.y,
            follow ? ClampZ(end.z) : current.z};
}

Vector3 CameraCtrl::GetCameraDestLookAtPosition(BallSegment segment) {
    const Vector3 end = segment.end;
    const bool leftToRight = IsFromLeftToRight();
    // If the ball will already land in the wanted third of the picture and near its middle height,
    // the look-at stays and the camera doesn't pan. Otherwise the look-at is recomputed to put the
    // ball a quarter of the field from the centre.
    const bool framed = (leftToRight ? InLeftOneThirdView(end) : InRightOneThirdView(end)) && InCentralVerticalPos(end);
    if (framed)
        return lookAt;
    return CalcLookAtPositionWithBallAction(segment, (leftToRight ? -0.25f : 0.25f) * DefaultHorizontalFOV());
}

Vector3 CameraCtrl::CalcLookAtPositionWithBallAction(BallSegment segment, float destBallAngle) {
    return ClampLookAtX(destPos + CameraCtrlUtils::RotateXz(segment.end - destPos, destBallAngle));
}

bool CameraCtrl::InLeftOneThirdView(Vector3 position) {
    const Vector3 view = lookAt - destPos;
    const Vector3 toPoint = position - destPos;
    const float h = DefaultHorizontalFOV();
    // The two cross products check that the point lies between two rays turned from the view by a
    // sixth and by half of the horizontal field. For 60 degrees that is the band from 10 to 30
    // degrees off centre, the outer third of the picture. InRightOneThirdView mirrors it, from -30
    // to -10.
    return GroundCross(CameraCtrlUtils::RotateXz(view, h / 6), toPoint) >= 0 &&
           GroundCross(CameraCtrlUtils::RotateXz(view, h / 2), toPoint) <= 0;
}

bool CameraCtrl::InRightOneThirdView(Vector3 position) {
    const Vector3 view = lookAt - destPos;
    const Vector3 toPoint = position - destPos;
    const float h = DefaultHorizontalFOV();
    return GroundCross(CameraCtrlUtils::RotateXz(view, -h / 2), toPoint) >= 0 &&
           GroundCross(CameraCtrlUtils::RotateXz(view, -h / 6), toPoint) <= 0;
}

bool CameraCtrl::InCentralVerticalPos(Vector3 position) {
    const Vector3 view = lookAt - destPos;
    const Vector3 p = position - destPos;
    // The same ray test in the x-y plane, with z left out: the point must lie within a sixth of
    // the vertical field above or below the view line. At 27 degrees that is 4.5 either way, the
    // middle third.
    const Vector3 a = CameraCtrlUtils::RotateYx(view, -normalFov / 6);
    const Vector3 b = CameraCtrlUtils::RotateYx(view, normalFov / 6);
    return p.x * a.y - a.x * p.y >= 0 && p.x * b.y - p.y * b.x <= 0;
}

void CameraCtrl::ChangeBroadcastSpot(Vector3 cameraPosition, BallSegment segment) {
    const Vector3 ball = BallPosition();
    const Vector3 start = segment.start;
    const Vector3 end = segment.end;
    const float h = cameraPosition.y;
    // The move starts where the main camera would stand for the ball's present position, not where
    // the container is, so the picture cuts to it. Of cameraPosition only the height is used.
    const Vector3 origin(BroadcastX(ball.x), h, ClampZ(ball.z));
    const Vector3 destination(BroadcastX(end.x), h, ClampZ(end.z));
    const float time =
        start == end ? 1.0f : segment.Time() * Vector3::Distance(end, ball) / Vector3::Distance(end, start);
    const float angle = (IsFromLeftToRight() ? -0.25f : 0.25f) * DefaultHorizontalFOV();
    const Vector3 lookFrom = ClampLookAtX(origin + CameraCtrlUtils::RotateXz(ball - origin, angle));
    const Vector3 lookTo = ClampLookAtX(destination + CameraCtrlUtils::RotateXz(end - destination, angle));
    forceSwitchCamera = true;
    EnqueueCameraMoveAction(New<CameraMoveAction>(origin, destination, lookFrom, lookTo, time, 0.0f, normalFov));
}

void CameraCtrl::CheckBroadcastSpotSwitch(BallSegment segment) {
    // During a replay the replay's cameras follow the ball.
    if (cameraScene == CameraScene::Playback) {
        if (playbackCameraCtrl)
            playbackCameraCtrl->OnBallSegmentExecute();
        return;
    }
    const float fraction = MoveFraction();
    if (!isCameraFollowPlayer && !isCameraDefollowPlayer &&
        (broadcastSpot == BroadcastSpot::BaseLineSpot || broadcastSpot == BroadcastSpot::Special)) {
        // A set piece framing is left to play out: the main camera takes over once the current
        // move is past its end and nothing more is queued.
        if (fraction > 1 && cameraMoveActionQueue.empty())
            CheckBallPosition(segment);
        return;
    }
    if (broadcastSpot == BroadcastSpot::NearSideSpot || broadcastSpot == BroadcastSpot::FarSideSpot) {
        CheckSideSpotMove(segment, fraction);
        return;
    }
    if (broadcastSpot != BroadcastSpot::MainSpot || isInManualOperateView || isInManualDefenseOperateView ||
        isInManualDefenseOperateAdjustView)
        return;
    if (!CheckSideSpotEnter(BroadcastSpot::NearSideSpot, segment, false, fraction))
        CheckSideSpotEnter(BroadcastSpot::FarSideSpot, segment, false, fraction);
}

void CameraCtrl::CheckBallPosition(BallSegment segment) {
    // While inSaveOperation holds the save camera keeps the picture; OnShootViewEnd clears the
    // flag, and a later call can then go on to the main spot.
    if (broadcastSpot == BroadcastSpot::MainSpot || inSaveOperation)
        return;
    // A near plane changed for a save starts its return here if EndSaveOperationStay hasn't
    // already begun it.
    if (isNearClipPlaneChanged) {
        inSaveOperationStay = false;
        restoreNearClipPanelStartTime = Time::realtimeSinceStartup();
        isRestoreNearClipPanel = true;
        isNearClipPlaneChanged = false;
    }
    ChangeBroadcastSpot(CameraParameters::mainBroadcastSpot, segment);
    SetBroadcast(BroadcastSpot::MainSpot);
}

bool CameraCtrl::CheckSideSpotEnter(BroadcastSpot targetSpot, BallSegment segment, bool isSegmentStart,
                                    float fraction) {
    if (!FitEnterSideSpot(targetSpot, segment, isSegmentStart) ||
        !CameraCtrlUtils::TimeToEnterSideCamera(segment, fraction, isSegmentStart))
        return false;
    EnterSideSpot(targetSpot, segment, fraction);
    return true;
}

bool CameraCtrl::FitEnterSideSpot(BroadcastSpot targetSpot, BallSegment segment, bool isSegmentStart) {
    const bool near = targetSpot == BroadcastSpot::NearSideSpot;
    if (IsTrainingCampMatch())
        return false;
    // Only asked: making the clock here would reset the match's time scale.
    const Ref<TimeLine> clock = TimeLine::Exists() ? TimeLine::GetInstance() : nullptr;
    if (clock && clock->IsInFastForward())
        return false;
    const float last = near ? lastNearSideSpotTime : lastFarSideSpotTime;
    // Near and far side have separate cooldowns, counted in real time so that the match's time
    // scale doesn't stretch or shorten them.
    if (Time::realtimeSinceStartup() - last < CameraParameters::sideSpotCoolDown)
        return false;
    if (segment.ballActionType == SegmentType::Prepass || ActionLayerExtension::IsInterceptedPass(segment))
        return false;
    // The near side spot is refused when the opponent has the ball, and the far side spot when he
    // doesn't, so each side camera serves one team.
    if (GameHub::IsOpponent(segment.ballOwner) == near)
        return false;
    // The segment must end in the side area. Its start is tested too when the segment is just
    // beginning, but not later on.
    if (!IsInSideSpotArea(targetSpot, segment.end) || (isSegmentStart && !IsInSideSpotArea(targetSpot, segment.start)))
        return false;
    return PeekActionCheck(targetSpot, segment);
}

// Looks one action ahead, so that the cut isn't followed at once by the ball leaving. A dribble
// needs a next action with the ball that isn't a pass and ends in the area; a pass needs a
// receiver whose next catching action isn't a pass. Other segment types, or a missing hub, refuse
// the cut.
bool CameraCtrl::PeekActionCheck(BroadcastSpot targetSpot, BallSegment segment) {
    const Ref<GameHub> hub = GameHub::GetInstance();
    if (!hub)
        return false;
    if (segment.ballActionType == SegmentType::Dribble) {
        if (!GameHub::IsValidId(segment.ballOwner))
            return false;
        const Entity::Action next = hub->PeekNextAction(segment.ballOwner);
        return next.IsWithBallAction() &&
               Entity::ActionExtension::GetAthleteActionType(next) != Entity::ActionType::Pass &&
               IsInSideSpotArea(targetSpot, Entity::ActionExtension::GetLastBallPosition(next));
    }
    if (segment.ballActionType == SegmentType::Pass) {
        if (!GameHub::IsValidId(segment.nextBallOwner))
            return false;
        const Ref<PlayerActionExecutor> receiver = hub->GetPlayerActionExecutor(segment.nextBallOwner);
        Entity::Action next;
        return receiver && receiver->stateHandler && receiver->stateHandler->TryPeekNextCatchBallAction(next) &&
               Entity::ActionExtension::GetAthleteActionType(next) != Entity::ActionType::Pass;
    }
    return false;
}

void CameraCtrl::EnterSideSpot(BroadcastSpot targetSpot, BallSegment segment, float fraction) {
    // This is a cut: running moves and the queue are dropped so that nothing keeps pulling the
    // container away from the side position.
    inPositionMove = inLookAtMove = isCameraFollowPlayer = isCameraDefollowPlayer = false;
    rotationSpeed = 0;
    cameraMoveActionQueue.clear();
    SetBroadcast(targetSpot);
    // Set before the look-at is computed, because GetSideCameraLookAt reads it. On a pass the
    // camera goes straight to the receiver.
    sideSpotBallOwner = segment.ballActionType == SegmentType::Pass ? segment.nextBallOwner : segment.ballOwner;
    if (targetSpot == BroadcastSpot::NearSideSpot) {
        PlaceContainer(
            {-CameraParameters::nearSideCameraPositionX, CameraParameters::nearSideCameraPositionY, segment.end.z});
        lastNearSideSpotTime = Time::realtimeSinceStartup();
    } else {
        PlaceContainer(CameraParameters::mainBroadcastSpot);
        lastFarSideSpotTime = Time::realtimeSinceStartup();
    }
    SetLookAt(GetSideCameraLookAt(segment));
    TurnTowardsLookAt();
    startTime = Time::realtimeSinceStartup();
    // What is left of the segment, in real time: a quarter into a 2 s segment at time scale 0.5
    // leaves 1.5 match seconds, so 3 s.
    moveDuration = RealDuration((1 - fraction) * segment.Time());
}

void CameraCtrl::CheckSideSpotMove(BallSegment segment, float fraction) {
    if (FitExitSideSpot(broadcastSpot, segment) && CameraCtrlUtils::TimeToExitSideCamera(segment, fraction))
        ExitSideSpot(segment);
    else
        DoSideSpotCameraMove(segment);
}

bool CameraCtrl::FitExitSideSpot(BroadcastSpot currentSpot, BallSegment segment) {
    const int watched = segment.ballActionType == SegmentType::Pass ? segment.nextBallOwner : segment.ballOwner;
    // The watched player is chosen by the same rule as in EnterSideSpot, so a change means that
    // the ball is going to someone else.
    return !IsInSideSpotArea(currentSpot, segment.end) || watched != sideSpotBallOwner;
}

void CameraCtrl::ExitSideSpot(BallSegment segment) {
    // The queue is emptied first, so the move that ChangeBroadcastSpot adds isn't held up behind
    // older ones.
    cameraMoveActionQueue.clear();
    TryExitSideSpot();
    ChangeBroadcastSpot(CameraParameters::mainBroadcastSpot, segment);
}

void CameraCtrl::DoSideSpotCameraMove(BallSegment segment) {
    // Unscaled frame time keeps the pan at the same pace when the match is slowed down.
    SetLookAt(CameraCtrlUtils::SlerpPositions(lookAt, GetSideCameraLookAt(segment),
                                              Time::unscaledDeltaTime() * CameraParameters::sideCameraLookAtLerpSpeed));
    TurnTowardsLookAt();
    // The field of view follows the distance to the new look-at. The far camera keeps a set
    // picture width and the near one a set height, so the player's size stays steady as he moves.
    const float d = Vector3::Distance(GetCameraContainerPosition(), lookAt);
    if (broadcastSpot == BroadcastSpot::FarSideSpot)
        SetFov(CameraCtrlUtils::CalcFovByViewWidth(d, CameraParameters::closeShotCameraWidth, GetCameraAspect()));
    else
        SetFov(CameraCtrlUtils::CalcFovByViewHeight(d, CameraParameters::nearSideCameraViewHeight));
}

Vector3 CameraCtrl::GetSideCameraLookAt(BallSegment segment) {
    // The player's live position is followed; the segment's end stands in when no valid player is
    // known. The height is fixed at 1, so a jump or a high ball doesn't tilt the view.
    const Vector3 point = GameHub::IsValidId(sideSpotBallOwner) ? PlayerPosition(sideSpotBallOwner) : segment.end;
    return {point.x, 1, point.z};
}

bool CameraCtrl::IsInSideSpotArea(BroadcastSpot spot, Vector3 position) {
    if (spot == BroadcastSpot::NearSideSpot)
        return CameraCtrlUtils::IsInNearSideSpotArea(position);
    if (spot == BroadcastSpot::FarSideSpot)
        return CameraCtrlUtils::IsInFarSideSpotArea(position);
    return false;
}

}
