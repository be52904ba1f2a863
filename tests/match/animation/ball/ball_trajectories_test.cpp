/*
 * Builds the ball's tracks for the various kinds and curves, and checks where they start and end,
 * how they spin and how fast they fall. A track is requested with match times but sampled on its
 * own clock, which starts at 0. The bouncing header is the exception: it goes through the executor
 * as a real shot, because its bounce time is kept there. The final test needs no ball and checks
 * the formulas behind passes and dribbling touches.
 */
#include "foundation/logging/glog.h"
#include "match/animation/ball/ball_fixture.h"
#include "match/animation/flight/football_track.h"
#include "match/animation/layer/action_layer_utils.h"

#include <fmt/format.h>

namespace qx {
namespace {

using namespace Engine;
using Testing::BallOnPitch;
using Track = Entity::BallTrackType;
using Curve = Entity::BallCurveType;

using BallTrajectories = BallOnPitch;

TEST_F(BallTrajectories, EveryKindReachesItsEndOnTime) {
    const Vector3 from(3, 0.1f, 20);
    for (int kind = 1; kind <= 19; ++kind) {
        // This kind has no track of its own here; the next test shows it falling back to a high
        // one.
        if (kind == static_cast<int>(Track::HeadShootBounce))
            continue;
        const auto track = static_cast<Track>(kind);
        // Kinds up to 6 and the ground shot stay on the grass, so their target lies at the ball's
        // resting height of 0.1; the others end in the air at 1.6.
        const bool ground = kind <= 6 || track == Track::GroundShoot;
        const Vector3 to = ground ? Vector3(-4, 0.1f, 38) : Vector3(-2, 1.6f, 54);
        for (const Curve curve : {Curve::None, Curve::LeftCurve, Curve::RightCurve}) {
            SCOPED_TRACE(fmt::format("kind {} curve {}", kind, static_cast<int>(curve)));
            const Ref<FootballTrack> path =
                ball->GetBallTrack(ball->GetBallTransform(), track, curve, from, to, 3, 4.2f);
            ASSERT_TRUE(path);
            EXPECT_LT(Vector3::Distance(path->GetTransform(0).position, from), 1e-3f);
            // From 3 to 4.2 on the match clock is 1.2 s on the track's own.
            EXPECT_LT(Vector3::Distance(path->GetTransform(1.2f).position, to), 0.05f);
        }
    }
}

TEST_F(BallTrajectories, AnUnusableKindLogsAndFliesHigh) {
    const Testing::ConsoleCapture console;
    GLog::SetLogInfoEnabled(true);
    const Vector3 from(0, 0.1f, 0);
    const Vector3 to(5, 1, 30);
    const auto high = ball->GetBallTrack(nullptr, Track::High, Curve::None, from, to, 0, 1.5f);
    for (const Track kind : {Track::None, Track::HeadShootBounce, static_cast<Track>(42)}) {
        const auto fallback = ball->GetBallTrack(nullptr, kind, Curve::RightCurve, from, to, 0, 1.5f);
        // The reference was built without a curve and the fallback was asked for a right one.
        // Equal positions show that an unusable kind loses its curve as well.
        EXPECT_EQ(fallback->GetTransform(0.7f).position, high->GetTransform(0.7f).position);
    }
    EXPECT_EQ(console.Count("invalid ball track type"), 3);
    GLog::SetLogInfoEnabled(false);
    // With info logging off the same request still gives a track, but the count stays at 3.
    ball->GetBallTrack(nullptr, Track::None, Curve::None, from, to, 0, 1.5f);
    EXPECT_EQ(console.Count("invalid ball track type"), 3);
}

TEST_F(BallTrajectories, SidespinComesFromTheDistanceAndTheEndTime) {
    const Vector3 from(0, 0.1f, 0);
    // Short balls curl by 3 m of spin per metre, long ones by the falling term; both within a seventh of it.
    for (const float distance : {5.0f, 10.0f, 30.0f}) {
        // The first term counts up to about 16.8 m. At 10 m it is 30 against 84.9, so m is 25.5;
        // at 30 m it is 90 against 28.3, so m is about 24.
        const Vector3 to(0, 0.1f, distance);
        const float m =
            std::min(3 * distance, 0.43f / (distance * 0.01f * 1.29f * 0.25f * 0.01f * 3.1415927f) * 0.2f) * 0.85f;
        for (const float end : {1.0f, 1.7f, 2.35f}) {
            const float left = BallActionExecutor::CurlSidespin(Track::High, Curve::LeftCurve, from, to, end);
            const float right = BallActionExecutor::CurlSidespin(Track::High, Curve::RightCurve, from, to, end);
            EXPECT_NEAR(left, -m, m / 7 + 1e-4f) << distance;
            EXPECT_NEAR(right, m, m / 7 + 1e-4f) << distance;
            // The spread within a seventh depends on the arguments alone: asking again for the
            // same pass must give exactly the same spin, or its path would change between two
            // calls.
            EXPECT_EQ(left, BallActionExecutor::CurlSidespin(Track::High, Curve::LeftCurve, from, to, end));
        }
    }
    const Vector3 to(0, 0.1f, 10);
    // A mild curve on a high ball and any curve on this header kind get no sidespin at all.
    EXPECT_EQ(BallActionExecutor::CurlSidespin(Track::High, Curve::LeftCurveMild, from, to, 1), 0);
    EXPECT_EQ(BallActionExecutor::CurlSidespin(Track::HeadShoot, Curve::LeftCurve, from, to, 1), 0);
    // The outside curve takes 0.7 of the high ball's spin. The tolerance is a seventh of the 25.5
    // for 10 m, about 3.6.
    EXPECT_NEAR(BallActionExecutor::CurlSidespin(Track::OutsideCurve, Curve::RightCurve, from, to, 1),
                0.7f * BallActionExecutor::CurlSidespin(Track::High, Curve::RightCurve, from, to, 1), 30 * 0.85f / 7);
    // Ends that meet on the plane give no curl, and no division by zero.
    const float lifted = BallActionExecutor::CurlSidespin(Track::High, Curve::RightCurve, from, {0, 2, 0}, 1);
    EXPECT_EQ(lifted, 0);
}

TEST_F(BallTrajectories, LiftedShotsFallFasterTheLowerTheyEnd) {
    const Vector3 from(0, 0.1f, 30);
    // Ending on the ground gives 22.8 and ending at 2.4 m gives 18.48: 4.32 less, or 1.8 for each
    // metre of height.
    EXPECT_NEAR(ball->GetBallTrack(nullptr, Track::LiftBall, Curve::None, from, {0, 0, 54}, 0, 1)->GetGravity(), 22.8f,
                1e-5f);
    EXPECT_NEAR(ball->GetBallTrack(nullptr, Track::LiftBall, Curve::None, from, {0, 2.4f, 54}, 0, 1)->GetGravity(),
                18.48f, 1e-4f);
    EXPECT_EQ(ball->GetBallTrack(nullptr, Track::SpoonBall, Curve::None, from, {0, 2, 54}, 0, 1)->GetGravity(), 15.5f);
}

TEST_F(BallTrajectories, AHeaderBouncesOnceOnItsWayToItsEnd) {
    BallShoot header = Shot(Track::HeadShootBounce, Entity::ShootResult::Goal, 0, 1.2f);
    header.startPoint = {0, 2.2f, 45};
    header.endPoint = {1, 0.8f, 55};
    ball->HandleMatchEvent(KeyFrame(0, Entity::MatchEventType::NormalPlayOn), {});
    ball->Shoot(header);
    // The shot is only queued until the executor takes a step, so the bounce time is read after
    // this.
    StepTo(0, 0);
    const float bounce = ball->bounceTimeThreshold;
    EXPECT_GE(bounce, 0.5f);
    EXPECT_LE(bounce, 0.9f);
    EXPECT_LT(Vector3::Distance(ball->Get_Shoot_Bounce_Once_Position(header, 0, 1.2f), header.startPoint), 1e-3f);
    // The second argument is a share of the flight, not seconds: 0 is the start, 1 the end. A
    // threshold of 0.5 to 0.9 puts the bounce between 0.6 and 1.08 s of these 1.2 s, and there the
    // ball must be at its resting height.
    EXPECT_NEAR(ball->Get_Shoot_Bounce_Once_Position(header, bounce, 1.2f).y, 0.1f, 0.02f);
    EXPECT_LT(Vector3::Distance(ball->Get_Shoot_Bounce_Once_Position(header, 1, 1.2f), header.endPoint), 0.02f);
}

TEST(ActionLayerBallistics, ProjectileSpeedsAndInterDribbleTouches) {
    EXPECT_EQ(ActionLayerUtils::CalInterDribbleRotateAngle(0.5f), 12);
    EXPECT_EQ(ActionLayerUtils::CalInterDribbleRotateAngle(1), 12);
    EXPECT_EQ(ActionLayerUtils::CalInterDribbleRotateAngle(10), 25);
    EXPECT_NEAR(ActionLayerUtils::CalInterDribbleAcceleration(1), 0.45f, 1e-6f);
    EXPECT_NEAR(ActionLayerUtils::CalInterDribbleAcceleration(7), 0.1f, 1e-6f);
    // This inverts the slowed rise: to get from 0.1 to 2 in 1 s, the start speed is (1.9 + 19.6) /
    // (2 * (1 - exp(-0.5))) - 19.6, about 7.7 m/s.
    EXPECT_NEAR(ActionLayerUtils::CalVariablyRetardedVerticalUpwardProjectileInitialSpeed(0.1f, 2, 1),
                (9.8f + 0.95f) / (1 - std::exp(-0.5f)) - 19.6f, 1e-4f);
    // The result runs ahead of the share, as drag slows the later part: 0.3 gives about 0.444 and
    // 0.6 about 0.745.
    for (const float share : {0.3f, 0.6f})
        EXPECT_NEAR(ActionLayerUtils::CalWindDragMoveBounceThreshold(2, share),
                    (std::exp(-1.3f * share) - 1) / (std::exp(-1.3f) - 1), 1e-5f);
    using PassType = BallAction::BallPass::BallPassType;
    // The change in height decides: a falling ball is unloaded, a rise of 0.2 is a lob, and a rise
    // of 0.15 still counts as a simulated dribble.
    EXPECT_EQ(ActionLayerUtils::DecideInterDribblePassType({0, 1.1f, 0}, {0, 1, 0}), PassType::UnloadBall);
    EXPECT_EQ(ActionLayerUtils::DecideInterDribblePassType({0, 1, 0}, {0, 1.2f, 0}), PassType::Lob);
    EXPECT_EQ(ActionLayerUtils::DecideInterDribblePassType({0, 0.3f, 0}, {0, 0.45f, 0}),
              PassType::PassSimulatedDribble);
    EXPECT_EQ(ActionLayerExtension::ToFormatString({1, -0.5f, 2.25f}), "(1.0000, -0.5000, 2.2500)");
}

}
}
