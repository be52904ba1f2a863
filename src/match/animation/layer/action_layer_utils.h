#pragma once

#include "match/animation/ball/ball_action.h"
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

    // A ball's vertical motion under gravity 9.8 and drag in proportion to its speed, and the short passes that join
    // two dribbles. Heights are metres and times seconds.
    /// Degrees per frame of the touch's spin: 12 at 1 m or less, rising evenly to 25 at 5 m or more.
    static float CalInterDribbleRotateAngle(float distance);
    /// End-to-start speed ratio of the touch: 0.45 at 1 m or less, falling evenly to 0.1 at 6 m or more.
    static float CalInterDribbleAcceleration(float distance);
    /// The upward speed that carries the ball from height `startPoint` to `endPoint` in `duration`, with a drag of
    /// 0.5 per second.
    static float CalVariablyRetardedVerticalUpwardProjectileInitialSpeed(float startPoint, float endPoint,
                                                                         float duration);
    /// The share of `duration` after which a ball that leaves `startPoint`, bounces once on the grass and keeps 0.8 of
    /// its vertical speed reaches `endPoint` at the end; within 0.5 to 0.9.
    static float CalVariablyRetardedVerticalBounceThreshold(float startPoint, float endPoint, float duration);
    /// The share of the distance that a ball slowed by wind drag has covered at the share `timeThreshold` of the time.
    static float CalWindDragMoveBounceThreshold(float duration, float timeThreshold);
    /// UnloadBall when the ball drops by 0.1 or more between the two points, Lob when it rises by 0.2 or more, else
    /// PassSimulatedDribble.
    static BallAction::BallPass::BallPassType DecideInterDribblePassType(Engine::Vector3 currentLastBallPos,
                                                                         Engine::Vector3 nextFirstBallPos);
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
    /// "(x, y, z)" with four decimals each.
    EXTENSION static std::string ToFormatString(Engine::Vector3 vec);
};

}
