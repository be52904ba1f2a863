#pragma once

#include "match/animation/flight/football_track_segment.h"

namespace qx {

/// The way of one kicked ball: flights joined by bounces, and a roll at the end. Any time can be sampled, in any order.
/// Times count from the kick, and a `direction` is a heading in the plane, in radians from +x towards +z.
/// Generating raises when the start state is not finite (after a duration of 0, say), or the ball never settles.
class REFLECT FootballTrack final : public Object {
    using Vector2 = Engine::Vector2;
    using Vector3 = Engine::Vector3;
    using Quaternion = Engine::Quaternion;
    using Coefficients = FootballTrackInitializer;

public:
    static constexpr float eps = 1e-6f;

    /// The start state, which the entry points fill before they call Generate.
    FootballTrackSegmentInitializer first;
    FootballTrackInitializer initializer;
    List<Ref<FootballTrackSegment>> trackSegments = nullptr;

    FootballTrack(const FootballTrackSegmentInitializer& first, const Coefficients& init);
    FootballTrack(Vector3 pos, Quaternion rot, const Coefficients& init);

    /// These two reach the target at that time. A sidespin so strong that the ball would circle short of the target
    /// is weakened until it does not.
    static Ref<FootballTrack> GenerateFlyingTrackByTime(const Coefficients& init, Vector3 targetPos, float time,
                                                        Vector3 pos, Quaternion rot, float initHorizontalAngelSpeed,
                                                        float initVerticalAngelSpeed);
    static Ref<FootballTrack> GenerateCurvedRollingTrack(const Coefficients& init, float time, Vector3 targetPos,
                                                         Vector3 pos, Quaternion rot, float initHorizontalAngelSpeed,
                                                         float initVerticalAngelSpeed);

    // Straight along the ground. A target velocity is the speed that the ball still has on arrival.
    static Ref<FootballTrack> GenerateRollingTrackByTargetTimeAndPosition(const Coefficients& init, float time,
                                                                          Vector3 targetPos, Vector3 pos,
                                                                          Quaternion rot, float initVerticalAngelSpeed);
    static Ref<FootballTrack> GenerateRollingTrackByTargetTimeAndDistance(const Coefficients& init, float time,
                                                                          float distance, float direction, Vector3 pos,
                                                                          Quaternion rot);
    static Ref<FootballTrack> GenerateRollingTrackByTargetTimeAndDistance(const Coefficients& init, float time,
                                                                          Vector2 distance, Vector3 pos,
                                                                          Quaternion rot);
    static Ref<FootballTrack> GenerateRollingTrackByTargetVelocityAndDistance(const Coefficients& init, float velocity,
                                                                              float distance, float direction,
                                                                              Vector3 pos, Quaternion rot);
    static Ref<FootballTrack> GenerateRollingTrackByTargetVelocityAndDistance(const Coefficients& init, float velocity,
                                                                              Vector2 distance, Vector3 pos,
                                                                              Quaternion rot);
    static Ref<FootballTrack> GenerateRollingTrackByTargetVelocityAndDistance(const Coefficients& init,
                                                                              Vector2 velocity, float distance,
                                                                              Vector3 pos, Quaternion rot);
    static Ref<FootballTrack> GenerateRollingTrackByTargetVelocityAndDistance(const Coefficients& init,
                                                                              Vector2 velocity, Vector2 distance,
                                                                              Vector3 pos, Quaternion rot);
    static Ref<FootballTrack> GenerateRollingTrackByTargetTimeAndVelocity(const Coefficients& init, float time,
                                                                          float velocity, float direction, Vector3 pos,
                                                                          Quaternion rot);
    static Ref<FootballTrack> GenerateRollingTrackByTargetTimeAndVelocity(const Coefficients& init, float time,
                                                                          Vector2 velocity, Vector3 pos,
                                                                          Quaternion rot);
    static Ref<FootballTrack> GenerateRollingTrackByInitialVelocity(const Coefficients& init, float velocity,
                                                                    float direction, Vector3 pos, Quaternion rot);
    static Ref<FootballTrack> GenerateRollingTrackByInitialVelocity(const Coefficients& init, Vector2 velocity,
                                                                    Vector3 pos, Quaternion rot);

