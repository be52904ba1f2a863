/*
 * Moves the ball on its own from a starting velocity until it comes to rest. A shot's end or a
 * keeper's save works out that velocity and hands it to StartFreeFly, and UpdateFunction then
 * takes one step per call. Dropping turns into a bounce or into rolling at the grass, and rolling
 * into Idle once slow, after which steps do nothing until the next start. While useFootballTrack
 * is set, the shot's track places the ball instead of the formulas.
 */
#include "match/animation/ball/ball_free_fly_controller.h"

#include "match/animation/flight/football_track.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/record_conversions.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/maths/mathf.h"

namespace qx {

using namespace Engine;
using Motion = FreeFlyBall::Motion;

namespace {

constexpr float groundHeight = 0.1f;
constexpr float bounceSpeed = 0.98f;
constexpr float restSpeed = 0.4f;
// A full turn per this many metres: the ball's circumference is twice it.
constexpr float turnLength = 0.31415927f;

}

void FreeFlyBall::SetSpeed(Vector3 initialSpeed) {
    const Vector3 flat(initialSpeed.x, 0, initialSpeed.z);
    horizontalDirection = flat.normalized();
    horizontalSpeedMag = flat.magnitude();
    verticalSpeed = initialSpeed.y;
}

void FreeFlyBall::SetAxisAndMotion(Vector3 initialPosition) {
    rotateAxis = Vector3::Cross(Vector3::up(), horizontalDirection);
    motion = initialPosition.y > groundHeight || std::abs(verticalSpeed) > bounceSpeed ? Motion::Dropping
                                                                                       : Motion::RollingOnGround;
}

void FreeFlyBall::InitFreeFly(Vector3 initialSpeed, Vector3 initialPosition, bool isGoal, bool checkGoalCollider) {
    this->isGoal = isGoal;
    this->checkGoalCollider = checkGoalCollider;
    SetSpeed(initialSpeed);
    // Must follow SetSpeed, whose direction and vertical speed it reads.
    SetAxisAndMotion(initialPosition);
}

BallFreeFlyController::BallFreeFlyController(Ref<Transform> transform) : transform(std::move(transform)) {}

void BallFreeFlyController::StartFreeFly(Vector3 velocity, bool isGoal, bool checkGoalCollider) {
    if (!transform)
        return;
    const Vector3 position = transform->position();
    ball.InitFreeFly(velocity, position, isGoal, checkGoalCollider);
    lastCheckAdBoard = 0;
    // Without this the first collision test would compare against the place where the previous
    // flight ended.
    lastPosition = position;
    useFootballTrack = false;
}

void BallFreeFlyController::OnShootBallEndFreeFly(const BallShoot& ballShoot, const Ref<FootballTrack>& ballTrack) {
    if (!transform)
        return;
    const bool isGoal = ballShoot.shootResult == Entity::ShootResult::Goal;
    if (!ballTrack) {
        // At zero speed a ball in the air falls straight down, and one on the grass turns Idle at
        // its first step.
        StartFreeFly(Vector3::zero(), isGoal, true);
        return;
    }
    const float duration = ballShoot.endTime - ballShoot.startTime;
    StartFreeFly(ballTrack->GetVelocity(duration), isGoal, true);
    this->ballTrack = ballTrack;
    // Set after StartFreeFly, which clears the flag.
    useFootballTrack = isGoal;
    // Backdated so that the track runs on from its end: with a duration of 0.8 at engine time 100
    // the start is 99.2, and a step at 100.02 reads the track at 0.82.
    footballTrackStartTime = Time::time() - duration;
}

void BallFreeFlyController::OnSaveBounceFreeFly(int goalkeeperId, Vector3 gkPosition,
                                                const Entity::Action& saveAction) {
    const Vector3 saveFrom =
        Entity::EntityExtensions::GetPosition(saveAction.ActionStartFrame().value_or(Entity::Frame()));
    const float side = Mathf::Sign(gkPosition.x - saveFrom.x);
    // Aims at a point 6.5 to the side the keeper moved towards, on his own goal line. From x = 1,
    // z = 53, having started at x = 0, the way is (5.5, 0, 2), or about (0.94, 0, 0.34) as a unit
    // vector.
    const Vector3 dir =
        Vector3(side * 6.5f - gkPosition.x, 0, Mathf::Sign(gkPosition.z) * 55 - gkPosition.z).normalized();
    Vector3 velocity = 25 * dir;
    if (GameHub::IsPlayer(goalkeeperId)) {
        const auto save =
            saveAction.AthleteAction().value_or(Entity::AthleteAction()).SaveAction().value_or(Entity::SaveAction());
        const float saveX = save.SavePosition().value_or(Entity::Vector2()).X();
        if (save.SavePositionHeight() > 1.22f)
            velocity = {10 * dir.x, 10, 10 * dir.z};
        else if (std::abs(saveX) < 1.83f || 10 * dir.x * saveX < 0)
            velocity = 20 * dir;
        else
            velocity = 10 * dir;
    }
    // With the goal collider off the ball passes the gate test, but it can still meet the boards.
    StartFreeFly(velocity, false, false);
}

void BallFreeFlyController::UpdateFunction() {
    if (ball.motion == Motion::Idle || !transform)
        return;
    const float dt = Time::deltaTime();
    // Tests the place reached by the previous step. A hit may change the speeds and the motion,
    // and both already apply to this step's move.
    CheckCollision();
    lastPosition = transform->position();
    if (ball.motion == Motion::RollingOnGround) {
        RollingOnGround(dt);
        if (ball.horizontalSpeedMag <= restSpeed) {
            ball.motion = Motion::Idle;
            useFootballTrack = false;
        }
    } else if (ball.motion == Motion::Dropping) {
        Dropping(dt);
        if (transform->position().y <= groundHeight) {
            if (std::abs(ball.verticalSpeed) <= bounceSpeed)
                DropToRoll();
            else
                BounceOnGround();
        }
    }
    if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance())
        camera->OnBallFreeFly();
}

