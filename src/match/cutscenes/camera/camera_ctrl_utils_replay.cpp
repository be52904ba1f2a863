#include "match/cutscenes/camera/camera_ctrl_utils.h"
#include "match/cutscenes/camera/camera_parameters.h"
#include "match/models/constants/constants.h"
#include "platform/engine/maths/mathf.h"

// The fields of view and the camera places that the replay cameras share with the match camera.
namespace qx {

using namespace Engine;

namespace {

constexpr float degreesToRadians = 0.017453292f;
constexpr float radiansToDegrees = 57.29578f;

float ClampFov(float fov) {
    return Mathf::Clamp(fov, CameraParameters::minFov, CameraParameters::maxFov);
}

}

Vector3 CameraCtrlUtils::RotateXz(Vector3 v, float degreeAngle) {
    const float a = degreeAngle * degreesToRadians;
    const float cos = Mathf::Cos(a);
    const float sin = Mathf::Sin(a);
    return {v.x * cos - v.z * sin, v.y, v.z * cos + v.x * sin};
}

float CameraCtrlUtils::CalcFovByViewWidth(float lookAtDistance, float viewWidth, float cameraAspect) {
    return ClampFov(2 * Mathf::Atan(viewWidth / (2 * lookAtDistance * cameraAspect)) * radiansToDegrees);
}

float CameraCtrlUtils::CalcFovByViewHeight(float lookAtDistance, float viewHeight) {
    return ClampFov(2 * Mathf::Atan(viewHeight / (2 * lookAtDistance)) * radiansToDegrees);
}

float CameraCtrlUtils::CalcFovByNearSpot(Vector3 cameraPosition, Vector3 lookAtPosition, Vector3 nearSpot) {
    const float s = cameraPosition.y * (lookAtPosition - nearSpot).magnitude() /
                    ((lookAtPosition - cameraPosition).magnitude() * (cameraPosition - nearSpot).magnitude());
    return 2 * Mathf::Atan(s / Mathf::Sqrt(1 - s * s)) * radiansToDegrees;
}

Vector3 CameraCtrlUtils::MapBallPosititionToHotheadCameraPosition(Vector3 ballPosition, float attackSign) {
    const float k = Mathf::Clamp01(Mathf::Clamp(ballPosition.z, -38.5f, 38.5f) * attackSign / 38.5f);
    return {ballPosition.x * CameraParameters::CameraHotheadPositionMaxX / Constants::PitchXHalfLength,
            CameraParameters::CameraHotheadStartPositionY,
            (CameraParameters::CameraHotheadPositionMaxZ * k + CameraParameters::CameraHotheadPositionMinZ * (1 - k)) *
                attackSign};
}

Vector3 CameraCtrlUtils::MapBallPosititionToRopewayCameraPosition(Vector3 ballPosition, float attackSign) {
    return {0, CameraParameters::CameraRopewayStartPositionY_Normal,
            Mathf::Clamp(ballPosition.z - CameraParameters::CameraRopewayPositionDiffZ * attackSign,
                         CameraParameters::CameraRopewayPositionMinZ, CameraParameters::CameraRopewayPositionMaxZ)};
}

float CameraCtrlUtils::CalcFovForRopewayCamera(Vector3 cameraPosition, Vector3 lookAt, float cameraAspect) {
    const float d = Mathf::Clamp((cameraPosition - lookAt).magnitude(), 15, 35);
    return CalcFovByViewWidth(d, 2.5f * d - 17.5f, cameraAspect);
}

}
