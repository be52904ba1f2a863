#pragma once

#include "match/animation/flight/track_records.h"
#include "platform/engine/maths/spline.h"

namespace qx {

class FootballTrack;

/// One stretch of a track, from a kick or bounce to the next bounce, in closed form.
/// A `time` counts from the track's start, and an `elapsed` from the segment's.
class REFLECT FootballTrackSegment final : public Object {
    using Vector2 = Engine::Vector2;
    using Vector3 = Engine::Vector3;

public:
    static constexpr float eps = 1e-6f;

    /// It takes a copy of the track's coefficients, and does not keep the track alive.
    FootballTrackSegment(const FootballTrackSegmentInitializer& init, const Ref<FootballTrack>& track);
    HIDDEN FootballTrackSegment(const FootballTrackSegmentInitializer& init, const FootballTrackSegment& previous);

    PROPERTY Ref<FootballTrack> track() const { return owner.Lock(); }
    float GetStartTime() const { return init.startTime; }
    FootballTrackSegmentType GetTrackSegmentType() const { return init.type; }
    bool IsFallback() const { return init.IsFallback; }
    /// How long a flight lasts.
    float GetTrackSegmentBounceTime() const { return verticalLiftTime + verticalDropTime; }

    /// Past the end of a flight, the answer is that of the bounces after it.
    FootballTransform GetTransform(float time) const;
    Vector3 GetVelocity(float time) const;

    /// Relative to the start.
    Vector2 GetHorizontalPosition(float elapsed) const;
    float GetVerticalPosition(float elapsed) const;
    /// The turn since the start: its direction is the axis, and its length the angle in degrees.
    Vector3 GetRot(float elapsed) const;
    /// Path length and speed under air drag alone.
    float GetHorizontalShifting(float elapsed) const;
    float GetHorizontalSpeed(float elapsed) const;
    float GetVerticalVelocity(float elapsed) const;
    float GetRollingDistance(float elapsed) const;

    /// What follows the bounce at the end of this flight.
    Ref<FootballTrackSegment> GetNextTrackSegment() const;
    FootballTrackSegmentInitializer getNextInitializer() const;
    void GetNextInitializer(float elapsed, FootballTrackSegmentInitializer& next) const;
    /// Whether the impact is steep enough for the ball to grip; otherwise it slides.
    bool JudgeBounceRot(float elapsed) const;
    void BounceRot(float elapsed, FootballTrackSegmentInitializer& next) const;
    void BounceSlip(float elapsed, FootballTrackSegmentInitializer& next) const;

    /// See FootballTrack.
    void ModifyRollingTrackBounced(float time);
    void ModifyRollingTrackSliped(float time) { rollingSlipTime = time * 0.3f; }
    void ModifySBall(Vector2 startPos, Vector2 endPos, float time, bool isLeftCurve);
    void ModifyLiftBall(float distance, float time);

    /// Works out everything that does not depend on the time, in the three steps that follow.
    void Initialize();
    void GetInitHorizontalVelocity();
    void GetFactorK();
    void GetVerticalCritValues();

private:
    bool IsFlying() const { return init.type == FootballTrackSegmentType::Flying; }
    FootballTransform TransformAfter(float elapsed) const;
    float FlightHeight(float elapsed) const;
    float LiftBallHump(float elapsed) const;
    float HopHeight(float elapsed) const;
    float HopSpeed(int hop) const;
    Vector2 PointOnSpline(float elapsed) const;
    void Rebound(float elapsed, float horizontalSpeed, FootballTrackSegmentInitializer& next) const;

    FootballTrackSegmentInitializer init;
    FootballTrackInitializer ball;
    Weak<FootballTrack> owner;

    float initHorizontalSpeed = 0;
    float initHorizontalVelocityDirection = 0;
    float horizontalRadius = 0;
    float kVerticalDrag = 0;
    float kHorizontalDrag = 0;

    float vertKDragOverGSqrt = 0;
    float vertKDragMultGSqrt = 0;
    float verticalLiftTime = 0;
    float verticalLiftDist = 0;
    float verticalDropTime = 0;
    float verticalDropVelocity = 0;

    float horiKDragOverFSqrt = 0;
    float horiKDragMultFSqrt = 0;
    float rollingTime = 0;
    float rollingDist = 0;
    float rollingSlipTime = 0;
    float rollingBounceMaxHeight = 0;
    /// When each hop starts; the last entry is when the last one ends.
    std::vector<float> rollingBounceTime;

    bool liftBallControl = false;
    float liftBallControlHeight = 0;
    float liftBallControlTimeFactor = 0;
    float liftBallControlTime = 0;

    bool horizontalBezierFix = false;
    float horizontalBezierDist = 0;
    Ref<Engine::BezierSpline> bezierSpline;
    /// The share of horizontalBezierDist at which the ball reaches each of the spline's points.
    std::array<float, 7> bezierProportions{};
};

}
