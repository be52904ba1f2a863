/*
 * Generates flying and rolling tracks and samples them at chosen times, to check that they meet
 * their targets, obey the forces and come to rest. A track is a chain of segments, a first flight,
 * smaller hops and a final roll, and can be asked for any time, even before its start or after its
 * end. The tests share one default ball, a start point and two helpers, one that builds a flight
 * and one that measures how far it misses. Further tests bend finished tracks, feed in unusable
 * input and let a segment outlive its track.
 */
#include "match/animation/flight/inverse_helper.h"
#include "support/testing.h"

#include <fmt/format.h>

namespace qx {
namespace {

using namespace Engine;

// Shared by all the tests and therefore const; a test that needs another ball changes a copy.
const FootballTrackInitializer ball = FootballTrackInitializer::GetDefault();
// The height of 0.1 is the ball's centre when it lies on the grass.
constexpr Vector3 spot(3, 0.1f, -7);
constexpr Quaternion unturned = Quaternion::identity();

Ref<FootballTrack> Fly(Vector3 target, float time, float sidespin = 0, Vector3 from = spot) {
    return FootballTrack::GenerateFlyingTrackByTime(ball, target, time, from, unturned, sidespin, 5);
}

// The distance in all three axes at that moment, so a ball on the right path at the wrong time
// also misses.
float Miss(const Ref<FootballTrack>& track, float time, Vector3 target) {
    return Vector3::Distance(track->GetTransform(time).position, target);
}

TEST(Flight, ArrivesOnTimeOverAGridOfPasses) {
    // The two tallies guard the grid itself: it must reach some fallbacks and three different
    // track types, or the arrival check would prove less than it seems to. Fallbacks have to
    // arrive within 1 cm too.
    int fallbacks = 0;
    std::set<InverseTrackType> regimes;
    for (const float startHeight : {0.1f, 2.5f})
        for (const float distance : {0.0f, 0.5f, 5.0f, 15.0f, 30.0f, 70.0f})
            for (const float time : {0.1f, 0.3f, 0.7f, 1.0f, 2.0f, 4.0f})
                for (const float height : {0.1f, 1.0f, 2.4f})
                    for (const float sidespin : {0.0f, 20.0f, -45.0f, 200.0f}) {
                        SCOPED_TRACE(fmt::format("{} {} {} {} {}", startHeight, distance, time, height, sidespin));
                        // The factors 0.6 and 0.8 form a direction of length 1, so the target lies
                        // exactly `distance` away on the plane. A distance of 0 asks for a ball
                        // that comes down where it started.
                        const Vector3 target(spot.x - distance * 0.6f, height, spot.z + distance * 0.8f);
                        const auto track = Fly(target, time, sidespin, {spot.x, startHeight, spot.z});
                        EXPECT_LT(Miss(track, time, target), 0.01f);
                        fallbacks += track->first.IsFallback;
                        const auto solver = New<InverseHelper>(track);
                        solver->SetTargetPosition(target);
                        solver->SetTargetTime(time);
                        regimes.insert(solver->GetTrackType());
                    }
    EXPECT_GT(fallbacks, 0);
    EXPECT_EQ(regimes.size(), 3U);
}

TEST(Flight, AgreesWithIntegratedForces) {
    const auto track = Fly({20, 0.1f, 15}, 1.8f, 30);
    // The comparison below is for a solved flight, so a fallback ends the test here.
    ASSERT_FALSE(track->first.IsFallback);
    const double drag = 0.25 * 0.01 * std::numbers::pi * 1.29 / 2 / 0.43;
    // Per metre of path: 30 of sidespin gives about 0.0141, a circle with a radius of about 71 m.
    const double curvature = 30 * 0.01 * 0.01 * std::numbers::pi * 1.29 / 2 / 0.43;
    double x = spot.x, y = spot.y, z = spot.z;
    // The horizontal velocity is a Vector2 whose y is the world's z.
    double vx = track->first.initialHorizontalVelocity.x, vz = track->first.initialHorizontalVelocity.y;
    double vy = track->first.initialVerticalVelocity;
    constexpr double step = 1e-5;
    // 180,000 steps of 0.00001 s make up the 1.8 s of the flight, compared with the track every
    // 0.1 s.
    for (int i = 1; i <= 180'000; ++i) {
        const double speed = std::hypot(vx, vz);
        // The drag term acts against the velocity, the curvature term at right angles to it, so
        // the latter turns the ball without changing its speed. Both accelerations are worked out
        // before either velocity changes; otherwise z would use an x from the next step.
        const double ax = speed * (-1.4 * drag * vx - curvature * vz);
        const double az = speed * (-1.4 * drag * vz + curvature * vx);
        // Vertical drag acts only while the ball rises; on the way down there is gravity alone.
        vy -= step * (9.78 + (vy > 0 ? 1.5 * drag * vy * vy : 0));
        x += step * (vx += step * ax);
        z += step * (vz += step * az);
        y += step * vy;
        if (i % 10'000 == 0)
            EXPECT_LT(Miss(track, static_cast<float>(i * step), Vector3(x, y, z)), 0.002f) << i;
    }
}

TEST(Flight, BouncesLoseHeightAndEndInARoll) {
    const auto track = Fly({25, 0.1f, 0}, 2, 10);
    const int last = track->trackSegments.Count() - 1;
    // At least four segments: the first flight, two hops and the roll.
    ASSERT_GE(last, 3);
    EXPECT_EQ(track->trackSegments[last]->GetTrackSegmentType(), FootballTrackSegmentType::Rolling);
    for (int i = 1; i <= last; ++i) {
        const float bounce = track->trackSegments[i]->GetStartTime();
        EXPECT_NEAR(track->GetTransform(bounce).position.y, 0.1f, 1e-3f);
        // A tenth of a millisecond earlier the segment before still answers, so this checks that
        // the ball does not jump between segments.
        EXPECT_LT(Miss(track, bounce - 1e-4f, track->GetTransform(bounce).position), 0.005f);
        // The speed before the bounce is read 2 ms early, because at the bounce itself the new
        // segment already answers. Gravity changes it by only about 0.02 m/s in that time, well
        // within the tolerance. The last segment rolls, so it has no upward speed to compare.
        if (i < last)
            EXPECT_NEAR(track->GetVelocity(bounce).y, -0.6f * track->GetVelocity(bounce - 0.002f).y, 0.05f);
    }
    // A time before the start gives the starting point.
    EXPECT_EQ(track->GetTransform(-1).position, spot);
    EXPECT_EQ(track->GetTransform(60).position, track->GetTransform(90).position);
    // Asked for a time long after its own end, the first segment gives the same answer as the
    // whole track.
    EXPECT_EQ(track->trackSegments[0]->GetTransform(60).position, track->GetTransform(60).position);
}

TEST(Flight, GroundBallsMeetTheirTargets) {
    const Vector3 target = spot + Vector3(12, 0, 16);
    EXPECT_LT(
        Miss(FootballTrack::GenerateRollingTrackByTargetTimeAndPosition(ball, 2, target, spot, unturned, 0), 2, target),
        0.01f);
    EXPECT_LT(Miss(FootballTrack::GenerateCurvedRollingTrack(ball, 2, target, spot, unturned, 40, 0), 2, target),
              0.01f);
    const auto timed =
        FootballTrack::GenerateRollingTrackByTargetTimeAndVelocity(ball, 2, Vector2(0, 4), spot, unturned);
    EXPECT_NEAR(timed->GetVelocity(2).z, 4, 0.05f);
    // The final speed of 0 and the way of (12, 16) are given, but not the time, so the ball is
    // looked up at 100 s, long after it has stopped.
    const auto stopping =
        FootballTrack::GenerateRollingTrackByTargetVelocityAndDistance(ball, 0.0f, Vector2(12, 16), spot, unturned);
    EXPECT_LT(Miss(stopping, 100, target), 0.01f);
    // A ball that cannot roll that short a way for that long comes to rest at its end, by the time it is due,
    // rather than rolling on past it or lying still.
    for (const auto& [seconds, metres] :
         {std::pair(3.0f, 5.0f), std::pair(6.0f, 8.4f), std::pair(10.0f, 8.4f), std::pair(20.0f, 3.0f)}) {
        SCOPED_TRACE(fmt::format("{} m in {} s", metres, seconds));
        const auto slow =
            FootballTrack::GenerateRollingTrackByTargetTimeAndDistance(ball, seconds, metres, 0, spot, unturned);
        EXPECT_NEAR(slow->GetTransform(seconds).position.x - spot.x, metres, 0.01f);
        // The same place at 100 s shows that the ball is at rest there and was not just passing
        // through.
        EXPECT_NEAR(slow->GetTransform(100).position.x - spot.x, metres, 0.01f);
    }

    // After 0.085 m the ball has turned by 0.85 radians, about the axis across its way.
    const auto rolling = FootballTrack::GenerateRollingTrackByInitialVelocity(ball, 1.0f, 0, spot, unturned);
    EXPECT_NEAR((rolling->GetTransform(0.1f).rotation * Vector3::up()).x, -std::sin(0.85f), 0.01f);
}

TEST(Flight, ModifiersShapeThePath) {
    const Vector3 target = spot + Vector3(30, 0, 0);
    const auto plain = Fly(target, 2);
    // Built exactly like the plain one, so the difference in height comes from the lift alone.
    const auto lifted = Fly(target, 2);
    lifted->ModifyLiftBall(30, 2);
    EXPECT_NEAR(lifted->GetTransform(1.6f).position.y - plain->GetTransform(1.6f).position.y, 0.3f, 1e-3f);

    const auto curved = FootballTrack::GenerateCurvedRollingTrack(ball, 2, target, spot, unturned, 0, 0);
    // Without sidespin the track runs straight along x, so more than a metre in z can only come
    // from the S-bend. The ball still meets its target at 2 s and comes to rest 5 m beyond it.
    curved->ModifySBall({spot.x, spot.z}, {target.x, target.z}, 2, true);
    EXPECT_GT(curved->GetTransform(0.7f).position.z, spot.z + 1);
    EXPECT_LT(Miss(curved, 2, target), 0.01f);
    EXPECT_LT(Miss(curved, 50, target + Vector3(5, 0, 0)), 0.01f);

    // Each pair is the time of landing and the height of the hop. A time of 0.2 s gives no hop at
    // all, and longer times give higher ones.
    for (const auto& [time, highest] : {std::pair(0.2f, 0.0f), {0.25f, 0.0556f}, {0.6f, 0.1543f}}) {
        const auto hopping = FootballTrack::GenerateRollingTrackByInitialVelocity(ball, 10.0f, 0, spot, unturned);
        hopping->ModifyRollingTrackBounced(time);
        float peak = 0;
        for (int i = 0; i < 1000; ++i)
            peak = std::max(peak, hopping->GetTransform(i / 1000.0f).position.y - spot.y);
        EXPECT_NEAR(peak, highest, 1e-3f);
        // The ball must land exactly at its old height, so that the roll goes on without a step.
        EXPECT_EQ(hopping->GetTransform(time).position.y, spot.y);
    }
}

TEST(Flight, GeneratingEndsOnAnyInput) {
    EXPECT_THROW(Fly({9, 0.1f, 9}, 0), ArgumentException);
    EXPECT_THROW(Fly({NAN, 0.1f, 9}, 1), ArgumentException);
    EXPECT_THROW(FootballTrack::GenerateRollingTrackByTargetTimeAndDistance(ball, 0, 5, 0, spot, unturned),
                 ArgumentException);
    EXPECT_THROW(FootballTrack::GenerateRollingTrackByInitialVelocity(ball, NAN, 0, spot, unturned), ArgumentException);
    FootballTrackInitializer lively = ball;
    // A ball that leaves each bounce faster than it came would never settle into a roll, so
    // generating has to give up with an exception instead of adding segments without end.
    lively.bounceFactor = 2;
    EXPECT_THROW(FootballTrack::GenerateFlyingTrackByTime(lively, {9, 0.1f, 9}, 1, spot, unturned, 0, 0), Exception);

    const auto resting = FootballTrack::GenerateRollingTrackByInitialVelocity(ball, Vector2(), spot, unturned);
    // A resting ball has no direction, and neither has a bend between two equal points. Neither
    // change may put a NaN into the position.
    resting->ModifyRollingTrackBounced(NAN);
    resting->ModifySBall({}, {}, 1, true);
    EXPECT_EQ(resting->GetTransform(1).position, spot);
    // No distance is valid input, unlike no time: the ball just stays where it is.
    const auto toItself = FootballTrack::GenerateRollingTrackByTargetTimeAndPosition(ball, 2, spot, spot, unturned, 0);
    EXPECT_EQ(toItself->GetTransform(2).position, spot);
}

TEST(Flight, SegmentsDoNotKeepTheirTrack) {
    // The track is a temporary that is gone after this statement; only the segment is held. It
    // does not keep its track alive, and must still answer for 30 s on its own without sinking
    // below the grass.
    const Ref<FootballTrackSegment> segment = Fly({9, 0.1f, 9}, 1)->trackSegments[0];
    EXPECT_FALSE(segment->track());
    EXPECT_NEAR(segment->GetTransform(30).position.y, 0.1f, 1e-3f);
}

}
}
