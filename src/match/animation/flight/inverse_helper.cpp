/*
 * Runs the flight formulas of a track segment backwards, from a target and a time to a start
 * velocity. The static functions build a solver, give it the target position and then the time,
 * and ask for the result. Horizontal and vertical motion are solved apart: the horizontal speed
 * has a direct formula, while a flight that rises and then falls needs Newton's method. The track
 * passed in is not only read, as aiming can reduce its sidespin.
 */
#include "match/animation/flight/inverse_helper.h"

namespace qx {

using namespace Engine;

namespace {

constexpr int mostCorrections = 5;
constexpr float noRoot = -1;
constexpr float timeTolerance = 1e-6f;

Ref<InverseHelper> AimedAt(const Ref<FootballTrack>& track, Vector3 target, float time) {
    const Ref<InverseHelper> solver = New<InverseHelper>(track);
    // Must come before the time, because SetTargetTime compares targetHeight with the heights
    // reachable in that time.
    solver->SetTargetPosition(target);
    solver->SetTargetTime(time);
    return solver;
}

}

float EquationSolver::NewtonMethod(const Delegate<float(float)>& target, const Delegate<float(float)>& grad,
                                   float tryRoot, float tolerence) {
    float root = tryRoot;
    float miss = target(root);
    for (int step = 0; step < mostCorrections && std::abs(miss) > tolerence; ++step) {
        root -= miss / grad(root);
        miss = target(root);
    }
    // A NaN miss ends the loop and fails this comparison too, so it also yields noRoot.
    return std::abs(miss) <= tolerence ? root : noRoot;
}

InverseResult InverseHelper::GetInitialVelocityByTime(const Ref<FootballTrack>& track, Vector3 targetPos, float time) {
    return AimedAt(track, targetPos, time)->GetInitialVelocity();
}

InverseResult InverseHelper::GetInitialHorizontalVelocityByTime(const Ref<FootballTrack>& track, Vector3 targetPos,
                                                                float time) {
    return AimedAt(track, targetPos, time)->GetInitialHorizontalVelocity();
}

// Members are initialised in the order the header declares them: track must stay ahead of
// everything read through it, and kv and g ahead of the two roots.
InverseHelper::InverseHelper(Ref<FootballTrack> source)
    : track(std::move(source)), kh(track->GetBaseDrag() * track->GetHorizontalDragAdjust()),
      kv(track->GetBaseDrag() * track->GetVerticalDragAdjust()), g(track->GetGravity()), sqrtKVMultG(std::sqrt(kv * g)),
      sqrtKVOverG(std::sqrt(kv / g)) {}

void InverseHelper::SetTargetPosition(Vector3 targetPos) {
    const Vector3 way = targetPos - track->GetInitialPosition();
    const Vector2 chord(way.x, way.z);
    // No chord is longer than the diameter. The radius grows as the spin shrinks: with a radius of
    // 10 and a chord of 25, the spin is scaled by 0.8 and the radius becomes 12.5, so the path is
    // a half circle.
    if (const float diameter = 2 * std::abs(track->GetHorizontalRadius()); chord.magnitude() > diameter)
        track->first.initHorizontalAngelSpeed *= diameter / chord.magnitude();

    // Read again, since the sidespin may just have changed. The clamp below keeps rounding from
    // pushing the arcsine out of its domain.
    const float radius = track->GetHorizontalRadius();
    const float halfArc = std::asin(Mathf::Clamp(chord.magnitude() * 0.5f / radius, -1, 1));
    horizontalDistance = radius * halfArc * 2;
    // GetHorizontalPosition in the segment subtracts half the arc from the start heading, so it is
    // added here.
    initHorizontalVelocityDirection = halfArc + HeadingOf(chord);
    targetHeight = way.y;
}

void InverseHelper::SetTargetTime(float time) {
    targetTime = time;
    const float phase = sqrtKVMultG * time;
    // ApexHeight(phase) is the height of a ball that peaks exactly at the target time. With the
    // default coefficients and 1 s, a target from about 5.04 m up is met while rising, one at
    // -4.89 m or lower by dropping, and the rest are Mixed.
    if (phase < Mathf::PI / 2 && targetHeight >= ApexHeight(phase))
        trackType = InverseTrackType::Lift;
    else
        trackType = targetHeight <= -g / 2 * time * time ? InverseTrackType::Drop : InverseTrackType::Mixed;
}

InverseResult InverseHelper::GetInitialVelocity() {
    InverseResult result = GetInitialHorizontalVelocity();
    // The final answer for a Drop, and what remains when the Mixed solution fails.
    initVerticalVelo = SpeedWithoutDrag();
    if (trackType == InverseTrackType::Lift) {
        const float phase = sqrtKVMultG * targetTime;
        // Solves the rising branch of the segment's height for the start speed, using the cosine
        // of a difference.
        initVerticalVelo = (std::exp(targetHeight * kv) - std::cos(phase)) / (std::sin(phase) * sqrtKVOverG);
    } else if (trackType == InverseTrackType::Mixed) {
        const float root = EquationSolver::NewtonMethod(
            {this, &InverseHelper::GetMixedVerticalTimeGap}, {this, &InverseHelper::GetMixedVerticalTimeGapOverAtan},
            std::atan(GetMixedTryVerticalVelocityByTime() * sqrtKVOverG), timeTolerance);
        // A root outside the first quarter turn solves the equation, but is no rising ball's.
        result.IsFallback = !(root >= 0 && root < Mathf::PI / 2);
        if (!result.IsFallback)
            initVerticalVelo = std::tan(root) / sqrtKVOverG;
    }
    result.InitialVelocity.y = initVerticalVelo;
    return result;
}

InverseResult InverseHelper::GetInitialHorizontalVelocity() {
    // The inverse of the segment's GetHorizontalShifting: with the defaults, 17.3 m in 1 s needs
    // about 20 m/s. The time must not be zero.
    initHorizontalVelo = std::expm1(kh * horizontalDistance) / (kh * targetTime);
    const Vector2 velocity = DirectionOf(initHorizontalVelocityDirection) * initHorizontalVelo;
    return {{velocity.x, 0, velocity.y}};
}

float InverseHelper::GetMixedTryVerticalVelocityByTime() const {
    const float toReachHeight = std::tan(std::acos(std::exp(-targetHeight * kv))) / sqrtKVOverG;
    // The larger guess keeps the apex from lying below the target, where the time gap would take
    // the root of a negative number. For a target below the start, toReachHeight is NaN and must
    // not be used.
    return targetHeight > 0 ? std::max(SpeedWithoutDrag(), toReachHeight) : SpeedWithoutDrag();
}

float InverseHelper::GetMixedVerticalTimeGap(float atan) const {
    // Fall time from the apex to the target, plus rise time, less the time allowed.
    return std::sqrt((ApexHeight(atan) - targetHeight) * 2 / g) + atan / sqrtKVMultG - targetTime;
}

float InverseHelper::GetMixedVerticalTimeGapOverAtan(float atan) const {
    return 1 / sqrtKVMultG + std::tan(atan) / (kv * std::sqrt(2 * g * (ApexHeight(atan) - targetHeight)));
}

float InverseHelper::SpeedWithoutDrag() const {
    return (targetHeight + targetTime * (g * 0.5f * targetTime)) / targetTime;
}

float InverseHelper::ApexHeight(float atan) const {
    // The same rise as the segment's verticalLiftDist; the angle must stay below a quarter turn.
    return -std::log(std::cos(atan)) / kv;
}

}
