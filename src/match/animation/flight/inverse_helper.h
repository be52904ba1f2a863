#pragma once

#include "match/animation/flight/football_track.h"

namespace qx {

class REFLECT EquationSolver {
public:
    /// A root of `target`, whose derivative is `grad`; -1 when five corrections do not come within the tolerance.
    static float NewtonMethod(const Delegate<float(float)>& target, const Delegate<float(float)>& grad, float tryRoot,
                              float tolerence);
};

/// How the ball meets its target: still rising, after rising and turning over, or without ever rising.
enum class REFLECT InverseTrackType { Lift, Mixed, Drop };

struct REFLECT InverseResult {
    Engine::Vector3 InitialVelocity;
    /// The vertical speed is that of a flight without drag, which the track must then fly too.
    bool IsFallback = false;
};

/// Finds the start velocity with which a track's ball reaches a position at a time.
class REFLECT InverseHelper final : public Object {
public:
    static InverseResult GetInitialVelocityByTime(const Ref<FootballTrack>& track, Engine::Vector3 targetPos,
                                                  float time);
    /// For a ball that curls along the ground.
    static InverseResult GetInitialHorizontalVelocityByTime(const Ref<FootballTrack>& track, Engine::Vector3 targetPos,
                                                            float time);

    explicit InverseHelper(Ref<FootballTrack> track);

    /// Weakens the track's sidespin when its circle is too small to reach the target.
    void SetTargetPosition(Engine::Vector3 targetPos);
    /// After SetTargetPosition.
    void SetTargetTime(float time);
    InverseTrackType GetTrackType() const { return trackType; }
    InverseResult GetInitialVelocity();
    InverseResult GetInitialHorizontalVelocity();

    /// The first guess for a Mixed flight.
    float GetMixedTryVerticalVelocityByTime() const;
    /// By how much a Mixed flight is late, and the derivative of that, over the arc tangent of the scaled start speed.
    float GetMixedVerticalTimeGap(float atan) const;
    float GetMixedVerticalTimeGapOverAtan(float atan) const;

private:
    float SpeedWithoutDrag() const;
    float ApexHeight(float atan) const;

    Ref<FootballTrack> track;
    float kh;
    float kv;
    float g;
    float sqrtKVMultG;
    float sqrtKVOverG;
    float targetTime = 0;
    float targetHeight = 0;
    InverseTrackType trackType = InverseTrackType::Lift;
    /// Along the circle.
    float horizontalDistance = 0;
    float initHorizontalVelocityDirection = 0;
    float initHorizontalVelo = 0;
    float initVerticalVelo = 0;
};

}