    // The steps that fill `first`. Where two plane vectors are given, the distance gives the heading.
    void GetFlyingTrackByTime(Vector3 targetPos, float time);
    void GetCurvedRollingTrackByTime(Vector3 targetPos, float time);
    void GetRollingTrackByTargetTimeAndDistance(float time, float distance, float direction);
    void GetRollingTrackByTargetTimeAndDistance(float time, Vector2 distance);
    void GetRollingTrackByTargetVelocityAndDistance(float velocity, float distance, float direction);
    void GetRollingTrackByTargetVelocityAndDistance(float velocity, Vector2 distance);
    void GetRollingTrackByTargetVelocityAndDistance(Vector2 velocity, float distance);
    void GetRollingTrackByTargetVelocityAndDistance(Vector2 velocity, Vector2 distance);
    void GetRollingTrackByTargetTimeAndVelocity(float time, float velocity, float direction);
    void GetRollingTrackByTargetTimeAndVelocity(float time, Vector2 velocity);
    void Generate();

    // For a track that has been generated and not yet sampled.
    /// The last segment hops as often as fits into the time.
    void ModifyRollingTrackBounced(float time) { Last()->ModifyRollingTrackBounced(time); }
    /// The last segment slides for the first 30 % of the time.
    void ModifyRollingTrackSliped(float time) { Last()->ModifyRollingTrackSliped(time); }
    /// The first segment follows an S between the two points of the plane, and stops 5 m beyond the second.
    void ModifySBall(Vector2 startPos, Vector2 endPos, float time, bool isLeftCurve);
    /// The first segment gets a hump of 1 % of the distance at 80 % of the time.
    void ModifyLiftBall(float distance, float time) { trackSegments[0]->ModifyLiftBall(distance, time); }

    FootballTransform GetTransform(float time) const { return At(time)->GetTransform(time); }
    Vector3 GetVelocity(float time) const { return At(time)->GetVelocity(time); }
    /// The index of the last segment that has started, or 0.
    int GetTrackSegmentByTime(float time) const;

    Vector3 GetInitialPosition() const { return first.initialPosition; }
    float GetBaseDrag() const { return initializer.BaseDrag(); }
    float GetHorizontalRadius() const { return initializer.CurlRadius(first.initHorizontalAngelSpeed); }
    float GetAirDen() const { return initializer.airDen; }
    float GetCoeDrag() const { return initializer.coeDrag; }
    float GetCoeLift() const { return initializer.coeLift; }
    float GetFootballMass() const { return initializer.footballMass; }
    float GetBallRadius() const { return initializer.ballRadius; }
    float GetBounceFactor() const { return initializer.bounceFactor; }
    float GetFrictionFactor() const { return initializer.frictionFactor; }
    float GetGravity() const { return initializer.gravity; }
    float GetHorizontalDragAdjust() const { return initializer.horizontalDragAdjust; }
    float GetVerticalDragAdjust() const { return initializer.verticalDragAdjust; }

    // The start speed of a rolling ball that covers s in t, has speed v after s, or has speed v after t.
    float GetInitVelocityByDistance(float t, float s) const;
    float GetInitVelocityByVelocityAndDistance(float s, float v) const;
    float GetInitVelocityByVelocity(float t, float v) const;
    /// The speed from which a rolling ball stops after t0.
    float VelocityCalculator(float t0, float kHorizontalDrag, float f) const;

private:
    const Ref<FootballTrackSegment>& At(float time) const { return trackSegments[GetTrackSegmentByTime(time)]; }
    const Ref<FootballTrackSegment>& Last() const { return trackSegments[trackSegments.Count() - 1]; }
    void StartRolling(Vector2 velocity);
    /// A rolling ball's speed is the tangent of a phase that falls evenly with time.
    float PhaseRate() const;
    float PhaseOf(float speed) const;
    float SpeedAt(float phase) const;
};

}