Vector3 BallFreeFlyController::CalShootBallEndSpeed(const BallShoot& ballShoot) {
    return {(ballShoot.endPoint.x - ballShoot.projectedControlPoint.x) * 2, 0,
            (ballShoot.endPoint.z - ballShoot.projectedControlPoint.z) * 2};
}

float BallFreeFlyController::CalSpeed_VariablyRetardedVerticalUpwardProjectile(float u, float t) {
    // Solves v' = -9.8 - 0.5v, so a long fall tends to -19.6. From rest, one second gives 19.6 *
    // 0.6065 - 19.6, about -7.71.
    return (u + 19.6f) * std::exp(-0.5f * t) - 19.6f;
}

void BallFreeFlyController::Dropping(float dt) {
    if (useFootballTrack && ballTrack) {
        const float t = Time::time() - footballTrackStartTime;
        const FootballTransform placed = ballTrack->GetTransform(t);
        transform->position(placed.position);
        transform->rotation(placed.rotation);
        // Keeps the speeds in step with the track, so a hit or a landing has the ball's current
        // velocity to work on.
        ball.SetSpeed(ballTrack->GetVelocity(t));
        return;
    }
    const float speed = ball.horizontalSpeedMag;
    const float vertical = CalSpeed_VariablyRetardedVerticalUpwardProjectile(ball.verticalSpeed, dt);
    const float ahead = speed * dt - 0.25f * dt * dt;
    // Needs the speeds before and after the step, so verticalSpeed is written last. From rest over
    // one second: (7.71 - 9.8) * 2, about -4.18.
    const float rise = (ball.verticalSpeed - vertical + dt * -9.8f) * 2;
    transform->position(transform->position() + ball.horizontalDirection * ahead + Vector3::up() * rise);
    transform->rotation(Quaternion::AngleAxis(ahead / turnLength * 360, ball.rotateAxis) * transform->rotation());
    if (speed > 0.5f)
        ball.horizontalSpeedMag = speed - 0.5f * dt;
    ball.verticalSpeed = vertical;
}

void BallFreeFlyController::RollingOnGround(float dt) {
    // The distance under a slowing of 4 per second: a ball rolling at 4 falls to the resting speed
    // of 0.4 after 0.9 seconds and about 2 metres.
    const float ahead = ball.horizontalSpeedMag * dt - 2 * dt * dt;
    transform->position(transform->position() + ball.horizontalDirection * ahead);
    // Half a turn per turnLength, where flight makes a full one: 0.628 metres per turn fits a
    // radius of 0.1, so the ball rolls without slipping.
    transform->rotation(Quaternion::AngleAxis(ahead / turnLength * 180, ball.rotateAxis) * transform->rotation());
    ball.horizontalSpeedMag -= 4 * dt;
}

void BallFreeFlyController::DropToRoll() {
    ball.motion = Motion::RollingOnGround;
    ball.verticalSpeed = 0;
    SetHeight(groundHeight);
    useFootballTrack = false;
}

void BallFreeFlyController::BounceOnGround() {
    SetHeight(groundHeight);
    ball.position = transform->position();
    OnFreeFlyBallBounceOnGround();
    useFootballTrack = false;
}

void BallFreeFlyController::OnFreeFlyBallBounceOnGround() {
    if (ball.horizontalSpeedMag > 0.5f)
        ball.horizontalSpeedMag *= 0.6f;
    ball.verticalSpeed *= -0.6f;
}

void BallFreeFlyController::SetHeight(float height) {
    Vector3 position = transform->position();
    position.y = height;
    transform->position(position);
}

}
