/*
 * Supplies the view-size conversions and the replay camera placements. Sizes become angles through
 * the half-angle tangent, and CalcFovForRopewayCamera goes through CalcFovByViewWidth, so it
 * shares the same limits; CalcFovByNearSpot applies none.
 */
#include "match/cutscenes/camera/camera_ctrl_utils.h"

#include "platform/engine/maths/mathf.h"

#include <algorithm>
#include <cmath>

namespace qx {

using Engine::Vector3;

namespace {

constexpr float RadToDeg = 57.29578f;
constexpr float DegToRad = 0.017453292f;
constexpr float MinFov = 2;
constexpr float MaxFov = 60;

}

Vector3 CameraCtrlUtils::RotateXz(Vector3 v, float degrees) {
    const float a = degrees * DegToRad;
    return {v.x * std::cos(a) - v.z * std::sin(a), v.y, v.z * std::cos(a) + v.x * std::sin(a)};
}

float CameraCtrlUtils::CalcFovByViewWidth(float lookAtDistance, float viewWidth, float cameraAspect) {
    // 32 m wide at 50 m with an aspect of 1.6 gives 2 * atan(0.2), about 22.6 degrees.
    const float fov = 2 * std::atan(viewWidth / (2 * lookAtDistance * cameraAspect)) * RadToDeg;
    // Zero width at zero distance is 0 / 0, and a clamp would let that through, hence the separate
    // test.
    return std::isnan(fov) ? MinFov : std::clamp(fov, MinFov, MaxFov);
}

float CameraCtrlUtils::CalcFovByViewHeight(float lookAtDistance, float viewHeight) {
    const float fov = 2 * std::atan(viewHeight / (2 * lookAtDistance)) * RadToDeg;
    return std::isnan(fov) ? MinFov : std::clamp(fov, MinFov, MaxFov);
}

float CameraCtrlUtils::CalcFovByNearSpot(Vector3 cameraPosition, Vector3 lookAtPosition, Vector3 nearSpot) {
    const float s = cameraPosition.y * Vector3::Distance(lookAtPosition, nearSpot) /
                    (Vector3::Distance(lookAtPosition, cameraPosition) * Vector3::Distance(cameraPosition, nearSpot));
    // Turns the sine into an angle through its tangent: s = 0.5 gives 30 degrees, doubled to 60.
    return 2 * std::atan(s / std::sqrt(1 - s * s)) * RadToDeg;
}

Vector3 CameraCtrlUtils::MapBallPosititionToHotheadCameraPosition(Vector3 ballPosition, float attackSign) {
    // Zero in the half away from the attacked goal, rising to 1 at 38.5 m towards it. A ball at z
    // = 19.25 with sign 1 gives 0.5, so the camera stands at z = 58.
    const float k = Engine::Mathf::Clamp01(std::clamp(ballPosition.z, -38.5f, 38.5f) * attackSign / 38.5f);
    return {ballPosition.x * 0.5f / 37, 4, (59 * k + 57 * (1 - k)) * attackSign};
}

Vector3 CameraCtrlUtils::MapBallPosititionToRopewayCameraPosition(Vector3 ballPosition, float attackSign) {
    return {0, 12, std::clamp(ballPosition.z - 6 * attackSign, -33.0f, 33.0f)};
}

float CameraCtrlUtils::CalcFovForRopewayCamera(Vector3 cameraPosition, Vector3 lookAt, float cameraAspect) {
    const float d = std::clamp(Vector3::Distance(cameraPosition, lookAt), 15.0f, 35.0f);
    // At 25 m the view is 45 m wide. The clamped distance serves both arguments, so outside 15 to
    // 35 m the angle stops changing.
    return CalcFovByViewWidth(d, 2.5f * d - 17.5f, cameraAspect);
}

}
