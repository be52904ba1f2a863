#include "match/animation/layer/action_layer_utils.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/cutscenes/camera/camera_ctrl_utils.h"
#include "match/cutscenes/camera/camera_parameters.h"
#include "match/host/hub/game_hub.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/maths/mathf.h"

namespace qx {

using namespace Engine;

namespace {

constexpr float degreesToRadians = 0.01745329f;
// The shot camera's least distance behind the shooter, along the ground, in metres.
constexpr float nearestBehind = 1;

}

void CameraCtrl::OnShootViewStart(Vector3 ballPositionOnShoot, Vector3 playerPositionOnShoot,
                                  const MoveEndCallback& callback) {
    const Vector3 ball = ballPositionOnShoot;
    const Vector3 shooter = playerPositionOnShoot;
    inShootView = true;
    shootStartCameraMoveEndCallback = callback;
    cameraMoveActionQueue.clear();
    SetIsCameraFollowPlayer(true);
    isInManualOperateView = false;
    broadcastSpot = BroadcastSpot::Special;

    const Ref<GameHub> hub = GameHub::GetInstance();
    const Vector3 goal = hub && hub->IsFromLeftToRight() ? CameraParameters::gate1 : CameraParameters::gate2;
    shootTargetGate = goal;
    const bool high = shooter.y >= 1.5f;
    const float baseAngle = high ? 155.0f : Mathf::Abs(ball.z) < 32 ? 158.0f : 160.0f;
    float d = CameraCtrlUtils::Vector3DistanceOnXz(ball, goal);
    if (static_cast<double>(d) < 0.01)
        d = 0.01f;
    const float share = high ? 0.16666666f : 0.19696969f;
    const float rise = Mathf::Atan((CameraParameters::beamHeight - shooter.y) / d);
    const float v = normalFov * degreesToRadians;
    // The angle grows with the distance to the goal. From about 47.6 m out (at 27 degrees) the framing would find no
    // room behind the shooter and put the camera in front of him, under the pitch: the angle stops there.
    const float alpha = Mathf::Min((baseAngle + 0.3f * d) * degreesToRadians, Mathf::PI + rise - 2 * share * v);
    const Vector3 crossbar(0, CameraParameters::beamHeight, goal.z);
    const float toCrossbar = (shooter - crossbar).magnitude();
    const float beta = Mathf::PI - alpha + rise;
    const float tilt = alpha - Mathf::PI / 2;
    // Near that angle the camera closes in on the shooter, and at it would stand in him with nothing to look along.
    // It keeps a metre behind him instead.
    const float l1 = Mathf::Max(nearestBehind, toCrossbar * Mathf::Sin(tilt) * Mathf::Sin(beta - 2 * share * v) /
                                                   Mathf::Sin(2 * share * v));
    const Vector3 ground = ActionLayerExtension::GetProjectOnGround(shooter);
    const Vector3 away = (ground - ActionLayerExtension::GetProjectOnGround(goal)).normalized();
    Vector3 position = ground + away * l1;
    position.y = shooter.y + l1 / Mathf::Tan(tilt);
    const float l2 = l1 * Mathf::Sin(share * v) / Mathf::Sin(beta - share * v) / Mathf::Sin(tilt);
    const Vector3 target = shooter + (crossbar - shooter).normalized() * l2;

    const Vector3 container = GetCameraContainerPosition();
    originPos = container;
    controlPos = destPos = position;
    originLookAtPos = lookAt;
    destLookAtPos = target;
    startTime = Time::realtimeSinceStartup();
    moveDuration = Mathf::Clamp(Vector3::Distance(container, position) / 12, 0.5f, 1);
    destFov = normalFov;
}

void CameraCtrl::OnShootViewEnd() {
    if (inSaveOperation) {
        inSaveOperation = false;
        return;
    }
    if (!inShootView)
        return;
    isCameraFollowPlayer = false;
    const Vector3 container = GetCameraContainerPosition();
    const Vector3 ground = ActionLayerExtension::GetProjectOnGround(container);
    Vector3 behind = ground + (ground - ActionLayerExtension::GetProjectOnGround(shootTargetGate)).normalized() *
                                  CameraParameters::cameraDefollowDistanceBehind;
    behind.y = CameraParameters::cameraDefollowHeightBehind;
    originPos = container;
    destPos = behind;
    originLookAtPos = lookAt;
    destLookAtPos = shootTargetGate;
    startTime = Time::realtimeSinceStartup();
    moveDuration = CameraParameters::cameraDefollowMoveDuration;
    inShootView = false;
    isCameraDefollowPlayer = true;
}

}
