/*
 * Computes a ball's position, turn and speed at a given time from closed formulas instead of
 * stepping through the motion. A constructor stores the start state and runs Initialize, which
 * fills the drag, radius and phase fields that the const queries read. GetTransform answers for
 * its own stretch through TransformAfter. Past the end of a flight it builds the segment after the
 * bounce and asks that one, so a late query walks from bounce to bounce until a flight covers the
 * time or the ball rolls. Those later segments are built anew for each query.
 */
#include "match/animation/flight/football_track_segment.h"

#include "match/animation/flight/football_track.h"

namespace qx {

using namespace Engine;
using enum FootballTrackSegmentType;

namespace {

constexpr float velocityStep = 0.001f;
// These two factors scale only the turn that GetRot reports; the curl of the path uses the
// unscaled sidespin.
constexpr float shownFlyingSidespin = 1.1f;
constexpr float shownRollingSidespin = 1.8f;
constexpr float leastReboundSpeed = 1;

/// A ball that starts below the ground has no height to fall.
float FallRoot(float square) {
    // Without the clamp, a negative argument would give NaN and spread into the drop time.
    return std::sqrt(std::max(square, 0.0f));
}

}

FootballTrackSegment::FootballTrackSegment(const FootballTrackSegmentInitializer& init, const Ref<FootballTrack>& track)
    : init(init), ball(track->initializer), owner(track) {
    Initialize();
}

// Takes the coefficients from the previous segment, so bounces can be followed without locking the
// track. Hops, hump and spline are not carried over.
FootballTrackSegment::FootballTrackSegment(const FootballTrackSegmentInitializer& init,
                                           const FootballTrackSegment& previous)
    : init(init), ball(previous.ball), owner(previous.owner) {
    Initialize();
}

void FootballTrackSegment::Initialize() {
    GetInitHorizontalVelocity();
    // Must come before GetVerticalCritValues, which divides by kVerticalDrag.
    GetFactorK();
    GetVerticalCritValues();
}

void FootballTrackSegment::GetInitHorizontalVelocity() {
    initHorizontalSpeed = init.initialHorizontalVelocity.magnitude();
    initHorizontalVelocityDirection = HeadingOf(init.initialHorizontalVelocity);
}

void FootballTrackSegment::GetFactorK() {
    kVerticalDrag = ball.BaseDrag() * ball.verticalDragAdjust;
    kHorizontalDrag = ball.BaseDrag() * ball.horizontalDragAdjust;
    horizontalRadius = ball.CurlRadius(init.initHorizontalAngelSpeed);
}

void FootballTrackSegment::GetVerticalCritValues() {
    const float g = ball.gravity;
    const float speed = init.initialVerticalVelocity;
    const float clearance = init.initialPosition.y - ball.ballRadius;
    if (init.type == Rolling) {
        horiKDragOverFSqrt = std::sqrt(ball.BaseDrag() / ball.frictionFactor);
        horiKDragMultFSqrt = std::sqrt(ball.BaseDrag() * ball.frictionFactor);
        // Friction and air drag together slow the ball by f + k * v * v, which integrates to an
        // arc tangent for the time and a log cosine for the distance. With the default
        // coefficients, 10 m/s gives a phase of about 0.56, a stop after 2.98 s and 14.1 m.
        const float phase = std::atan(horiKDragOverFSqrt * initHorizontalSpeed);
        rollingTime = phase / horiKDragMultFSqrt;
        rollingDist = -std::log(std::cos(phase)) / ball.BaseDrag();
    } else if (IsFlying() && init.IsFallback) {
        // A downward start gives a negative lift time but a positive lift distance, as if the ball
        // had passed its apex earlier; the sum with the drop time is still the time to the ground.
        verticalLiftTime = speed / g;
        verticalLiftDist = speed * verticalLiftTime / 2;
        verticalDropTime = FallRoot((clearance + verticalLiftDist) * 2 / g);
    } else if (IsFlying() && speed > 0) {
        vertKDragOverGSqrt = std::sqrt(kVerticalDrag / g);
        vertKDragMultGSqrt = std::sqrt(kVerticalDrag * g);
        // Drag acts on the rise only, and the fall from the apex is free. With the defaults, 10
        // m/s upward peaks after about 0.97 s at 4.70 m, against 1.02 s and 5.11 m without drag.
        const float phase = std::atan(vertKDragOverGSqrt * speed);
        verticalLiftTime = phase / vertKDragMultGSqrt;
        verticalLiftDist = -std::log(std::cos(phase)) / kVerticalDrag;
        verticalDropTime = FallRoot((clearance + verticalLiftDist) * 2 / g);
    } else if (IsFlying()) {
        // A ball that starts level or downward has no rise, so verticalLiftTime stays 0 and time
        // since the apex equals elapsed time. From 1 m of clearance at -4 m/s it lands after about
        // 0.20 s.
        verticalDropVelocity = speed;
        verticalDropTime = std::max((speed + FallRoot(speed * speed + 2 * g * clearance)) / g, 0.0f);
    }
}

FootballTransform FootballTrackSegment::GetTransform(float time) const {
    const float elapsed = time - init.startTime;
    if (elapsed < 0)
        return {init.initialPosition, init.initialRotation()};
    // The recursion ends because each bounce keeps only a share of the vertical speed. With a
    // bounceFactor of 0.6, an impact at 5 m/s rebounds at about 3, 1.8, 1.1 and then 0.6 m/s,
    // which is below leastReboundSpeed and rolls.
    if (IsFlying() && elapsed > GetTrackSegmentBounceTime()) {
        const RecursionGuard guard;
        return GetNextTrackSegment()->GetTransform(time);
    }
    return TransformAfter(elapsed);
}

FootballTransform FootballTrackSegment::TransformAfter(float elapsed) const {
    const Vector2 offset = GetHorizontalPosition(elapsed);
    const Vector3 turn = GetRot(elapsed);
    return {init.initialPosition + Vector3(offset.x, GetVerticalPosition(elapsed), offset.y),
            Quaternion::AngleAxis(-turn.magnitude(), turn) * init.initialRotation()};
}

// A forward difference over a millisecond, so it includes the hump, the hops and the spline, which
// GetHorizontalSpeed and GetVerticalVelocity leave out. Before the start both positions are the
// same and the result is zero.
Vector3 FootballTrackSegment::GetVelocity(float time) const {
    return (GetTransform(time + velocityStep).position - GetTransform(time).position) / velocityStep;
}

Vector2 FootballTrackSegment::GetHorizontalPosition(float elapsed) const {
    if (horizontalBezierFix)
        return PointOnSpline(elapsed);
    if (init.type == Rolling)
        return DirectionOf(initHorizontalVelocityDirection) * GetRollingDistance(elapsed);
    // Travelling an arc s on a circle of radius R gives a chord of 2R * sin(s / 2R), turned from
    // the start heading by half the arc's angle. For s = 10 and R = 50 that is 0.1 rad and 9.98 m.
    // R is signed: a negative one flips both factors, so the length stays positive and only the
    // bend changes side.
    const float halfArc = GetHorizontalShifting(elapsed) / horizontalRadius / 2;
    return DirectionOf(initHorizontalVelocityDirection - halfArc) * (2 * horizontalRadius * std::sin(halfArc));
}

float FootballTrackSegment::GetVerticalPosition(float elapsed) const {
    return IsFlying() ? LiftBallHump(elapsed) + FlightHeight(elapsed) : HopHeight(elapsed);
}

float FootballTrackSegment::FlightHeight(float elapsed) const {
    const float g = ball.gravity;
    if (init.IsFallback)
        return init.initialVerticalVelocity * elapsed - g / 2 * elapsed * elapsed;
    const float sinceApex = elapsed - verticalLiftTime;
    // At elapsed 0 the logarithm cancels verticalLiftDist exactly, so the height starts at 0.
    if (sinceApex < 0)
        return verticalLiftDist + std::log(std::cos(sinceApex * vertKDragMultGSqrt)) / kVerticalDrag;
    // Serves both kinds of start: after a rise verticalDropVelocity is 0, and without a rise
    // sinceApex equals elapsed.
    return verticalLiftDist - g / 2 * sinceApex * sinceApex + verticalDropVelocity * elapsed;
}

Vector3 FootballTrackSegment::GetRot(float elapsed) const {
    const Vector2 heading = DirectionOf(initHorizontalVelocityDirection);
    // The horizontal axis at right angles to the heading, about which topspin turns the ball.
    const Vector3 across(heading.y, 0, -heading.x);
    const float sidespin = init.initHorizontalAngelSpeed * elapsed;
    float topspin = init.initVerticalAngelSpeed * elapsed;
    if (IsFlying())
        return (across * topspin + Vector3::up() * (sidespin * shownFlyingSidespin)) * Mathf::Rad2Deg;
    if (init.type != Rolling)
        return Vector3::up() * (sidespin * shownRollingSidespin * Mathf::Rad2Deg);
    // Until rollingSlipTime the ball spins at its own rate; after that it turns by distance over
    // radius, 10 rad per metre for a radius of 0.1. Adding the turn made while slipping keeps the
    // angle continuous.
    if (elapsed > rollingSlipTime)
        topspin = GetRollingDistance(elapsed - rollingSlipTime) / ball.ballRadius +
                  init.initVerticalAngelSpeed * rollingSlipTime;
    return across * (topspin * Mathf::Rad2Deg);
}

float FootballTrackSegment::GetHorizontalShifting(float elapsed) const {
    // The integral of GetHorizontalSpeed. With the defaults, 20 m/s covers about 17.3 m in the
    // first second and drops to 15.0 m/s.
    return std::log1p(initHorizontalSpeed * kHorizontalDrag * elapsed) / kHorizontalDrag;
}

float FootballTrackSegment::GetHorizontalSpeed(float elapsed) const {
    return initHorizontalSpeed / (initHorizontalSpeed * elapsed * kHorizontalDrag + 1);
}

float FootballTrackSegment::GetVerticalVelocity(float elapsed) const {
    if (init.IsFallback)
        return init.initialVerticalVelocity - ball.gravity * elapsed;
    const float sinceApex = elapsed - verticalLiftTime;
    // The rising branch returns the start speed at elapsed 0 and reaches 0 at the apex, where the
    // falling branch takes over.
    return sinceApex < 0 ? std::tan(-sinceApex * vertKDragMultGSqrt) / vertKDragOverGSqrt
                         : verticalDropVelocity - sinceApex * ball.gravity;
}

float FootballTrackSegment::GetRollingDistance(float elapsed) const {
    // The ball has stopped; going on with the cosine would make it roll back.
    if (elapsed >= rollingTime)
        return rollingDist;
    return rollingDist + std::log(std::cos((elapsed - rollingTime) * horiKDragMultFSqrt)) / ball.BaseDrag();
}

Ref<FootballTrackSegment> FootballTrackSegment::GetNextTrackSegment() const {
    return New<FootballTrackSegment>(getNextInitializer(), *this);
}

FootballTrackSegmentInitializer FootballTrackSegment::getNextInitializer() const {
    FootballTrackSegmentInitializer next;
    // Set here because the overload below does not touch startTime. IsFallback keeps its default
    // of false, so the next rise has drag again.
    next.startTime = init.startTime + GetTrackSegmentBounceTime();
    GetNextInitializer(GetTrackSegmentBounceTime(), next);
    return next;
}

void FootballTrackSegment::GetNextInitializer(float elapsed, FootballTrackSegmentInitializer& next) const {
    // Not by track time: adding the start time and taking it off again could land just past this flight's end.
    const FootballTransform impact = TransformAfter(elapsed);
    next.initialPosition = impact.position;
    next.initialRotation(impact.rotation);
    if (JudgeBounceRot(elapsed))
        BounceRot(elapsed, next);
    else
        BounceSlip(elapsed, next);
    // Must follow the bounce, which sets the vertical speed tested here.
    next.type = std::abs(next.initialVerticalVelocity) < leastReboundSpeed ? Rolling : Flying;
}

bool FootballTrackSegment::JudgeBounceRot(float elapsed) const {
    const float steepness = std::abs(GetVerticalVelocity(elapsed) / GetHorizontalSpeed(elapsed));
    // With the defaults the limit is 2 / (3 * 5 * 1.6), about 0.083, so 1 m/s down at 10 m/s along
    // grips and 0.5 m/s slides.
    return steepness > 2 / (ball.frictionFactor * 5 * (ball.bounceFactor + 1));
}

void FootballTrackSegment::BounceRot(float elapsed, FootballTrackSegmentInitializer& next) const {
    // The weights are those of a thin hollow sphere that leaves the ground rolling. Without spin,
    // 10 m/s becomes 6 m/s, and Rebound's 60 rad/s times a radius of 0.1 matches it.
    Rebound(elapsed, 0.6f * GetHorizontalSpeed(elapsed) + 0.4f * init.initVerticalAngelSpeed * ball.ballRadius, next);
}

void FootballTrackSegment::BounceSlip(float elapsed, FootballTrackSegmentInitializer& next) const {
    const float friction = ball.frictionFactor * (ball.bounceFactor + 1);
    // The vertical speed is negative at impact, so this slows the ball: with the defaults, -0.5
    // m/s takes 2.4 m/s off. At the limit of JudgeBounceRot it leaves 0.6 of the speed, the same
    // as a grip without spin.
    Rebound(elapsed, GetHorizontalSpeed(elapsed) + GetVerticalVelocity(elapsed) * friction, next);
}

void FootballTrackSegment::Rebound(float elapsed, float horizontalSpeed, FootballTrackSegmentInitializer& next) const {
    // The direction of travel turns by the whole arc angle, twice what the chord in
    // GetHorizontalPosition turns.
    const float heading = initHorizontalVelocityDirection - GetHorizontalShifting(elapsed) / horizontalRadius;
    next.initialHorizontalVelocity = DirectionOf(heading) * horizontalSpeed;
    next.initialVerticalVelocity = -GetVerticalVelocity(elapsed) * ball.bounceFactor;
    next.initHorizontalAngelSpeed = init.initHorizontalAngelSpeed * ball.bounceFactor;
    next.initVerticalAngelSpeed =
        init.initVerticalAngelSpeed * 0.4f + 0.6f * GetHorizontalSpeed(elapsed) / ball.ballRadius;
}

}
