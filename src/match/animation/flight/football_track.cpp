/*
 * Works out how a kicked ball must start to meet a target, then builds its path as a chain of
 * segments. The Get...Track steps fill `first`: flights and curved rolls ask InverseHelper, while
 * straight rolls use the closed formulas at the end. Generate then turns `first` into
 * `trackSegments`, which sampling and the Modify calls depend on, so it has to run between the
 * two.
 */
#include "match/animation/flight/football_track.h"

#include "match/animation/flight/inverse_helper.h"

namespace qx {

using namespace Engine;

namespace {

// A limit on the chain: a track that would need a 201st segment raises instead of looping on.
constexpr int mostSegments = 200;

void RequireFinite(const FootballTrackSegmentInitializer& start) {
    // One sum tests all the values, because an infinity or NaN in any term leaves the total not
    // finite. Opposite infinities add up to NaN, so they cannot cancel out.
    if (!std::isfinite(start.startTime + start.initialPosition.sqrMagnitude() +
                       start.initialHorizontalVelocity.sqrMagnitude() + start.initialVerticalVelocity +
                       start.initHorizontalAngelSpeed + start.initVerticalAngelSpeed))
        throw ArgumentException("The ball's position, speed or spin is not a finite number.");
}

}

FootballTrack::FootballTrack(const FootballTrackSegmentInitializer& first, const Coefficients& init)
    : first(first), initializer(init) {}

FootballTrack::FootballTrack(Vector3 pos, Quaternion rot, const Coefficients& init) : initializer(init) {
    first.initialPosition = pos;
    first.initialRotation(rot);
}

void FootballTrack::GetFlyingTrackByTime(Vector3 targetPos, float time) {
    // The solver receives this track, so position and spin must be in `first` before the call. The
    // plane vector takes x and z, and height is kept apart.
    const InverseResult solved = InverseHelper::GetInitialVelocityByTime(this, targetPos, time);
    first.type = FootballTrackSegmentType::Flying;
    first.initialHorizontalVelocity = {solved.InitialVelocity.x, solved.InitialVelocity.z};
    first.initialVerticalVelocity = solved.InitialVelocity.y;
    first.IsFallback = solved.IsFallback;
}

void FootballTrack::GetCurvedRollingTrackByTime(Vector3 targetPos, float time) {
    const Vector3 velocity = InverseHelper::GetInitialHorizontalVelocityByTime(this, targetPos, time).InitialVelocity;
    first.type = FootballTrackSegmentType::CurvedRolling;
    first.initialHorizontalVelocity = {velocity.x, velocity.z};
    first.initialVerticalVelocity = 0;
}

void FootballTrack::GetRollingTrackByTargetTimeAndDistance(float time, float distance, float direction) {
    // An unreachable target gives an infinite speed here, which Generate later rejects through
    // RequireFinite.
    StartRolling(DirectionOf(direction) * GetInitVelocityByDistance(time, distance));
}

void FootballTrack::GetRollingTrackByTargetTimeAndDistance(float time, Vector2 distance) {
    GetRollingTrackByTargetTimeAndDistance(time, distance.magnitude(), HeadingOf(distance));
}

void FootballTrack::GetRollingTrackByTargetVelocityAndDistance(float velocity, float distance, float direction) {
    StartRolling(DirectionOf(direction) * GetInitVelocityByVelocityAndDistance(distance, velocity));
}

void FootballTrack::GetRollingTrackByTargetVelocityAndDistance(float velocity, Vector2 distance) {
    GetRollingTrackByTargetVelocityAndDistance(velocity, distance.magnitude(), HeadingOf(distance));
}

void FootballTrack::GetRollingTrackByTargetVelocityAndDistance(Vector2 velocity, float distance) {
    GetRollingTrackByTargetVelocityAndDistance(velocity.magnitude(), distance, HeadingOf(velocity));
}

void FootballTrack::GetRollingTrackByTargetVelocityAndDistance(Vector2 velocity, Vector2 distance) {
    GetRollingTrackByTargetVelocityAndDistance(velocity.magnitude(), distance);
}

void FootballTrack::GetRollingTrackByTargetTimeAndVelocity(float time, float velocity, float direction) {
    StartRolling(DirectionOf(direction) * GetInitVelocityByVelocity(time, velocity));
}

void FootballTrack::GetRollingTrackByTargetTimeAndVelocity(float time, Vector2 velocity) {
    GetRollingTrackByTargetTimeAndVelocity(time, velocity.magnitude(), HeadingOf(velocity));
}

void FootballTrack::StartRolling(Vector2 velocity) {
    first.type = FootballTrackSegmentType::Rolling;
    first.initialHorizontalVelocity = velocity;
}

void FootballTrack::Generate() {
    const List<Ref<FootballTrackSegment>> segments;
    // Each segment supplies the start state of the one after it. Flights continue the chain, and
    // the first segment of another type closes it.
    for (FootballTrackSegmentInitializer start = first;; start = segments.Items().back()->getNextInitializer()) {
        RequireFinite(start);
        if (segments.Count() == mostSegments)
            throw InvalidOperationException("With these coefficients the ball never stops bouncing.");
        segments.Add(New<FootballTrackSegment>(start, this));
        if (start.type != FootballTrackSegmentType::Flying)
            break;
    }
    // Assigned only once the chain is complete, so a raise on the way leaves the earlier segments
    // in place.
    trackSegments = segments;
}

void FootballTrack::ModifySBall(Vector2 startPos, Vector2 endPos, float time, bool isLeftCurve) {
    trackSegments[0]->ModifySBall(startPos, endPos, time, isLeftCurve);
}

// With segments starting at 0, 1.2 and 1.9, a time of 1.5 gives index 1, and so does exactly 1.2.
// Times before the start give 0, and times past the end give the last segment.
int FootballTrack::GetTrackSegmentByTime(float time) const {
    int index = 0;
    while (index + 1 < trackSegments.Count() && trackSegments[index + 1]->GetStartTime() <= time)
        ++index;
    return index;
}

// Take drag 0.04 and friction 1, so the phase falls by 0.2 a second. For 8.66 m in 2 s, the phase
// used is 0.4 and the start phase about 0.90, which gives about 6.3 m/s. For 5 s the start phase
// of about 0.80 is below the 1.0 used, so the ball is sent at 5 m/s to stop at 8.66 m.
float FootballTrack::GetInitVelocityByDistance(float t, float s) const {
    // The formula would send the ball out and back, and a rolling ball never turns round.
    if (s == 0)
        return 0;
    // In no time at all there is no such speed; the arc tangent would hide that.
    if (!(t > 0))
        return Mathf::Infinity;
    const float phaseUsed = PhaseRate() * t;
    const float phase = std::atan((std::exp(GetBaseDrag() * s) - std::cos(phaseUsed)) / std::sin(phaseUsed));
    // The formula holds for a ball that still rolls at t. Over a short way in a long time it would have stopped
    // already, far beyond s, or it gives no speed at all: such a ball is sent to come to rest after s metres.
    if (phase > phaseUsed && phase < Mathf::PI / 2)
        return SpeedAt(phase);
    return GetInitVelocityByVelocityAndDistance(s, 0);
}

// Over a distance s the cosine of the phase grows by exp(drag * s), so dividing the arrival cosine
// by that factor gives the cosine at the start.
float FootballTrack::GetInitVelocityByVelocityAndDistance(float s, float v) const {
    return SpeedAt(std::acos(std::cos(PhaseOf(v)) / std::exp(GetBaseDrag() * s)));
}

float FootballTrack::GetInitVelocityByVelocity(float t, float v) const {
    const float phase = PhaseOf(v) + PhaseRate() * t;
    // Phases stay below a quarter turn, where the tangent runs to infinity. A ball that must still
    // be this fast after so long has no finite start speed.
    return phase < Mathf::PI / 2 ? SpeedAt(phase) : Mathf::Infinity;
}

float FootballTrack::VelocityCalculator(float t0, float kHorizontalDrag, float f) const {
    return std::tan(std::sqrt(kHorizontalDrag * f) * t0) * std::sqrt(f / kHorizontalDrag);
}

// Friction plus drag times speed squared slows the ball, which makes its phase fall at this
// constant rate. Drag and friction must both be above 0, since the conversions divide by them.
float FootballTrack::PhaseRate() const {
    return std::sqrt(GetBaseDrag() * GetFrictionFactor());
}

float FootballTrack::PhaseOf(float speed) const {
    return std::atan(std::sqrt(GetBaseDrag() / GetFrictionFactor()) * speed);
}

// The phase divided by its rate is the time left until the ball stops, which is what
// VelocityCalculator takes. With drag 0.04 and friction 1, phase 0.785 means 3.93 s and 5 m/s.
float FootballTrack::SpeedAt(float phase) const {
    return VelocityCalculator(phase / PhaseRate(), GetBaseDrag(), GetFrictionFactor());
}

}
