#pragma once

#include "platform/engine/maths/vector3.h"

namespace qx {

/// Camera geometry, pure functions.
class REFLECT CameraCtrlUtils {
public:
    /// Turns the (x, y) part of `v` by `degrees`; z stays.
    static Engine::Vector3 RotateYx(Engine::Vector3 v, float degrees);
    /// Turns the (x, z) part of `v` by `degrees`; y stays.
    static Engine::Vector3 RotateXz(Engine::Vector3 v, float degrees);

    /// The vertical field of view that shows `viewWidth` at that distance, or `viewHeight`; within 2 to 60.
    static float CalcFovByViewWidth(float lookAtDistance, float viewWidth, float cameraAspect);
    static float CalcFovByViewHeight(float lookAtDistance, float viewHeight);
    /// The field of view that keeps the ground point near the camera at the picture's lower edge; not clamped.
    static float CalcFovByNearSpot(Engine::Vector3 cameraPosition, Engine::Vector3 lookAtPosition,
                                   Engine::Vector3 nearSpot);
    /// A camera just behind the attacked goal's line (attackSign +1 for the goal at z = 55), 4 m high, further back
    /// the nearer the ball is to that goal.
    static Engine::Vector3 MapBallPosititionToHotheadCameraPosition(Engine::Vector3 ballPosition, float attackSign);
    /// A camera over the middle of the pitch, 12 m high and 6 m behind the ball, never beyond z = 33 either way.
    static Engine::Vector3 MapBallPosititionToRopewayCameraPosition(Engine::Vector3 ballPosition, float attackSign);
    /// A view 20 m wide at 15 m that widens to 70 m at 35 m.
    static float CalcFovForRopewayCamera(Engine::Vector3 cameraPosition, Engine::Vector3 lookAt, float cameraAspect);
};

}
