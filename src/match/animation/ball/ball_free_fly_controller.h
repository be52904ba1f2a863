#pragma once

#include "match/animation/ball/ball_action.h"
#include "platform/engine/scene/transform.h"

namespace qx {

class FootballTrack;

/// The state of the ball once the simulation has let go of it. Metres, seconds, y up.
struct REFLECT FreeFlyBall {
    enum class Motion { Idle, Dropping, RollingOnGround };

    float horizontalSpeedMag = 0;
    /// A unit vector with y = 0.
    Engine::Vector3 horizontalDirection;
    float verticalSpeed = 0;
    /// Up crossed with the direction of travel.
    Engine::Vector3 rotateAxis;
    Motion motion = Motion::Idle;
    /// Where the ball was at its last collision.
    Engine::Vector3 position;
    /// The ball is in the goal, and meets its nets from inside.
    bool isGoal = false;
    /// The goal is an obstacle at all.
    bool checkGoalCollider = false;

    PROPERTY float HorizontalSpeedX() const { return horizontalSpeedMag * horizontalDirection.x; }
    PROPERTY float HorizontalSpeedZ() const { return horizontalSpeedMag * horizontalDirection.z; }

    void SetSpeed(Engine::Vector3 initialSpeed);
    /// Dropping above the grass or with a vertical speed above 0.98, else rolling.
    void SetAxisAndMotion(Engine::Vector3 initialPosition);
    void InitFreeFly(Engine::Vector3 initialSpeed, Engine::Vector3 initialPosition, bool isGoal,
                     bool checkGoalCollider);
};

/// Moves the ball by itself each frame, once the simulation has let go of it: it flies, bounces and rolls to rest,
/// or a goal keeps following its shot's track, and it meets the goal's nets and frame and the boards behind the goal
/// lines. The goal lines lie at z = +-55; a ball on the grass has its centre at y = 0.1. Steps take the engine's frame
/// time. Main thread only.
class REFLECT BallFreeFlyController final : public Object {
public:
    enum class GoalCollider { Invalid, Back, Side, Up, AdBoard };

    FreeFlyBall ball;
    /// The ball's scene node; not owned.
    Ref<Engine::Transform> transform;
    /// Timeline time of the last board hit.
    float lastCheckAdBoard = 0;
    /// The ball before its latest move.
    Engine::Vector3 lastPosition;
    /// The shot's track while a goal follows it.
    Ref<FootballTrack> ballTrack;
    bool useFootballTrack = false;
    /// Engine time at the track's time 0.
    float footballTrackStartTime = 0;

    explicit BallFreeFlyController(Ref<Engine::Transform> transform);

    /// From the ball's position, with this velocity.
    void StartFreeFly(Engine::Vector3 velocity, bool isGoal, bool checkGoalCollider);
    /// A shot that ended in a goal or a miss flies on from its track's end velocity; a goal keeps to its track until
    /// it meets the net or the grass. Without a track it starts at rest.
    void OnShootBallEndFreeFly(const BallShoot& ballShoot, const Ref<FootballTrack>& ballTrack);
    /// The keeper in slot `goalkeeperId`, standing at `gkPosition`, has parried the ball wide of the goal.
    void OnSaveBounceFreeFly(int goalkeeperId, Engine::Vector3 gkPosition, const Entity::Action& saveAction);
    /// One step; nothing while Idle or without a transform.
    void UpdateFunction();
    void StopFreeFly() { ball.motion = FreeFlyBall::Motion::Idle; }
    /// Forgets the transform.
    void OnDestroy() { transform = nullptr; }
    /// What the grass does to the ball's speeds at a bounce, the ball left where it is: a horizontal speed above
    /// 0.5 keeps 60 %, and the vertical one turns up at 60 %.
    void OnFreeFlyBallBounceOnGround();

    /// The end velocity of a shot along the quadratic curve through its projected control point, per unit of the
    /// curve's parameter.
    static Engine::Vector3 CalShootBallEndSpeed(const BallShoot& ballShoot);
    static float CalSpeed_UniformlyAcceleratedRectilinearMotion(float v, float a, float t) { return a * t + v; }
    static float CalDistance_UniformlyAcceleratedRectilinearMotion(float v, float a, float t) {
        return v * t + a * 0.5f * t * t;
    }
    /// Gravity 9.8 and a drag of 0.5 per second: the speed after t, and the height gained while it went from u to v.
    static float CalSpeed_VariablyRetardedVerticalUpwardProjectile(float u, float t);
    static float CalDistance_VariablyRetardedVerticalUpwardProjectile(float u, float v, float t) {
        return (u - v + t * -9.8f) * 2;
    }

private:
    void CheckCollision();
    bool CheckGateCollision(float borderX, float borderY, float borderZ);
    bool CheckGateFromInside(float borderX, float borderY, float borderZ, GoalCollider& hit);
    bool CheckGateFromOutside(float borderX, float borderY, float borderZ, GoalCollider& hit);
    void CheckHitAdBoard();
    void OnFreeFlyBallHitCollider(GoalCollider hit);
    void OnHitGoalBack();
    void OnHitGoalSide();
    void OnHitGoalUp();
    void OnHitAdBoard();
    void SetHorizontal(Engine::Vector3 velocity);
    void Dropping(float dt);
    void RollingOnGround(float dt);
    void DropToRoll();
    void BounceOnGround();
    void SetHeight(float height);
};

}
