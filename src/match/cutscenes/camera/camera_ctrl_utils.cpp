/*
 * Works out camera positions, side tests, fields of view and timing from arguments and fixed
 * constants; all that carries over between calls is the caller's `velocity` in the damping step.
 * The side predicates read just the sign of two cross products, so a point exactly on the line
 * passes both tests of a pair. Limits differ between the field-of-view methods: the one for a
 * horizontal position ends in CalcFovByViewWidth and is clamped there, while the near-and-far one
 * returns its angle as computed. The save camera's field of view and near plane read the "center"
 * entry of the goal table they are given.
 */
#include "match/cutscenes/camera/camera_ctrl_utils.h"

#include "match/animation/layer/action_layer_utils.h"
#include "match/cutscenes/camera/camera_parameters.h"
#include "match/models/constants/constants.h"
#include "platform/engine/maths/mathf.h"
#include "platform/engine/maths/quaternion.h"

namespace qx {

using namespace Engine;

namespace {

constexpr float degreesToRadians = 0.017453292f;
constexpr float radiansToDegrees = 57.29578f;

}

Vector3 CameraCtrlUtils::SlerpPositions(Vector3 from, Vector3 to, float t) {
    t = Mathf::Clamp01(t);
    const float fromLength = from.magnitude();
    const float toLength = to.magnitude();
    // A vector this short has no usable direction to divide out, so the points are blended in a
    // straight line instead.
    if (fromLength < 1e-6f || toLength < 1e-6f)
        return Vector3::Lerp(from, to, t);
    const Vector3 a = from / fromLength;
    const Vector3 b = to / toLength;
    // Rounding can push the dot product of two unit vectors slightly past 1, where the arc cosine
    // is not a number.
    const float angle = Mathf::Acos(Mathf::Clamp(Vector3::Dot(a, b), -1, 1));
    const float length = Mathf::LerpUnclamped(fromLength, toLength, t);
    Vector3 axis = Vector3::Cross(a, b);
    // Equal and opposite directions both give a vanishing cross product; the angle, near 0 or near
    // 3.14 radians, tells them apart.
    if (axis.sqrMagnitude() < 1e-12f) {
        if (angle < 1)
            return a * length;
        // Opposite directions: any axis across them will do.
        axis = Mathf::Abs(a.x) < 0.9f ? Vector3::Cross(a, Vector3::right()) : Vector3::Cross(a, Vector3::up());
    }
    return (Quaternion::AngleAxis(angle * t * Mathf::Rad2Deg, axis.normalized()) * a) * length;
}

Vector3 CameraCtrlUtils::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                                    float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    // The negated test also catches a deltaTime that is not a number; `velocity` stays untouched.
    if (!(deltaTime > 0))
        return current;
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    // The speed limit works by shortening the gap the spring sees: at 10 m/s and 0.5 s it pulls
    // towards a goal at most 5 m away.
    const float maxChange = maxSpeed * smoothTime;
    if (change.sqrMagnitude() > maxChange * maxChange)
        change = change.normalized() * maxChange;
    const Vector3 goal = current - change;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = goal + (change + temp) * decay;
    // Never overshoot the target.
    if (Vector3::Dot(target - current, output - target) > 0) {
        output = target;
        // Speed left over here would carry the next step past the target.
        velocity = Vector3::zero();
    }
    return output;
}

float CameraCtrlUtils::Vector3DistanceOnXz(Vector3 from, Vector3 to) {
    return Vector3::Distance(ActionLayerExtension::GetProjectOnGround(from),
                             ActionLayerExtension::GetProjectOnGround(to));
}

// Positive is left when looking from start to end with +x to the right of +z: from the origin to
// (0, 0, 1), the point (-1, 0, 0) gives 0 * 0 - (-1) * 1 = 1. Swapping the ends flips the sign.
float CameraCtrlUtils::GetSideJudgeValueXz(Vector3 position, Vector3 startPos, Vector3 endPos) {
    return (position.z - startPos.z) * (endPos.x - startPos.x) - (position.x - startPos.x) * (endPos.z - startPos.z);
}

