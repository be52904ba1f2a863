#pragma once

#include "platform/engine/maths/vector2.h"
#include "platform/engine/maths/vector3.h"

namespace qx {

/// A finger-drawn shot on its way from the touch input to the ball. World points; the projected ones lie on the
/// ground.
struct REFLECT ShootPath {
    Engine::Vector3 startPosition;
    Engine::Vector3 endPosition;
    Engine::Vector3 controlPoint;
    /// Seconds.
    float flyDuration = 0;
    Engine::Vector3 ProjectedStartPoint;
    Engine::Vector3 ProjectedEndPoint;
};

/// Pitch and goal-mouth tests of the action layer. Main thread only: some read the scene.
class REFLECT ActionLayerUtils {
public:
    /// True when the height lies above the crossbar by more than the tolerance.
    static bool IsShootHigh(float height);
    /// Whether a swipe between two screen points aims into the goal frame at the depth of `target`.
    static bool IsInGoalAlter(Engine::Vector3 screenStartPoint, Engine::Vector3 screenEndPoint,
                              Engine::Vector3 ballPosition, Engine::Vector3 target);
    /// The end point of a drawn shot, pulled into the goal mouth when it is on target or forced there.
    static Engine::Vector3 AdjustGoalEndPosition(Engine::Vector3 screenStartPoint, Engine::Vector3 screenEndPoint,
                                                 Engine::Vector3 ballPosition, Engine::Vector3 endPosition,
                                                 bool isForceGoal);
    /// Finds the other side's athlete nearest on the ground, and whether it stands within `minDistance`.
    static bool IsAroundRivals(int id, float minDistance, OUT int& targetId);
};

/// Vector helpers of the action layer, which scripts may also call as methods of their first argument.
class REFLECT ActionLayerExtension {
public:
    /// (x, z) of a world point.
    EXTENSION static Engine::Vector2 ToVector2(Engine::Vector3 vec);
    /// (x, 0, z).
    EXTENSION static Engine::Vector3 GetProjectOnGround(Engine::Vector3 vec);
    /// `v` given in a frame whose forward is +z, turned into the frame whose forward is the flat unit `dir`.
    EXTENSION static Engine::Vector3 RotateByZ(Engine::Vector3 v, Engine::Vector3 dir);
};

}
