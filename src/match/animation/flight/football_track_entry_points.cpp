/*
 * Each entry point passes Build a small function that fills the start state of a new track, and
 * Build then generates the segments and returns the track. The flying, curved and target-position
 * forms set spin as well; the others leave it at its initial value. Overloads differ in whether
 * speed, distance and heading arrive as numbers or plane vectors, and the matching member step
 * sorts that out. Errors raised by Generate pass through to the caller, so no half-built track is
 * returned.
 */
#include "match/animation/flight/football_track.h"

// The ways to make a whole track in one call.
namespace qx {

using namespace Engine;

namespace {

// The fill function must leave `first` complete, because Generate reads it straight afterwards. It
// runs before Build returns, so the lambdas below can capture their arguments by reference.
template <class Fill>
Ref<FootballTrack> Build(const FootballTrackInitializer& init, Vector3 pos, Quaternion rot, const Fill& fill) {
    const Ref<FootballTrack> track = New<FootballTrack>(pos, rot, init);
    fill(*track);
    track->Generate();
    return track;
}

// Sidespin is the horizontal value and topspin the vertical one. Both are floats, so swapping them
// would compile unnoticed.
void SetSpin(FootballTrack& track, float sidespin, float topspin) {
    track.first.initHorizontalAngelSpeed = sidespin;
    track.first.initVerticalAngelSpeed = topspin;
}

}

Ref<FootballTrack> FootballTrack::GenerateFlyingTrackByTime(const Coefficients& init, Vector3 targetPos, float time,
                                                            Vector3 pos, Quaternion rot, float initHorizontalAngelSpeed,
                                                            float initVerticalAngelSpeed) {
    return Build(init, pos, rot, [&](FootballTrack& track) {
        // Spin goes in first, because the solver works from the track and has to find a velocity
        // that suits a spinning ball.
        SetSpin(track, initHorizontalAngelSpeed, initVerticalAngelSpeed);
        track.GetFlyingTrackByTime(targetPos, time);
    });
}

Ref<FootballTrack> FootballTrack::GenerateCurvedRollingTrack(const Coefficients& init, float time, Vector3 targetPos,
                                                             Vector3 pos, Quaternion rot,
                                                             float initHorizontalAngelSpeed,
                                                             float initVerticalAngelSpeed) {
    return Build(init, pos, rot, [&](FootballTrack& track) {
        // As with a flight, the spin must be in place before the solver runs. The sidespin also
        // sets the curl radius that the track reports.
        SetSpin(track, initHorizontalAngelSpeed, initVerticalAngelSpeed);
        track.GetCurvedRollingTrackByTime(targetPos, time);
    });
}

Ref<FootballTrack> FootballTrack::GenerateRollingTrackByTargetTimeAndPosition(const Coefficients& init, float time,
                                                                              Vector3 targetPos, Vector3 pos,
                                                                              Quaternion rot,
                                                                              float initVerticalAngelSpeed) {
    return Build(init, pos, rot, [&](FootballTrack& track) {
        // A straight roll takes no sidespin, so only the vertical spin is passed on.
        SetSpin(track, 0, initVerticalAngelSpeed);
        // Only the way along the ground counts, and the target's height is ignored. From x 1, z 2
        // to x 4, z 6 the difference is (3, 4): 5 m at a heading of about 0.93 radians.
        track.GetRollingTrackByTargetTimeAndDistance(time, {targetPos.x - pos.x, targetPos.z - pos.z});
    });
}

// If the ball would stop before the time is up, it is sent to come to rest at the distance
// instead. A time of 0 with a distance above 0 raises in Generate.
Ref<FootballTrack> FootballTrack::GenerateRollingTrackByTargetTimeAndDistance(const Coefficients& init, float time,
                                                                              float distance, float direction,
                                                                              Vector3 pos, Quaternion rot) {
    return Build(init, pos, rot, [&](FootballTrack& track) {
        track.GetRollingTrackByTargetTimeAndDistance(time, distance, direction);
    });
}

// The vector carries both the length of the way and its heading, relative to `pos`.
Ref<FootballTrack> FootballTrack::GenerateRollingTrackByTargetTimeAndDistance(const Coefficients& init, float time,
                                                                              Vector2 distance, Vector3 pos,
                                                                              Quaternion rot) {
    return Build(init, pos, rot,
                 [&](FootballTrack& track) { track.GetRollingTrackByTargetTimeAndDistance(time, distance); });
}

// The velocity is the one on arrival, so the start speed is higher whenever there is a distance to
// cover. An arrival speed of 0 makes the ball stop exactly at the distance.
Ref<FootballTrack> FootballTrack::GenerateRollingTrackByTargetVelocityAndDistance(const Coefficients& init,
                                                                                  float velocity, float distance,
                                                                                  float direction, Vector3 pos,
                                                                                  Quaternion rot) {
    return Build(init, pos, rot, [&](FootballTrack& track) {
        track.GetRollingTrackByTargetVelocityAndDistance(velocity, distance, direction);
    });
}

// The arrival speed is a plain number here, so the heading comes from the distance vector.
Ref<FootballTrack> FootballTrack::GenerateRollingTrackByTargetVelocityAndDistance(const Coefficients& init,
                                                                                  float velocity, Vector2 distance,
                                                                                  Vector3 pos, Quaternion rot) {
    return Build(init, pos, rot,
                 [&](FootballTrack& track) { track.GetRollingTrackByTargetVelocityAndDistance(velocity, distance); });
}

// Here the velocity vector gives the heading, and the distance is only a length along it.
Ref<FootballTrack> FootballTrack::GenerateRollingTrackByTargetVelocityAndDistance(const Coefficients& init,
                                                                                  Vector2 velocity, float distance,
                                                                                  Vector3 pos, Quaternion rot) {
    return Build(init, pos, rot,
                 [&](FootballTrack& track) { track.GetRollingTrackByTargetVelocityAndDistance(velocity, distance); });
}

// Only the length of the velocity matters, as the distance vector sets the heading. A velocity of
// (0, 3) with a distance of (4, 0) rolls 4 m along +x and arrives at 3 m/s. Both arguments have
// the same type, so their order needs care.
Ref<FootballTrack> FootballTrack::GenerateRollingTrackByTargetVelocityAndDistance(const Coefficients& init,
                                                                                  Vector2 velocity, Vector2 distance,
                                                                                  Vector3 pos, Quaternion rot) {
    return Build(init, pos, rot,
                 [&](FootballTrack& track) { track.GetRollingTrackByTargetVelocityAndDistance(velocity, distance); });
}

// Fixes the speed left after a time and lets the distance follow. Too long a time for that speed
// would need an infinite start, and Generate raises. With drag 0.04 and friction 1, 5 m/s after 1
// s needs about 7.5 m/s at the start, while 5 m/s after 4 s is out of reach.
Ref<FootballTrack> FootballTrack::GenerateRollingTrackByTargetTimeAndVelocity(const Coefficients& init, float time,
                                                                              float velocity, float direction,
                                                                              Vector3 pos, Quaternion rot) {
    return Build(init, pos, rot, [&](FootballTrack& track) {
        track.GetRollingTrackByTargetTimeAndVelocity(time, velocity, direction);
    });
}

// A straight roll keeps its heading while it slows, so the final velocity's direction also serves
// for the start.
Ref<FootballTrack> FootballTrack::GenerateRollingTrackByTargetTimeAndVelocity(const Coefficients& init, float time,
                                                                              Vector2 velocity, Vector3 pos,
                                                                              Quaternion rot) {
    return Build(init, pos, rot,
                 [&](FootballTrack& track) { track.GetRollingTrackByTargetTimeAndVelocity(time, velocity); });
}

// Nothing is solved here: the given speed is the one at the kick, and where the ball stops follows
// from drag and friction.
Ref<FootballTrack> FootballTrack::GenerateRollingTrackByInitialVelocity(const Coefficients& init, float velocity,
                                                                        float direction, Vector3 pos, Quaternion rot) {
    return Build(init, pos, rot, [&](FootballTrack& track) { track.StartRolling(DirectionOf(direction) * velocity); });
}

Ref<FootballTrack> FootballTrack::GenerateRollingTrackByInitialVelocity(const Coefficients& init, Vector2 velocity,
                                                                        Vector3 pos, Quaternion rot) {
    // The vector goes in unchanged as the start velocity, its second component being z.
    // StartRolling is private, and the lambda may call it because it is written inside a member
    // function.
    return Build(init, pos, rot, [&](FootballTrack& track) { track.StartRolling(velocity); });
}

}
