/*
 * Chooses and sets up the camera for each replay of a goal. StartPlaybackCamera takes the number
 * of the replay, starting at 1, and picks a camera by clip type; InitPlaybackCamera then places it
 * and records its type. As the ball travels, OnBallSegmentStart sets new start and end values and
 * a duration to suit that type, and OnBallSegmentExecute switches on movement along the segment.
 * SetPlaybackClip has to come first, because the choices read the stored clip.
 */
#include "match/cutscenes/replay/camera_playback_ctrl.h"

#include "match/animation/layer/action_layer_utils.h"
#include "match/animation/maths/action_utils.h"
#include "match/animation/maths/random.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/cutscenes/camera/camera_ctrl_utils.h"
#include "match/cutscenes/camera/camera_parameters.h"
#include "match/cutscenes/replay/camera_playback_initializer.h"
#include "match/host/hub/game_hub.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/maths/mathf.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/transform.h"

#include <algorithm>
#include <cmath>

namespace qx {

using namespace Engine;
using Kind = PlaybackCameraType;
using Init = CameraPlaybackInitializer;
using MathUtils::Random;

CameraPlaybackCtrl::CameraPlaybackCtrl(Ref<Transform> container, Ref<Camera> camera)
    : container(std::move(container)), camera(std::move(camera)) {}

void CameraPlaybackCtrl::SetPlaybackClip(const PlaybackClip& playbackClip) {
    clip = playbackClip;
}

// Only the switches are cleared. Start and end values, speeds and the duration stay, so a move can
// be taken up again by setting its switch.
void CameraPlaybackCtrl::Reset() {
    lerpByBallSegment = lerpPosition = lerpLookAt = lerpFov = false;
}

// A range test that relies on the order of the enumerators: a new clip type placed between these
// two is checked for a ball handler as well.
bool CameraPlaybackCtrl::NeedsBallOwnerCheck(PlaybackClipType clipType) {
    return clipType >= PlaybackClipType::Goal_CenterDirectFreeKick && clipType <= PlaybackClipType::Goal_GoalKick;
}

// Undoes the far-out near plane that one of the centre free kick cameras sets, so that it doesn't
// carry over into the next replay.
void CameraPlaybackCtrl::RestoreNearClipPanel() {
    const Ref<CameraCtrl> match = CameraCtrl::GetInstance();
    if (camera && match && std::isfinite(match->DefaultNearClipPanel()))
        camera->nearClipPlane = match->DefaultNearClipPanel();
}

// Real time, unaffected by slow motion; SetMoveTime converts its durations to match.
float CameraPlaybackCtrl::Now() const {
    return Time::realtimeSinceStartup();
}

// Leaves the rotation alone when the point is within 0.0001 units of the container, where there is
// no usable direction. A NaN distance fails the test too.
void CameraPlaybackCtrl::TurnTo(Vector3 point) {
    if (container && (point - container->position()).sqrMagnitude() > 1e-8f)
        container->LookAt(point);
}

// Starts with Reset, so a caller that wants a move has to set it up after this call. The position
// is applied before the turn, because the direction is measured from it.
void CameraPlaybackCtrl::InitPlaybackCamera(Kind type, Vector3 position, Vector3 look, float fov) {
    Reset();
    cameraType = type;
    startPosition = position;
    startLookAt = look;
    startFov = fov;
    if (container)
        container->position(position);
    lookAt = look;
    TurnTo(lookAt);
    // A non-finite field of view from degenerate geometry leaves the camera's own.
    if (camera && std::isfinite(fov))
        camera->fieldOfView = fov;
    // Remembered across the replays of one clip, so that SetPlayBackNormalCamera can avoid showing
    // the same kind twice.
    usedCameraTypes.insert(type);
}

// The initializer works out the type, pose and field of view from the clip and the number of the
// replay.
void CameraPlaybackCtrl::InitPlaybackCamera(const CameraInitializer& initializer, int playbackTimes) {
    const PlaybackCameraStart start = initializer(clip, playbackTimes);
    InitPlaybackCamera(start.cameraType, start.position, start.lookAt, start.fov);
}

void CameraPlaybackCtrl::SetLerpPosition(Vector3 start, Vector3 end, float lerpSpeed) {
    lerpPosition = true;
    positionLerpSpeed = lerpSpeed;
    startPosition = start;
    endPosition = end;
}

void CameraPlaybackCtrl::SetLerpLookAt(Vector3 start, Vector3 end, float lerpSpeed) {
    lerpLookAt = true;
    startLookAt = start;
    lookAtLerpSpeed = lerpSpeed;
    endLookAt = end;
}

void CameraPlaybackCtrl::SetLerpFov(float fromFov, float toFov) {
    lerpFov = true;
    startFov = fromFov;
    endFov = toFov;
}

// Turns a duration in game seconds into real ones: 2 s at a time scale of 0.5 become 4 s. With
// time stopped the duration is taken as it is, which avoids a division by zero. The scale is read
// once, so a later change doesn't affect a move under way.
void CameraPlaybackCtrl::SetMoveTime(float duration) {
    startTime = Now();
    const float scale = Time::timeScale();
    moveDuration = scale > 0 ? duration / scale : duration;
}

void CameraPlaybackCtrl::StartPlaybackCamera(int n) {
    Reset();
    RestoreNearClipPanel();
    // The first replay starts a new clip, so the types used for the previous one no longer count.
    if (n == 1)
        usedCameraTypes.clear();
    // A set piece without a valid ball handler keeps the camera as it stands; only the switches
    // and the near plane have been reset by now.
    if (NeedsBallOwnerCheck(clip.ClipType) && !GameHub::IsValidId(clip.BallResetHandler()))
        return;
    switch (clip.ClipType) {
    case PlaybackClipType::Goal_CenterDirectFreeKick:
        SetPlayBackCenterDirectFreeKickCamera(n);
        break;
    case PlaybackClipType::Goal_WingDirectFreeKick:
        SetPlayBackWingDirectFreeKickCamera();
        break;
    case PlaybackClipType::Goal_IndierecFreeKick:
        SetPlaybackIndirectFreeKickCamera();
        break;
    case PlaybackClipType::Goal_Penalty:
        SetPlayBackPenaltyKickCamera(n);
        break;
    case PlaybackClipType::Goal_PenaltyShootOut:
        SetPlayBackPenaltyShootOutKickCamera();
        break;
    case PlaybackClipType::Goal_CornerKick:
        SetPlayBackCornerKickCamera(n);
        break;
    case PlaybackClipType::Goal_GoalKick:
        SetPlayBackGoalKickCamera(n);
        break;
    default:
        SetPlayBackNormalCamera(n);
        break;
    }
}

// Draws a camera for open play: one group for the first replay, one for the second and one for all
// others. Later replays also depend on whether the shot was taken first time.
void CameraPlaybackCtrl::SetPlayBackNormalCamera(int n) {
    const float r = clip.BallResetPosition().z;
    const float s = clip.ShootEndPosition().z;
    CameraInitializer chosen;
    if (n == 1) {
        // The product is not negative when the ball started in the half where the shot ended. From
        // r -40 with s 50 only the hothead camera is possible; from r -20 the ropeway is possible
        // too, as -20 is above -33.
        if (r * s >= 0 && Random::TossCoin(50))
            chosen = Random::TossCoin(50) ? Init::Normal_22Yard_Camera_Init : Init::Normal_High_Behind_Goal_Camera_Init;
        else if (Random::TossCoin(50) && r * Init::Sign(s) > -33)
            chosen = Init::Normal_Ropeway_Camera_Init;
        else
            chosen = Init::Normal_Hothead_Camera_Init;
    } else if (n == 2) {
        // The hothead camera is offered here only if the first replay didn't use it.
        if (clip.IsNonstopShoot())
            chosen = HasUsed(Kind::HotheadCamera) || !Random::TossCoin(66) ? Init::Normal_Corner_Camera_Init
                                                                           : Init::Normal_Hothead_Camera_Init;
        else
            chosen = Random::TossCoin(50) ? Init::Normal_Main_Spot_Close_Up_Camera_Init : Init::Normal_Mini_Camera_Init;
    } else if (clip.IsNonstopShoot()) {
        // The same rule for the ropeway camera, which the first replay may have shown.
        chosen = HasUsed(Kind::RopewayCamera) || !Random::TossCoin(66) ? Init::Normal_22Yard_Close_Up_Camera_Init
                                                                       : Init::Normal_Ropeway_Camera_Init;
    } else {
        chosen =
            Random::TossCoin(50) ? Init::Normal_Low_Behind_Goal_Camera_Init : Init::Normal_Halfway_Close_Up_Camera_Init;
    }
    InitPlaybackCamera(chosen, n);
}

void CameraPlaybackCtrl::SetPlayBackCenterDirectFreeKickCamera(int n) {
    if (n == 1) {
        if (Random::TossCoin(50)) {
            InitPlaybackCamera(Init::Center_Direct_Free_Kick_Ropway_Camera_Init, n);
        } else {
            InitPlaybackCamera(Init::Center_Direct_Free_Kick_High_Behind_Goal_Camera_Init, n);
            // Cuts away whatever is closer than 18 units to the camera. It has to be undone, which
            // StartPlaybackCamera does through RestoreNearClipPanel.
            if (camera)
                camera->nearClipPlane = 18;
        }
    } else if (n == 2) {
        InitPlaybackCamera(Random::TossCoin(50) ? Init::Center_Direct_Free_Kick_Hothead_Camera_Init
                                                : Init::Center_Direct_Free_Kick_Mini_Camera_Init,
                           n);
    } else if (Random::TossCoin(50)) {
        InitPlaybackCamera(Init::Center_Direct_Free_Kick_Halfway_Close_Up_Camera_Init, n);
    } else {
        InitPlaybackCamera(Init::Center_Direct_Free_Kick_Low_Behind_Goal_Camera_Init, n);
        // Has to follow the initializer, which sets startLookAt and clears the switches. The aim
        // moves to the ground below the ball's starting point.
        SetLerpLookAt(startLookAt, ActionLayerExtension::GetProjectOnGround(clip.BallResetPosition()), 35);
        // Timed to finish as the shot is taken: a clip from 10 s with a shot at 13 s gives 3 s.
        SetMoveTime(clip.ShootStartTime() - clip.StartTime);
    }
}

void CameraPlaybackCtrl::SetPlayBackWingDirectFreeKickCamera() {
    const Vector3 reset = clip.BallResetPosition();
    const Vector3 spot = clip.PenaltyKickPosition();
    // The camera stands on the far side from the ball: reset.x 20 puts it at x -60. The weights
    // 0.7, 0.1 and 0.2 add up to 1, so the aim stays between the penalty spot, the ball and the
    // goal.
    InitPlaybackCamera(Kind::Special, {-60 * Init::Sign(reset.x), 10, 45 * Init::Sign(spot.z)},
                       0.7f * spot + 0.1f * reset + 0.2f * clip.TargetGate(), 14);
    SetMoveTime(5);
}

void CameraPlaybackCtrl::SetPlaybackIndirectFreeKickCamera() {
    using P = CameraParameters;
    const Vector3 b = clip.BallResetPosition();
    // Keeps a fixed distance from the ball in x and follows it in z, both within limits, at the
    // height of the main broadcast camera.
    const Vector3 p(std::max(P::minXValue, b.x - P::standardXDistance), P::mainBroadcastSpot.y,
                    std::clamp(b.z, -P::maxZOffset, P::maxZOffset));
    // Turns the view by a quarter of the field of view, to the side given by the half where the
    // shot starts, so the ball isn't centred. The aim's x is limited after the turn, since the
    // turn can carry it out of range.
    const float turn = clip.ShootStartPosition().z < 0 ? -P::defaultFieldOfView / 4 : P::defaultFieldOfView / 4;
    Vector3 look = p + CameraCtrlUtils::RotateXz(b - p, turn);
    look.x = std::clamp(look.x, P::lookAtMinXValue, P::lookAtMaxXValue);
    InitPlaybackCamera(Kind::MainCamera, p, look, P::defaultFieldOfView);
    SetMoveTime(1);
}

void CameraPlaybackCtrl::SetPlayBackPenaltyKickCamera(int n) {
    const int k = Random::RandomInt(3);
    if (k < 2) {
        InitPlaybackCamera(Init::Penalty_Kick_Ropway_Camera_Init, n);
        // Rises by 1 and moves 4 towards the goal until the shot: with the goal at positive z, (0,
        // 3, 30) goes to (0, 4, 34).
        SetLerpPosition(startPosition, startPosition + Vector3(0, 1, 4 * Init::Sign(clip.TargetGate().z)), 25);
        SetMoveTime(clip.ShootStartTime() - clip.StartTime);
    } else {
        InitPlaybackCamera(Init::Penalty_Kick_Hothead_Camera_Init, n);
        // Sinks straight down to height 1, and the move lasts until one second after the shot
        // ends.
        SetLerpPosition(startPosition, {startPosition.x, 1, startPosition.z}, 25);
        SetMoveTime(clip.ShootEndTime() - clip.StartTime + 1);
    }
}

void CameraPlaybackCtrl::SetPlayBackPenaltyShootOutKickCamera() {
    const float x = Random::TossCoin(50) ? 30.0f : -30.0f;
    const Vector3 gate = clip.TargetGate();
    // Aims halfway between goal and ball: z 52 and z 41 give 46.5. The side of the pitch is drawn
    // at random above.
    InitPlaybackCamera(Kind::Special, {x, 10, 10 * Init::Sign(gate.z)}, 0.5f * gate + 0.5f * clip.BallResetPosition(),
                       12);
    SetMoveTime(5);
}

void CameraPlaybackCtrl::SetPlayBackCornerKickCamera(int n) {
    // The order is drawn on the first replay and kept for the others. The list is also built if it
    // is missing or empty, so the remainder below never divides by zero.
    if (n == 1 || !cameraInitializerCandidates || cameraInitializerCandidates.Count() == 0) {
        const CameraInitializer first = Init::Corner_Kick_Init1;
        const CameraInitializer second = Init::Corner_Kick_Init2;
        cameraInitializerCandidates =
            Random::RandomBool() ? List<CameraInitializer>{second, first} : List<CameraInitializer>{first, second};
    }
    const int count = cameraInitializerCandidates.Count();
    // Takes turns through the list: if the second camera was drawn first, replays 1, 2 and 3 show
    // second, first, second. A number below 1 counts as the first replay.
    InitPlaybackCamera(cameraInitializerCandidates[std::max(n - 1, 0) % count], n);
    SetMoveTime(5);
}

void CameraPlaybackCtrl::SetPlayBackGoalKickCamera(int n) {
    InitPlaybackCamera(
        Random::TossCoin(25) ? Init::Goal_Kick_High_Behind_Goal_Camera_Init : Init::Goal_Kick_Main_Spot_Camera_Init, n);
}

// Plans the camera's move for one stretch of the ball's path. Reset drops the previous move, and
// the camera type decides what replaces it. Look-at moves start from the current lookAt, so the
// aim doesn't jump between segments.
void CameraPlaybackCtrl::OnBallSegmentStart(const BallSegment& ballSegment) {
    Reset();
    segment = ballSegment;
    const float time = ballSegment.Time();
    const bool ordinary = clip.ClipType == PlaybackClipType::Goal_Ordinary;
    const bool penalty =
        clip.ClipType == PlaybackClipType::Goal_Penalty || clip.ClipType == PlaybackClipType::Goal_PenaltyShootOut;
    const float shotSign = Init::Sign(clip.ShootEndPosition().z);
    const Vector3 here = container ? container->position() : Vector3();
    const Vector3 end = ballSegment.end;
    switch (cameraType) {
    case Kind::MainCamera:
        SetLerpLookAt(lookAt, end, 35);
        // The aim arrives before the ball does: a segment of 1.2 s gives 0.6 s here and 0.4 s for
        // the special camera.
        SetMoveTime(time * 0.5f);
        break;
    case Kind::Special:
        SetLerpLookAt(lookAt, end, 35);
        SetMoveTime(time / 3);
        break;
    case Kind::HotheadCamera:
        if (ordinary) {
            // Only the end points are stored; OnBallSegmentExecute sets the switch for this
            // movement. For the shot itself the camera stays in place and goes to height 2.
            startPosition = here;
            endPosition = IsShotSegment() ? Vector3(here.x, 2, here.z)
                                          : CameraCtrlUtils::MapBallPosititionToHotheadCameraPosition(end, shotSign);
            SetMoveTime(time);
        } else if (penalty) {
            // Reset has just cleared this switch. Setting it again lets the descent begun in
            // SetPlayBackPenaltyKickCamera go on, with its own end point and duration.
            lerpPosition = true;
        } else {
            SetMoveTime(time);
        }
        break;
    case Kind::RopewayCamera:
        if (ordinary) {
            startPosition = here;
            endPosition = CameraCtrlUtils::MapBallPosititionToRopewayCameraPosition(end, shotSign);
            SetMoveTime(time);
        } else if (penalty) {
            startPosition = here;
            // Keeps its height while moving over the penalty spot, and takes half as long again as
            // the segment, so it is still on its way when the ball arrives.
            endPosition = {clip.PenaltyKickPosition().x, here.y, clip.PenaltyKickPosition().z};
            SetMoveTime(time * 1.5f);
        } else {
            SetMoveTime(time);
        }
        break;
    case Kind::TwentyTwoYardCamera:
        // Aims in z midway between the ball's end and the camera, with limits: an end at (5, 1,
        // 50) and a camera at z 20 give (0, 1, 35).
        SetLerpLookAt(lookAt, {std::clamp(end.x, -20.0f, 0.0f), end.y, std::clamp((end.z + here.z) / 2, -38.5f, 38.5f)},
                      25);
        SetMoveTime(time);
        break;
    case Kind::LowBehindGoalCamera:
        // No new move is set for the shot, so the aim is not led after the ball by lerpLookAt.
        if (!IsShotSegment()) {
            SetLerpLookAt(lookAt, end, 35);
            SetMoveTime(time);
        }
        break;
    case Kind::HighBehindGoalCamera:
        if (ordinary) {
            // Aims halfway between the ball's end and the penalty spot, so the goal area stays in
            // view wherever the pass goes.
            SetLerpLookAt(lookAt, 0.5f * end + 0.5f * clip.PenaltyKickPosition(), 35);
            SetMoveTime(time);
        }
        break;
    case Kind::HalfwayCloseUpCamera:
        if (ordinary && !IsShotSegment()) {
            SetLerpLookAt(lookAt, end, 35);
            SetMoveTime(time);
        }
        break;
    case Kind::TwentyTwoYardCloseUpCamera:
        // Looks 5 units past the ball towards the goal being shot at, up to 49.5: an end at z 47
        // would give 52 and is held at 49.5.
        SetLerpLookAt(lookAt, {end.x, end.y, std::clamp(end.z + 5 * shotSign, -49.5f, 49.5f)}, 35);
        SetMoveTime(time);
        break;
    case Kind::CornerCamera:
        SetLerpLookAt(lookAt, end, 35);
        SetMoveTime(time);
        break;
    // MiniCamera and MainSpotCloseUpCamera come here: they need only the duration.
    default:
        SetMoveTime(time);
        break;
    }
}

// Has to follow OnBallSegmentStart, whose Reset clears this switch. The types not listed get their
// motion from the look-at move set there.
void CameraPlaybackCtrl::OnBallSegmentExecute() {
    switch (cameraType) {
    case Kind::HotheadCamera:
    case Kind::RopewayCamera:
    case Kind::MiniCamera:
    case Kind::LowBehindGoalCamera:
    case Kind::HighBehindGoalCamera:
    case Kind::HalfwayCloseUpCamera:
    case Kind::MainSpotCloseUpCamera:
        lerpByBallSegment = true;
        break;
    default:
        break;
    }
}

}