bool CameraCtrlUtils::IsInLeftOfVectorXz(Vector3 position, Vector3 startPos, Vector3 endPos) {
    return GetSideJudgeValueXz(position, startPos, endPos) >= 0;
}

bool CameraCtrlUtils::IsInRightOfVectorXz(Vector3 position, Vector3 startPos, Vector3 endPos) {
    return GetSideJudgeValueXz(position, startPos, endPos) <= 0;
}

// Positive means below only for a line running towards +x: from the origin to (1, 0, 0), the point
// (0, -1, 0) gives 1. With the ends in the other order, below and above change places.
float CameraCtrlUtils::GetSideJudgeValueYx(Vector3 position, Vector3 startPos, Vector3 endPos) {
    return (position.x - startPos.x) * (endPos.y - startPos.y) - (position.y - startPos.y) * (endPos.x - startPos.x);
}

bool CameraCtrlUtils::IsBelowVectorYx(Vector3 position, Vector3 startPos, Vector3 endPos) {
    return GetSideJudgeValueYx(position, startPos, endPos) >= 0;
}

bool CameraCtrlUtils::IsAboveVectorYx(Vector3 position, Vector3 startPos, Vector3 endPos) {
    return GetSideJudgeValueYx(position, startPos, endPos) <= 0;
}

// A positive angle turns +x towards -y: 90 degrees takes (1, 0) to (0, -1).
Vector3 CameraCtrlUtils::RotateYx(Vector3 v, float degreeAngle) {
    const float a = degreeAngle * degreesToRadians;
    const float cos = Mathf::Cos(a);
    const float sin = Mathf::Sin(a);
    return {v.x * cos + v.y * sin, v.y * cos - v.x * sin, v.z};
}

float CameraCtrlUtils::CalcFovByHorizontalInShotPosition(Vector3 cameraPosition, Vector3 lookAtPosition,
                                                         Vector3 inShotPosition, float cameraAspect) {
    const Vector3 forward = (lookAtPosition - cameraPosition).normalized();
    const Vector3 toPoint = inShotPosition - cameraPosition;
    const float depth = Vector3::Dot(forward, toPoint);
    // What remains of the offset once its part along the view axis is removed. The axis runs
    // through the middle of the picture, so the width asked for is twice this: 2 m off the axis
    // needs a view 4 m wide.
    const float offAxis = (forward * depth - toPoint).magnitude();
    return CalcFovByViewWidth(depth, 2 * offAxis, cameraAspect);
}

float CameraCtrlUtils::CalcFovByNearAndFarSpot(Vector3 cameraPosition, Vector3 lookAtPosition, Vector3 nearSpot,
                                               Vector3 farSpot) {
    const float a = (cameraPosition - lookAtPosition).magnitude();
    const float b = (cameraPosition - farSpot).magnitude();
    const float c = (farSpot - lookAtPosition).magnitude();
    const float d = (cameraPosition - nearSpot).magnitude();
    const float e = (nearSpot - lookAtPosition).magnitude();
    // The law of cosines gives the cosine of each spot's angle from the view axis, and the smaller
    // cosine belongs to the wider angle. A cosine of 0.8 gives atan(0.6 / 0.8), about 36.9
    // degrees, hence a field of view of about 73.7.
    const float m = Mathf::Min((a * a + b * b - c * c) / (2 * a * b), (a * a + d * d - e * e) / (2 * a * d));
    return 2 * Mathf::Atan(Mathf::Sqrt(1 - m * m) / m) * radiansToDegrees;
}

