#pragma once

#include "match/animation/ball/ball_action.h"
#include "platform/engine/maths/vector3.h"

namespace qx {

/// The match and replay cameras' geometry: pure functions in match-scene world coordinates (metres; x across the
/// pitch, y up, z along it) and degrees. Fields of view are vertical; an aspect is width over height.
class REFLECT CameraCtrlUtils {
public:
    CameraCtrlUtils() = default;

    /// Two points as vectors from the origin: the direction turns by angle and the length changes linearly, with
    /// `t` clamped to 0 to 1.
    static Engine::Vector3 SlerpPositions(Engine::Vector3 from, Engine::Vector3 to, float t);
    /// A critically damped spring's step from `current` towards `target` with smoothing time `smoothTime`, moving at
    /// most `maxSpeed`, over `deltaTime`; `velocity` is carried from one step to the next. It never passes the target,
    /// and a step of no time, or of none that is a number, stays where it is.
    static Engine::Vector3 SmoothDamp(Engine::Vector3 current, Engine::Vector3 target, Engine::Vector3& velocity,
                                      float smoothTime, float maxSpeed, float deltaTime);
    /// The distance between the two points on the ground.
    static float Vector3DistanceOnXz(Engine::Vector3 from, Engine::Vector3 to);
    /// The ground cross product that tells on which side of the line from `startPos` to `endPos` a point lies.
    static float GetSideJudgeValueXz(Engine::Vector3 position, Engine::Vector3 startPos, Engine::Vector3 endPos);
    /// A point on the line is on both sides.
    static bool IsInLeftOfVectorXz(Engine::Vector3 position, Engine::Vector3 startPos, Engine::Vector3 endPos);
    static bool IsInRightOfVectorXz(Engine::Vector3 position, Engine::Vector3 startPos, Engine::Vector3 endPos);
    /// The same in the vertical x-y plane.
    static float GetSideJudgeValueYx(Engine::Vector3 position, Engine::Vector3 startPos, Engine::Vector3 endPos);
    static bool IsBelowVectorYx(Engine::Vector3 position, Engine::Vector3 startPos, Engine::Vector3 endPos);
    static bool IsAboveVectorYx(Engine::Vector3 position, Engine::Vector3 startPos, Engine::Vector3 endPos);

    /// Turns the (x, y) part of `v`: x' = x cos a + y sin a, y' = y cos a - x sin a; z stays.
    static Engine::Vector3 RotateYx(Engine::Vector3 v, float degreeAngle);
    /// Turns `v` about the vertical: x' = x cos a - z sin a, z' = z cos a + x sin a. A positive angle turns +x towards
    /// +z, which seen from the main broadcast spot turns the view left.
    static Engine::Vector3 RotateXz(Engine::Vector3 v, float degreeAngle);

    /// The field of view whose picture is `viewWidth` wide at that distance, from 2 to 60.
    static float CalcFovByViewWidth(float lookAtDistance, float viewWidth, float cameraAspect);
    /// The field of view whose picture is `viewHeight` high at that distance, from 2 to 60.
    static float CalcFovByViewHeight(float lookAtDistance, float viewHeight);
    /// The field of view that puts `inShotPosition` exactly at the left or right edge of the picture.
    static float CalcFovByHorizontalInShotPosition(Engine::Vector3 cameraPosition, Engine::Vector3 lookAtPosition,
                                                   Engine::Vector3 inShotPosition, float cameraAspect);
    /// Twice the angle whose sine is camera height × |look-at − near| / (|look-at − camera| × |camera − near|).
    /// Meaningful for a sine between 0 and 1; outside that, or for coincident points, the result is not a number.
    static float CalcFovByNearSpot(Engine::Vector3 cameraPosition, Engine::Vector3 lookAtPosition,
                                   Engine::Vector3 nearSpot);
    /// The field of view that just holds both spots when the wider one is within 90 degrees of the view axis;
    /// otherwise not a number.
    static float CalcFovByNearAndFarSpot(Engine::Vector3 cameraPosition, Engine::Vector3 lookAtPosition,
                                         Engine::Vector3 nearSpot, Engine::Vector3 farSpot);
    /// Just behind the attacked goal's line, 4 m high. `attackSign` is +1 for the goal at z = 55, -1 for z = -55.
    static Engine::Vector3 MapBallPosititionToHotheadCameraPosition(Engine::Vector3 ballPosition, float attackSign);
    /// Over the pitch's long axis, 12 m high, 6 m behind the ball, never beyond z = ±33.
    static Engine::Vector3 MapBallPosititionToRopewayCameraPosition(Engine::Vector3 ballPosition, float attackSign);
    /// A view 20 m wide at 15 m, growing to 70 m wide at 35 m.
    static float CalcFovForRopewayCamera(Engine::Vector3 cameraPosition, Engine::Vector3 lookAt, float cameraAspect);
    /// The x at which the ground line through `p1` and `p2` meets the line of constant `z`; 0 for a line parallel
    /// to it.
    static float CalcCrossPointX(Engine::Vector3 p1, Engine::Vector3 p2, float z);

    /// `behindDistance` behind the reference on the ground line from `directionStartPosition` through it, at the
    /// absolute height `height`.
    static Engine::Vector3 CalculateCameraBehindPosition(Engine::Vector3 referencePostion,
                                                         Engine::Vector3 directionStartPosition, float behindDistance,
                                                         float height);

    /// A side spot's areas on the ground: -37 < x < -27, and 27 <= x < 37, both with |z| < 55.
    static bool IsInNearSideSpotArea(Engine::Vector3 position);
    static bool IsInFarSideSpotArea(Engine::Vector3 position);
    /// A pass enters in its last 0.2 s; another segment at its start or from half-way through.
    static bool TimeToEnterSideCamera(BallSegment segment, float fraction, bool isSegmentStart);
    /// A pass leaves 0.2 s after it began; another segment 0.2 s before it ends.
    static bool TimeToExitSideCamera(BallSegment segment, float fraction);

    /// The save camera's field of view: wider the nearer the shooter, from 45 up.
    static float CalcSaveOperationFov(Engine::Vector3 shooterPos,
                                      const Dictionary<std::string, Engine::Vector3>& goalGate);
    /// 0.03 for a camera within 2.6 m of the goal line; otherwise what cuts the goal frame away.
    static float CalcSaveOperationNearClipPanel(float fov, Engine::Vector3 cameraPosition,
                                                const Dictionary<std::string, Engine::Vector3>& goalGate);
    /// The save flight bends out over the goal line, 20 m off the long axis on the camera's side.
    static Engine::Vector3 CalcSaveOperationMoveControlPos(Engine::Vector3 originPos, Engine::Vector3 destPos);
};

}
