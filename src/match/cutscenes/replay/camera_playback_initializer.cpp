/*
 * Computes where a replay camera starts, from the points of a clip and fixed spots around the
 * pitch. Most presets first build a Points, which also asks the hub for the ball handler's current
 * position, and then use the sign of a coordinate to pick the end or side of the pitch. Some fit
 * the field of view to the resulting distance, others return a fixed one. Nothing here moves a
 * camera or keeps state: the kind in the result later decides how CameraPlaybackCtrl follows the
 * ball.
 */
#include "match/cutscenes/replay/camera_playback_initializer.h"

#include "match/animation/layer/action_layer_utils.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/cutscenes/camera/camera_ctrl_utils.h"
#include "match/cutscenes/camera/camera_parameters.h"
#include "match/host/hub/game_hub.h"

#include <algorithm>

namespace qx {

using namespace Engine;
using Kind = PlaybackCameraType;
using Init = CameraPlaybackInitializer;
using Utils = CameraCtrlUtils;

namespace {

/// The values that the presets read from a clip.
struct Points {
    // H keeps its default value when there is no hub or the handler's id is not valid, so a preset
    // that reads H has to work with that default too.
    explicit Points(const PlaybackClip& clip)
        : R(clip.BallResetPosition()), G(ActionLayerExtension::GetProjectOnGround(R)), T(clip.TargetGate()),
          P(clip.PenaltyKickPosition()), S0(clip.ShootStartPosition()), S1(clip.ShootEndPosition()) {
        const Ref<GameHub> hub = GameHub::GetInstance();
        const int handler = clip.BallResetHandler();
        if (hub && GameHub::IsValidId(handler))
            H = hub->GetPlayerPosition(handler);
    }
    // Initialization follows this declaration order, and G is computed from R, so R has to stay
    // ahead of G.
    Vector3 R, G, T, P, S0, S1, H;
};

/// Where the ground line through `a` and `b` crosses the halfway line; `a`'s x when the line runs along it.
float CrossHalfway(Vector3 a, Vector3 b) {
    // Solves the line for z = 0 and ignores height. With a = (10, 0, 40) and b = (4, 0, 52), dz is
    // 12 and the result is (10 * 52 - 40 * 4) / 12 = 30. A small dz can put the crossing far
    // outside the pitch, so the callers clamp it.
    const float dz = b.z - a.z;
    if (std::abs(dz) < 1e-6f)
        return a.x;
    return (a.x * b.z - a.z * b.x) / dz;
}

}

float Init::Aspect() {
    const Ref<CameraCtrl> camera = CameraCtrl::GetInstance();
    return camera ? camera->GetCameraAspect() : 16.0f / 9;
}

PlaybackCameraStart Init::Normal_22Yard_Camera_Init(const PlaybackClip& clip, int) {
    const Points v(clip);
    const Vector3 at(-61, 18, 38.5f * Sign(v.S1.z));
    // The look-at z is halfway between the ball and the camera: a ball at z = 30 with the camera
    // at 38.5 gives 34.25. The clamp matters once the ball is nearer the goal line than the
    // camera, as z = 50 would give 44.25.
    return {Kind::TwentyTwoYardCamera,
            at,
            {std::clamp(v.R.x, -20.0f, 0.0f), 0, std::clamp((v.R.z + at.z) / 2, -38.5f, 38.5f)},
            20};
}

PlaybackCameraStart Init::Normal_High_Behind_Goal_Camera_Init(const PlaybackClip& clip, int) {
    const Points v(clip);
    return {Kind::HighBehindGoalCamera, {0, 11, 65 * Sign(v.T.z)}, 0.5f * v.R + 0.5f * v.P, 27};
}

PlaybackCameraStart Init::Normal_Ropeway_Camera_Init(const PlaybackClip& clip, int) {
    const Points v(clip);
    const Vector3 at = Utils::MapBallPosititionToRopewayCameraPosition(v.R, Sign(v.S1.z));
    // The ropeway move for ordinary goals uses the same 0.8 and 0.2 weights and the same field of
    // view helper. Change both together, or the view drifts as soon as the move begins.
    const Vector3 look = 0.8f * v.R + 0.2f * v.T;
    return {Kind::RopewayCamera, at, look, Utils::CalcFovForRopewayCamera(at, look, Aspect())};
}

PlaybackCameraStart Init::Normal_Hothead_Camera_Init(const PlaybackClip& clip, int) {
    const Points v(clip);
    const Vector3 at = Utils::MapBallPosititionToHotheadCameraPosition(v.R, Sign(v.S1.z));
    // This point is 30% of the way from the camera to the ball, so the camera faces the ball. The
    // hothead move starts from the same weight of 0.3.
    return {Kind::HotheadCamera, at, 0.3f * v.R + 0.7f * at, 40};
}

PlaybackCameraStart Init::Normal_Corner_Camera_Init(const PlaybackClip& clip, int) {
    const Points v(clip);
    // The minus sign puts the camera across the pitch from the ball in x.
    return {Kind::CornerCamera, {-40 * Sign(v.R.x), 5, 57 * Sign(v.S1.z)}, v.R, 12};
}

PlaybackCameraStart Init::Normal_Main_Spot_Close_Up_Camera_Init(const PlaybackClip& clip, int) {
    return {Kind::MainSpotCloseUpCamera, CameraParameters::mainBroadcastSpot, clip.BallResetPosition(),
            CameraParameters::CloseUpCameraDefaultFov};
}

PlaybackCameraStart Init::Normal_Mini_Camera_Init(const PlaybackClip& clip, int) {
    const Points v(clip);
    return {Kind::MiniCamera, {-0.5f * Sign(v.S1.x), 1.55f, 57.4f * Sign(v.T.z)}, 0.5f * (v.G + v.T), 50};
}

PlaybackCameraStart Init::Normal_22Yard_Close_Up_Camera_Init(const PlaybackClip& clip, int) {
    const Points v(clip);
    const float sign = Sign(v.S1.z);
    // Aims 5 beyond the ball towards the shot's end, but not past 49.5: a ball at z = 47 would
    // give 52 and is held at 49.5.
    return {Kind::TwentyTwoYardCloseUpCamera,
            {-61, 18, 38.5f * sign},
            {v.R.x, v.R.y, std::clamp(v.R.z + 5 * sign, -49.5f, 49.5f)},
            12};
}

PlaybackCameraStart Init::Normal_Low_Behind_Goal_Camera_Init(const PlaybackClip& clip, int) {
    const Points v(clip);
    return {Kind::LowBehindGoalCamera, {-9, 1, 59 * Sign(v.R.z)}, v.R, 6};
}

PlaybackCameraStart Init::Normal_Halfway_Close_Up_Camera_Init(const PlaybackClip& clip, int) {
    const Points v(clip);
    // Stands where the shot's line, extended backwards, meets the halfway line. Camera and look-at
    // point share height 1, which keeps the view level.
    return {
        Kind::HalfwayCloseUpCamera, {std::clamp(CrossHalfway(v.S0, v.S1), -20.0f, 20.0f), 1, 0}, {v.H.x, 1, v.H.z}, 6};
}

PlaybackCameraStart Init::Penalty_Kick_Ropway_Camera_Init(const PlaybackClip& clip, int) {
    const Points v(clip);
    const Vector3 at(0, 8, 34 * Sign(v.T.z));
    return {Kind::RopewayCamera, at, v.G, Utils::CalcFovByViewWidth(Vector3::Distance(at, v.G), 32, Aspect())};
}

PlaybackCameraStart Init::Penalty_Kick_Hothead_Camera_Init(const PlaybackClip& clip, int) {
    const Points v(clip);
    const float z = 59 * Sign(v.S1.z);
    // The share of the way from the ball to the camera at which the gate stands. With G.z = 39,
    // T.z = 50 and z = 59 it is 11 / 20 = 0.55, so y is 1 + 2.44 / 0.55, about 5.44. The sight
    // line from a ball at height 0 then passes the gate at 0.55 * 5.44, about 2.99, above the bar
    // at 2.44.
    const float over = std::abs((v.T.z - v.G.z) / (z - v.G.z));
    // A ball on the camera's own line would put it at no height at all; it then stands at the bar's height.
    const float y = over > 1e-6f ? 1 + 2.44f / over : 1 + 2.44f;
    return {Kind::HotheadCamera, {-0.5f * Sign(v.S1.x), y, z}, v.G, 50};
}

PlaybackCameraStart Init::Penalty_Kick_Halfway_Close_Up_Camera_Init(const PlaybackClip& clip, int) {
    const Points v(clip);
    const Vector3 m = 0.8f * v.G + 0.2f * v.T;
    return {Kind::HalfwayCloseUpCamera, {10 * Sign(v.H.x), 1, 0}, {m.x, 1, m.z}, 4};
}

PlaybackCameraStart Init::Center_Direct_Free_Kick_Ropway_Camera_Init(const PlaybackClip& clip, int) {
    const Points v(clip);
    // Mirrors the gate through the ball, so the camera stands behind the ball in line with the
    // gate. G = (4, 0, 30) and T = (0, 0, 50) give e = (8, 0, 10).
    const Vector3 e = 2 * v.G - v.T;
    const Vector3 at(e.x, 6, e.z);
    const Vector3 look = 0.5f * (v.G + v.T);
    return {Kind::RopewayCamera, at, look,
            Utils::CalcFovByViewHeight(Vector3::Distance(at, look), std::max(6.0f, Vector3::Distance(look, v.G)))};
}

PlaybackCameraStart Init::Center_Direct_Free_Kick_High_Behind_Goal_Camera_Init(const PlaybackClip& clip, int) {
    const Points v(clip);
    const float sign = Sign(v.T.z);
    return {Kind::HighBehindGoalCamera, {0, 12, 75 * sign}, {0.2f * v.G.x, 0, 41 * sign}, 27};
}

PlaybackCameraStart Init::Center_Direct_Free_Kick_Hothead_Camera_Init(const PlaybackClip& clip, int) {
    const Points v(clip);
    const Ref<GameHub> hub = GameHub::GetInstance();
    const Vector3 keeper =
        hub ? hub->GetPlayerPosition(GameHub::GetOpponentGoalKeeper(clip.BallResetHandler())) : Vector3();
    // Continues the line from the ball through the goalkeeper for another 5, so both are in front
    // of the camera. A ball at z = 30 and a goalkeeper at z = 50 on the same x put it at z = 55.
    const Vector3 e = keeper + 5 * (keeper - v.G).normalized();
    const Vector3 at(e.x, 4, e.z);
    const Vector3 look = 0.5f * (v.G + keeper);
    return {Kind::HotheadCamera, at, look, Utils::CalcFovByNearSpot(at, look, keeper)};
}

PlaybackCameraStart Init::Center_Direct_Free_Kick_Mini_Camera_Init(const PlaybackClip& clip, int) {
    const Points v(clip);
    return {Kind::MiniCamera, {0, 1.55f, 57.4f * Sign(v.T.z)}, 0.5f * (v.G + v.T), 50};
}

PlaybackCameraStart Init::Center_Direct_Free_Kick_Halfway_Close_Up_Camera_Init(const PlaybackClip& clip, int) {
    const Points v(clip);
    const Vector3 m = 0.8f * v.G + 0.2f * v.H;
    // Stands on the line from the gate through m, so that m and the gate line up in the view
    // unless the clamp moves the camera sideways.
    const Vector3 at(std::clamp(CrossHalfway(m, v.T), -37.0f, 37.0f), 0.6f, 0);
    const Vector3 look(m.x, 0.6f, m.z);
    // The width is centred on m, so doubling the distance to H keeps H in view with 0.5 to spare.
    // With H 5 from the ball, m is 4 from H and the width is 9.
    return {Kind::HalfwayCloseUpCamera, at, look,
            Utils::CalcFovByViewWidth(Vector3::Distance(at, look), 2 * (Vector3::Distance(m, v.H) + 0.5f), Aspect())};
}

PlaybackCameraStart Init::Center_Direct_Free_Kick_Low_Behind_Goal_Camera_Init(const PlaybackClip& clip, int) {
    const Points v(clip);
    const Vector3 at(-9, 1, 59 * Sign(v.G.z));
    const Vector3 look = 0.5f * (v.G + v.H);
    return {Kind::LowBehindGoalCamera, at, look,
            Utils::CalcFovByViewWidth(Vector3::Distance(at, look), Vector3::Distance(look, v.H) + 1, Aspect())};
}

PlaybackCameraStart Init::Corner_Kick_Init1(const PlaybackClip& clip, int) {
    const Points v(clip);
    // The three weights add up to 1, so the look-at point stays among P, R and T. Special has no
    // case in LerpByBallSegment, so this camera does not follow the ball.
    return {Kind::Special, {-50 * Sign(v.R.x), 10, 45 * Sign(v.P.z)}, 0.7f * v.P + 0.1f * v.R + 0.2f * v.T, 14};
}

PlaybackCameraStart Init::Corner_Kick_Init2(const PlaybackClip& clip, int) {
    const Points v(clip);
    return {Kind::Special, {-50 * Sign(v.R.x), 10, 20 * Sign(v.P.z)}, 0.7f * v.P + 0.1f * v.R + 0.2f * v.T, 14};
}

PlaybackCameraStart Init::Goal_Kick_High_Behind_Goal_Camera_Init(const PlaybackClip& clip, int) {
    // The minus sign picks the end opposite the target gate. The look-at point lies below the
    // ground to tilt the view: from z = -67 the line drops from 15 to -15 and meets height 0 at z
    // = -33.5.
    return {Kind::HighBehindGoalCamera,
            {0, 15, -67 * Sign(clip.TargetGate().z)},
            {0, -15, 0},
            CameraParameters::baseFieldOfView};
}

PlaybackCameraStart Init::Goal_Kick_Main_Spot_Camera_Init(const PlaybackClip& clip, int) {
    return {Kind::MainCamera, CameraParameters::mainBroadcastSpot, clip.BallResetPosition(),
            CameraParameters::defaultFieldOfView};
}

}