float CameraCtrlUtils::CalcCrossPointX(Vector3 p1, Vector3 p2, float z) {
    // Tested before the parallel case, so two coinciding points return their own x rather than 0.
    if (Mathf::Abs(p1.x - p2.x) < Constants::TOLERANCE)
        return p1.x;
    if (Mathf::Abs(p1.z - p2.z) < Constants::TOLERANCE)
        return 0;
    // The line extends beyond both points. From (0, 0, 0) to (10, 0, 10) with z = 5 this is (10 *
    // -5 - 0) / -10 = 5.
    return (p2.x * (p1.z - z) - p1.x * (p2.z - z)) / (p1.z - p2.z);
}

Vector3 CameraCtrlUtils::CalculateCameraBehindPosition(Vector3 referencePostion, Vector3 directionStartPosition,
                                                       float behindDistance, float height) {
    const Vector3 reference = ActionLayerExtension::GetProjectOnGround(referencePostion);
    const Vector3 behind =
        reference +
        (reference - ActionLayerExtension::GetProjectOnGround(directionStartPosition)).normalized() * behindDistance;
    return {behind.x, height, behind.z};
}

bool CameraCtrlUtils::IsInNearSideSpotArea(Vector3 position) {
    return position.x > -Constants::PitchXHalfLength && position.x < -CameraParameters::sideCameraEnterX &&
           Mathf::Abs(position.z) < Constants::PitchZHalfLength;
}

bool CameraCtrlUtils::IsInFarSideSpotArea(Vector3 position) {
    return position.x >= CameraParameters::sideCameraEnterX && position.x < Constants::PitchXHalfLength &&
           Mathf::Abs(position.z) < Constants::PitchZHalfLength;
}

bool CameraCtrlUtils::TimeToEnterSideCamera(BallSegment segment, float fraction, bool isSegmentStart) {
    // Dividing by the segment's time turns seconds into a fraction: a 2 s pass enters from 0.9,
    // and one shorter than 0.2 s at once.
    if (segment.ballActionType == BallAction::BallActionType::Pass)
        return fraction >= 1 - CameraParameters::sideSpotEnterTransitionPass / segment.Time();
    return isSegmentStart || fraction >= CameraParameters::sideSpotEnterPercent;
}

bool CameraCtrlUtils::TimeToExitSideCamera(BallSegment segment, float fraction) {
    if (segment.ballActionType == BallAction::BallActionType::Pass)
        return fraction >= CameraParameters::sideSpotExitTransition / segment.Time();
    return fraction >= 1 - CameraParameters::sideSpotExitTransition / segment.Time();
}

float CameraCtrlUtils::CalcSaveOperationFov(Vector3 shooterPos, const Dictionary<std::string, Vector3>& goalGate) {
    // 10 m from the goal centre gives 80 degrees; from 27.5 m outwards the lower limit of 45
    // holds.
    return Mathf::Max(100 - 2 * Vector3::Distance(shooterPos, goalGate["center"]), 45);
}

float CameraCtrlUtils::CalcSaveOperationNearClipPanel(float fov, Vector3 cameraPosition,
                                                      const Dictionary<std::string, Vector3>& goalGate) {
    const float behindLine = Mathf::Abs(cameraPosition.z - goalGate["center"].z);
    if (behindLine <= CameraParameters::saveOperationCameraZDelta)
        return 0.03f;
    // For a level camera the first term is how far ahead the lower edge of the view meets the
    // ground: height 1.25 and 60 degrees give about 2.17 m. The minimum keeps the plane from
    // passing the goal line.
    return Mathf::Min(cameraPosition.y / Mathf::Tan(fov * 0.5f * degreesToRadians), behindLine);
}

Vector3 CameraCtrlUtils::CalcSaveOperationMoveControlPos(Vector3 originPos, Vector3 destPos) {
    return {originPos.x >= 0 ? 20.0f : -20.0f, (originPos.y + destPos.y) / 2,
            destPos.z >= 0 ? CameraParameters::gate2.z : CameraParameters::gate1.z};
}

}
