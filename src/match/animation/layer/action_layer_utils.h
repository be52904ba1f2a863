#pragma once

#include "match/animation/ball/ball_action.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/maths/quaternion.h"
#include "platform/engine/maths/vector2.h"
#include "platform/engine/maths/vector3.h"

namespace qx {

/// The ball's and the shooter's positions at the moment of a shot.
struct REFLECT ShootKeyFrame {
    /// Clock seconds.
    float time = 0;
    Engine::Vector3 ballPosition;
    Engine::Vector3 playerPosition;

    std::string ToString() const;
};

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

    std::string ToString() const;
};

/// Pitch and goal geometry, vertical ball motion under drag, and queries of the athletes around one athlete. World
/// metres, y up; the pitch spans |x| <= 37 and |z| <= 55. Main thread only: some read the scene through the hub.
class REFLECT ActionLayerUtils {
public:
    static constexpr float GoalWidth = 3.66f;
    static constexpr float GoalHeight = 2.44f;
    static constexpr float GoalPostHalfDistance = 3.8f;
    static constexpr float BallRadius = 0.1f;

    /// Degrees a short pass between two dribbles turns: 12 at 1 m up to 25 at 5 m.
    static float CalInterDribbleRotateAngle(float distance);
    /// 0.45 at 1 m down to 0.1 at 6 m.
    static float CalInterDribbleAcceleration(float distance);
    /// UnloadBall when the ball drops by 0.1 or more, Lob when it rises by 0.2 or more, else a simulated dribble.
    static BallAction::BallPass::BallPassType DecideInterDribblePassType(Engine::Vector3 currentLastBallPos,
                                                                         Engine::Vector3 nextFirstBallPos);

    /// The launch speed, m/s, that carries a ball under gravity and a drag of 0.5 per second from the height of
    /// `startPoint` to that of `endPoint` in `duration` seconds. Only the y components count.
    static float CalVariablyRetardedVerticalUpwardProjectileInitialSpeed(float startPoint, float endPoint,
                                                                         float duration);
    /// The same, but 0 for a shot along the grass (both heights the ball's radius).
    static float CalShootInitialVerticalSpeed(Engine::Vector3 startPoint, Engine::Vector3 endPoint, float duration);
    /// The vertical speed `duration` seconds after a launch at `initialSpeed`.
    static float CalShootEndVerticalSpeed(float initialSpeed, float duration);
    /// The share of `duration` after which a ball that bounces once, losing a fifth of its vertical speed, lands
    /// between the two heights; between 0.5 and 0.9.
    static float CalVariablyRetardedVerticalBounceThreshold(float startPoint, float endPoint, float duration);
    /// The share of a drag-slowed flat distance covered at the share `timeThreshold` of the time.
    static float CalWindDragMoveBounceThreshold(float duration, float timeThreshold);

    /// The control point of a curved shot; `bezierEnd` is relative to the curve's start.
    static Engine::Vector3 CalBezierCureveControlPoint(Engine::Vector3 bezierEnd, Engine::Vector3 rotateAxis,
                                                       bool curveIn);

    /// The end point of a drawn shot, pulled into the goal mouth when it is on target or forced there, or onto the
    /// post line when it ends below the grass.
    static Engine::Vector3 AdjustGoalEndPosition(Engine::Vector3 screenStartPoint, Engine::Vector3 screenEndPoint,
                                                 Engine::Vector3 ballPosition, Engine::Vector3 endPosition,
                                                 bool isForceGoal);
    /// Whether a swipe between two screen points (pixels, y up) aims into the goal frame at the depth of `target`,
    /// as the main camera shows it. Off the frame's limits it logs why. False without a main camera.
    static bool IsInGoalAlter(Engine::Vector3 screenStartPoint, Engine::Vector3 screenEndPoint,
                              Engine::Vector3 ballPosition, Engine::Vector3 target);
    /// Neither above the crossbar nor wide of the posts.
    static bool IsInGoal(Engine::Vector3 target);
    /// Above the crossbar by more than the tolerance.
    static bool IsShootHigh(float height);
    /// Wider than the posts by more than the tolerance.
    static bool IsShootWide(float width);
    /// The lines belong to the pitch.
    static bool IsInPitch(Engine::Vector3 position);

    /// Members of the animator's running and dribbling state sets, by state hash.
    static bool IsRunningForward(int nameHash);
    static bool IsRunningLeftward(int nameHash);
    static bool IsRunningRightward(int nameHash);
    static bool IsDribbleForward(int nameHash);

    /// Finds the other side's athlete nearest on the ground, and whether it stands within `minDistance`. Without
    /// one that near, `targetId` is the other side's first slot.
    static bool IsAroundRivals(int id, float minDistance, OUT int& targetId);

    /// The nearest team-mates ahead on the right and on the left, the nearer first; -1 for a side without one.
    static Array<int> FindClosestTeammatesAhead(int id);
    /// The nearest team-mate ahead and towards the goal that the athlete attacks; -1 when none.
    static int FindClosestTeammateAhead(int id);
    /// The nearest athlete of the other side behind the athlete; -1 when none.
    static int FindClosestRivalBehind(int id);
    static bool IsBallComingFromBehind(Engine::Vector3 catcherForward, Engine::Vector3 passDirection);

    /// Compares two line-ups, slot to athlete id. `result` holds the athletes coming on, those going off, and
    /// their slots; an athlete who only changed slots is in none. True when someone comes on.
    static bool CheckSubsitutionList(const Array<int>& currentToAthleteId, const Array<int>& previousToAthleteId,
                                     OUT Array<List<int>>& result);
};

/// Vector, animator-state and ball-segment helpers of the action layer, which scripts may also call as methods of
/// their first argument.
class REFLECT ActionLayerExtension {
public:
    /// The share of the current loop that the state has played.
    EXTENSION static float CalculateNormalizedTimeInScaleOne(const Engine::AnimatorStateInfo& stateInfo);
    /// The state being entered while the layer is in a transition, else the current one.
    EXTENSION static Engine::AnimatorStateInfo GetAnimatorStateInfoNextPreferred(const Ref<Engine::Animator>& animator,
                                                                                 int layer);
    /// (x, 0, y) of a pitch point.
    EXTENSION static Engine::Vector3 ToVector3(Engine::Vector2 vec);
    /// (x, z) of a world point.
    EXTENSION static Engine::Vector2 ToVector2(Engine::Vector3 vec);
    /// The flat (x, z) of where the rotation turns the forward axis.
    EXTENSION static Engine::Vector2 ToVector2(Engine::Quaternion rot);
    /// (x, 0, z).
    EXTENSION static Engine::Vector3 GetProjectOnGround(Engine::Vector3 vec);
    /// Closer than 0.1 m.
    EXTENSION static bool EqualTo(Engine::Vector3 a, Engine::Vector3 b);
    /// "(x, y, z)" with four decimals.
    EXTENSION static std::string ToFormatString(Engine::Vector3 vec);
    /// "(w, x, y, z)" with two decimals.
    EXTENSION static std::string ToFormatString(Engine::Quaternion rot);
    /// `v` given in a frame whose forward is +z, turned into the frame whose forward is the flat unit `dir`.
    EXTENSION static Engine::Vector3 RotateByZ(Engine::Vector3 v, Engine::Vector3 dir);

    /// Whether play stops for the event: kick-offs, set pieces, substitutions, the shoot-out and what follows them.
    EXTENSION static bool IsDeadBallEvent(Entity::MatchEventType type);
    /// A pass between athletes of the two sides.
    EXTENSION static bool IsInterceptedPass(const BallSegment& segment);
};

}
