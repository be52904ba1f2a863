/*
 * Drives the ball's executor through passes, shots, a dribble, match events and replays, and
 * checks where the ball is at chosen times. A test queues actions with AddBallAction or Shoot,
 * moves the clock with StepTo, and then reads the ball's position and the executor's state. Most
 * tests call TakeBall first, because the executor moves the ball by its actions while it has
 * control, and events other than play on release the ball into free flight. The pass functions
 * that no pass type selects are called directly instead, after the setters whose values they use.
 */
#include "match/animation/ball/ball_fixture.h"
#include "match/animation/flight/football_track.h"
#include "match/animation/layer/action_layer_utils.h"
#include "match/cutscenes/replay/playback_center.h"
#include "platform/engine/render/trail_renderer.h"

#include <fmt/format.h>

namespace qx {
namespace {

using namespace Engine;
using Testing::BallOnPitch;
using ActType = BallAction::BallActionType;
using PassType = BallAction::BallPass::BallPassType;
using Motion = FreeFlyBall::Motion;
using Track = Entity::BallTrackType;
using Result = Entity::ShootResult;

using BallExecutor = BallOnPitch;

// The pass leaves from (0, 0.1, 0), so tests can measure how far the ball has come from that
// point.
BallAction NormalPass(float start, float end, Track track = Track::High, Vector3 to = {10, 0.1f, 20}) {
    BallAction action;
    action.ballActionType = ActType::Pass;
    action.pass = {start, end, {0, 0.1f, 0}, to, 4, 6, PassType::NormalPass};
    action.pass.ballTrackType = track;
    return action;
}

// Play on gives the executor control of the ball, drops the queued actions and stops any free
// flight, so the loops below call it to begin each case afresh.
void TakeBall(const Ref<BallActionExecutor>& ball) {
    ball->HandleMatchEvent(BallOnPitch::KeyFrame(0, Entity::MatchEventType::NormalPlayOn), {});
}

TEST_F(BallExecutor, ProgressRunsFromTheStartToTheEnd) {
    struct Case {
        float start, end, now;
        bool causeShoot;
        float expected;
    };
    // -1 means not yet started, and the start is checked first: a pass from 1 to 1 gives -1 at 0.5
    // but 1 at 1, with no division by its zero length. Ahead of a shot the ball runs early and
    // then slows: at 1.45 it is at 0.49 instead of 0.45, at 1.95 at 0.99, and the last 0.05 s
    // covers only the last 0.01.
    const Case cases[] = {
        {1, 2, 0.9f, false, -1},
        {1, 2, 1.5f, false, 0.5f},
        {1, 2, 2.5f, false, 1},
        {1, 2, 1.45f, true, 0.49f},
        {1, 2, 1.95f, true, 0.99f},
        {1, 2, 2, true, 1},
        // No slow-down for a pass no longer than the lead, and an action that ends as it starts is complete at once.
        {1, 1.08f, 1.04f, true, 0.5f},
        {1, 1, 1, false, 1},
        {1, 1, 0.5f, false, -1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ball->UpdatePercent(c.start, c.end, c.now, c.causeShoot), c.expected, 1e-4f)
            << c.start << " " << c.end << " " << c.now << " " << c.causeShoot;
}

TEST_F(BallExecutor, ANormalPassFollowsItsTrackAndStopsAtItsEnd) {
    TakeBall(ball);
    ball->AddBallAction(NormalPass(1, 2.2f), false);
    // Before its start the pass is already the current action, so isExecuting is true, but it has
    // not started and the ball does not move.
    StepTo(0.5f, 0.5f);
    EXPECT_TRUE(ball->isExecuting);
    EXPECT_FALSE(ball->hasActionStarted);
    EXPECT_EQ(Position(), Vector3::zero());
    StepTo(1, 0.5f);
    ASSERT_TRUE(ball->ballTrack);
    const Ref<FootballTrack> track = ball->ballTrack;
    // The track counts seconds from the start of the pass, hence now - 1. The ball must be on the
    // track at each step, not just at the two ends.
    for (const float now : {1.3f, 1.7f, 2.1f}) {
        StepTo(now, now - 0.3f);
        EXPECT_LT(Vector3::Distance(Position(), track->GetTransform(now - 1).position), 1e-4f) << now;
    }
    // The clock jumps past the end: the ball is put at its end and the action ends.
    StepTo(3, 2.1f);
    EXPECT_LT(Vector3::Distance(Position(), {10, 0.1f, 20}), 0.01f);
    EXPECT_FALSE(ball->isExecuting);
}

TEST_F(BallExecutor, ASlowGroundPassComesToRestAtItsCatchPoint) {
    // Ground passes of every pace, up to one far longer than the ball could roll so short a way: none runs past its
    // catch point, and each is there when it is due.
    const Vector3 to(9, 0.1f, 12);
    for (const float seconds : {1.0f, 3.0f, 4.8f, 9.0f}) {
        SCOPED_TRACE(seconds);
        TakeBall(ball);
        ball->AddBallAction(NormalPass(1, 1 + seconds, Track::Rolling, to), false);
        // The largest distance is kept over the whole way, because the final position would not
        // show a ball that rolled past its catch point and came back. The catch point is 15 from
        // the start along the ground, so the limit is about 15.05. The loop goes on for about half
        // a second after the pass is due, to catch a late overrun.
        float furthest = 0;
        for (float now = 1; now < 1.5f + seconds; now += 0.1f) {
            StepTo(now, now - 0.1f);
            furthest = std::max(furthest, Vector3::Distance(Position(), {0, 0.1f, 0}));
        }
        EXPECT_LT(Vector3::Distance(Position(), to), 0.05f);
        EXPECT_LT(furthest, to.magnitude() + 0.05f);
        EXPECT_FALSE(ball->isExecuting);
    }
}

TEST_F(BallExecutor, AnActionThatEndsAsItStartsEndsInItsFirstFrame) {
    TakeBall(ball);
    // With start and end equal there is no time in which to move, so the ball goes straight to its
    // destination in the same step and no track is left behind.
    ball->AddBallAction(NormalPass(1, 1), false);
    StepTo(1, 1);
    EXPECT_FALSE(ball->isExecuting);
    EXPECT_FALSE(ball->ballTrack);
    EXPECT_EQ(Position(), Vector3(10, 0.1f, 20));
}

TEST_F(BallExecutor, ASlowFrameRunsEveryActionThatItPassesAndKeepsTheBallToTheClock) {
    // Ten touches of a tenth of a second each, then a long ball, on frames of a quarter of a second: the long ball is
    // under way by the clock, not ten frames late.
    TakeBall(ball);
    // Touch 0 runs from 0 to 0.1 and touch 9 from 0.9 to 1, where the long ball takes over. The
    // frame at 0.25 therefore has to finish touches 0 and 1 and go on into touch 2.
    for (int touch = 0; touch < 10; ++touch)
        ball->AddBallAction(NormalPass(0.1f * touch, 0.1f * (touch + 1), Track::Rolling, {0.5f * touch, 0.1f, 0}),
                            false);
    const Vector3 far(20, 0.1f, 30);
    ball->AddBallAction(NormalPass(1, 3, Track::Rolling, far), false);
    float previous = 0;
    for (const float now : {0.25f, 0.5f, 0.75f, 1.0f, 1.25f}) {
        StepTo(now, previous);
        previous = now;
    }
    ASSERT_TRUE(ball->isExecuting);
    EXPECT_TRUE(ball->hasActionStarted);
    EXPECT_EQ(ball->currentAct.pass.endPosition, far);
    ASSERT_TRUE(ball->ballTrack);
    // A clock of 1.25 is 0.25 s into the pass that began at 1. If each frame could finish only one
    // action, five frames would not get past the touches.
    EXPECT_LT(Vector3::Distance(Position(), ball->ballTrack->GetTransform(0.25f).position), 1e-4f);
    // A frame that ends before the next action's start leaves it waiting, started by no one.
    ball->AddBallAction(NormalPass(4, 5, Track::Rolling), false);
    // At 3.5 the long ball, due at 3, has been put at its end. The pass of 4 is now the current
    // action but has not started.
    StepTo(3.5f, 1.25f);
    EXPECT_TRUE(ball->isExecuting);
    EXPECT_FALSE(ball->hasActionStarted);
    EXPECT_LT(Vector3::Distance(Position(), far), 0.01f);
}

TEST_F(BallExecutor, AnEventOtherThanPlayOnSetsTheBallFree) {
    TakeBall(ball);
    ball->AddBallAction(NormalPass(0, 2, Track::Rolling), false);
    StepTo(0, 0);
    StepTo(0.5f, 0);
    const Vector3 before = Position();
    StepTo(0.6f, 0.5f);
    // The distance covered in the last 0.1 s gives the ball's speed before the event. The free
    // roll must go on at that speed, or the ball would visibly jerk when it is released.
    const Vector3 velocity = (Position() - before) / 0.1f;
    ball->HandleMatchEvent(KeyFrame(0.6f, Entity::MatchEventType::ThrowIn), {});
    EXPECT_FALSE(ball->isUnderEmulatorControl);
    EXPECT_EQ(ball->freeFlyCtrl->ball.motion, Motion::RollingOnGround);
    EXPECT_NEAR(ball->freeFlyCtrl->ball.horizontalSpeedMag, velocity.magnitude(), 1e-3f);
    // Play on drops what was queued and takes the ball back; nothing flies on.
    ball->AddBallAction(NormalPass(1, 2), false);
    TakeBall(ball);
    EXPECT_TRUE(ball->isUnderEmulatorControl);
    EXPECT_EQ(ball->freeFlyCtrl->ball.motion, Motion::Idle);
    StepTo(3, 0.6f);
    EXPECT_FALSE(ball->isExecuting);
}

TEST_F(BallExecutor, AShotEndsInFreeFlightOnlyForAGoalOrAMiss) {
    struct Case {
        Track track;
        Result result;
        bool free;
        bool followsTrack;
    };
    // A goal or a miss releases the ball at the end of the shot. A caught or bounced shot keeps it
    // under the executor's control, so followsTrack is not looked at in those rows. Of the
    // released shots only the goal with a track goes on along it.
    const Case cases[] = {
        {Track::HighShoot, Result::Goal, true, true},
        {Track::HighShoot, Result::Miss, true, false},
        {Track::HighShoot, Result::Catched, false, false},
        {Track::HighShoot, Result::Bounced, false, false},
        // A header that bounces has no track: it flies on as it moved in its last frame.
        {Track::HeadShootBounce, Result::Goal, true, false},
        {Track::HeadShootBounce, Result::Miss, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}", static_cast<int>(c.track), static_cast<int>(c.result)));
        TakeBall(ball);
        // Cleared by hand so that the check after the first step sees a track made by this case's
        // shot, not one left by the case before.
        ball->ballTrack = nullptr;
        ball->Shoot(Shot(c.track, c.result));
        StepTo(1, 1);
        EXPECT_EQ(static_cast<bool>(ball->ballTrack), c.track != Track::HeadShootBounce);
        // Stopping 0.05 s before the shot's end at 2 makes the next step a short last frame, from
        // which the ball's final velocity is worked out.
        StepTo(1.95f, 1);
        const Vector3 before = Position();
        StepTo(2, 1.95f);
        const Vector3 velocity = (Position() - before) / 0.05f;
        EXPECT_LT(Vector3::Distance(Position(), {1, 1.2f, 55.5f}), 0.02f);
        EXPECT_FALSE(ball->isExecuting);
        EXPECT_EQ(ball->isUnderEmulatorControl, !c.free);
        if (!c.free)
            continue;
        const FreeFlyBall& flight = ball->freeFlyCtrl->ball;
        EXPECT_EQ(flight.isGoal, c.result == Result::Goal);
        EXPECT_TRUE(flight.checkGoalCollider);
        EXPECT_EQ(ball->freeFlyCtrl->useFootballTrack, c.followsTrack);
        // With no track to follow, the flight can only carry on the last frame's motion, so all
        // three components of its velocity are compared.
        if (c.track == Track::HeadShootBounce)
            EXPECT_LT(
                Vector3::Distance(Vector3(flight.HorizontalSpeedX(), flight.verticalSpeed, flight.HorizontalSpeedZ()),
                                  velocity),
                1e-3f);
    }
}

TEST_F(BallExecutor, AShotCorrectsItsCurlAndItsGroundShotAsItStarts) {
    struct Case {
        float controlX;
        float endHeight;
        Track track;
        Entity::BallCurveType curve;
    };
    // The shot runs from (2, 35) towards (1, 55.5); the control point's side of that line decides the curl.
    const Case cases[] = {
        {1.5f, 1.2f, Track::HighShoot, Entity::BallCurveType::None},
        {5.5f, 1.2f, Track::HighShoot, Entity::BallCurveType::RightCurve},
        {-2.5f, 0.14f, Track::GroundShoot, Entity::BallCurveType::LeftCurve},
        {1.5f, 0.15f, Track::HighShoot, Entity::BallCurveType::None},
    };
    for (const Case& c : cases) {
        TakeBall(ball);
        BallShoot shot = Shot(Track::HighShoot, Result::Catched);
        shot.projectedControlPoint.x = c.controlX;
        shot.endPoint.y = c.endHeight;
        ball->Shoot(shot);
        // The correction is made when the shot starts, so the step must come before the checks,
        // and they read the executor's shot because the local one keeps its old values.
        StepTo(1, 1);
        EXPECT_EQ(ball->GetBallShoot().ballTrackType, c.track) << c.controlX;
        EXPECT_EQ(ball->GetBallShoot().curveType, c.curve) << c.controlX;
    }
}

TEST_F(BallExecutor, AShotLeavingTheFootDropsTheDribbleWithoutItsEnd) {
    TakeBall(ball);
    BallAction dribble;
    dribble.dribble = {0, 5, {}, {}, 30};
    ball->AddBallAction(dribble, false);
    ball->ResetBallPosition({3, 0.1f, 3});
    StepTo(0.5f, 0.5f);
    // Slot 30 has no athlete: the ball stays where it was.
    EXPECT_EQ(Position(), Vector3(3, 0.1f, 3));
    // Invalid is not play on either, so it releases the ball even in the middle of a dribble.
    ball->HandleMatchEvent(KeyFrame(0.5f, Entity::MatchEventType::Invalid), {});
    EXPECT_FALSE(ball->isUnderEmulatorControl);
    TakeBall(ball);
    ball->AddBallAction(dribble, false);
    StepTo(0.6f, 0.5f);
    // The shot comes at 0.6, long before the dribble's end at 5. The dribble is dropped rather
    // than ended, so the ball stays under control and no free flight begins.
    ball->Shoot(Shot(Track::HighShoot, Result::Goal, 2, 3));
    EXPECT_TRUE(ball->isUnderEmulatorControl);
    EXPECT_EQ(ball->freeFlyCtrl->ball.motion, Motion::Idle);
}

TEST_F(BallExecutor, TheSavedResultReachesTheReplayToo) {
    const Ref<PlaybackCenter> center = PlaybackCenter::GetInstance();
    // In this mode the centre keeps its own record of the actions played, apart from the
    // executor's current one. A result that changes later has to be written to both, or the replay
    // would show a goal where the match showed a catch.
    center->mode = PlaybackCenter::WorkMode::Record;
    TakeBall(ball);
    ball->Shoot(Shot(Track::HighShoot, Result::Goal));
    // The shot has to be under way before its result changes, since the change is meant for a shot
    // already recorded.
    StepTo(1.1f, 1.1f);
    ball->UpdateShootResult(Result::Catched);
    center->mode = PlaybackCenter::WorkMode::Idle;
    EXPECT_EQ(ball->GetBallShoot().shootResult, Result::Catched);
    ASSERT_EQ(center->RecordedBallActions().size(), 1U);
    EXPECT_EQ(center->RecordedBallActions()[0].shoot.shootResult, Result::Catched);
    // The recorded action would stay in the replay's singleton for the tests after this one.
    PlaybackCenter::Destroy();
}

TEST_F(BallExecutor, AnEasedPassSpinsByTheClocksStep) {
    TakeBall(ball);
    BallAction lob;
    lob.ballActionType = ActType::Pass;
    lob.pass = {0, 1, {0, 0.1f, 0}, {0, 0.4f, 2}, 4, 4, PassType::Lob};
    ball->AddBallAction(lob, false);
    StepTo(0, 0);
    const Quaternion before = ball->GetBallTransform()->rotation();
    StepTo(1 / 60.0f, 0);
    // The angle between the rotations before and after a single step of 1/60 s, so it shows the
    // turn made in that step alone.
    EXPECT_NEAR(Quaternion::Angle(before, ball->GetBallTransform()->rotation()), 31.8f, 0.05f);
    // The axis equals the cross product of up and the way from start to end, (0, 0.3, 2), without
    // being normalised. The rise of 0.3 drops out, which leaves a level axis across the line of
    // flight.
    EXPECT_EQ(ball->rotateAxis, Vector3(2, 0, 0));
    StepTo(1, 1 / 60.0f);
    EXPECT_LT(Vector3::Distance(Position(), {0, 0.4f, 2}), 1e-3f);
}

// The pass functions that no pass type selects, driven by hand from o to d over 1 s, after the setters.
TEST_F(BallExecutor, ThePassFunctionsNoPassTypeSelectsFollowWhatTheSettersStored) {
    using Func = void (BallActionExecutor::*)(Vector3, Vector3, Vector3, float, float);
    const Vector3 o(0, 0.1f, 0);
    const Vector3 d(0, 0.1f, 10);
    const Ref<Transform> at = ball->GetBallTransform();
    // Calls one pass function with a duration of 1 s and returns where it put the ball. It goes
    // through a member pointer, so one loop can check every function in the same way.
    const auto place = [&](Func func, float percent) {
        (ball.Get()->*func)(o, d, ball->rotateAxis, percent, 1);
        return at->position();
    };
    // The setters come before any call, because the speed and the curve points are not among the
    // pass functions' arguments. This speed brings a ball thrown up from 0.1 back to 0.1 after 1
    // s.
    ball->SetVerticalInitialSpeed(
        ActionLayerUtils::CalVariablyRetardedVerticalUpwardProjectileInitialSpeed(0.1f, 0.1f, 1), 9.8f);
    ball->SetBezierPoint({3, 0, 5}, {0, 0, 10});
    const struct {
        const char* name;
        Func func;
    } passes[] = {
        {"ground, retarded", &BallActionExecutor::Pass_GroundBall_Straight_Retarded},
        {"rainbow", &BallActionExecutor::Pass_AirBall_Rainbow},
        {"rainbow, curve in", &BallActionExecutor::Pass_AirBall_Rainbow_Middle_Curve_In},
        {"rainbow, curve out", &BallActionExecutor::Pass_AirBall_Rainbow_Middle_Curve_Out},
        {"straight", &BallActionExecutor::Pass_AirBall_Straight},
        {"header", &BallActionExecutor::Pass_Header},
    };
    // Each function has to leave from o, arrive at d, and keep the ball from sinking below its
    // height on the ground, 0.1, at the samples in between.
    for (const auto& pass : passes) {
        EXPECT_LT(Vector3::Distance(place(pass.func, 0), o), 1e-3f) << pass.name;
        EXPECT_LT(Vector3::Distance(place(pass.func, 1), d), 1e-3f) << pass.name;
        for (float percent = 0.05f; percent < 1; percent += 0.1f)
            EXPECT_GE(place(pass.func, percent).y, 0.1f - 1e-4f) << pass.name << " at " << percent;
    }
    EXPECT_GT(place(&BallActionExecutor::Pass_AirBall_Rainbow, 0.5f).y, 1) << "thrown up, it comes down";
    // Half way along a quadratic curve the middle point weighs a half and each end a quarter: x =
    // 3 / 2 = 1.5 and z = 5 / 2 + 10 / 4 = 5.
    const Vector3 curving = place(&BallActionExecutor::Pass_AirBall_Rainbow_Middle_Curve_In, 0.5f);
    EXPECT_LT(Vector2::Distance({curving.x, curving.z}, {1.5f, 5}), 1e-4f)
        << "half way along the curve through (3, 0, 5)";

    // Down to the ground at the bounce, then up again to the destination.
    const float bounce = 0.4f;
    // The first leg lasts 0.4 s and the second 0.6 s, so each needs an initial speed of its own to
    // leave the ground and be back on it in time.
    ball->SetBounceParams(
        bounce, ActionLayerUtils::CalWindDragMoveBounceThreshold(1, bounce),
        ActionLayerUtils::CalVariablyRetardedVerticalUpwardProjectileInitialSpeed(0.1f, 0.1f, bounce),
        ActionLayerUtils::CalVariablyRetardedVerticalUpwardProjectileInitialSpeed(0.1f, 0.1f, 1 - bounce), 9.8f);
    EXPECT_LT(Vector3::Distance(place(&BallActionExecutor::Pass_AirBall_Bounce_Once, 1), d), 1e-3f);
    EXPECT_NEAR(place(&BallActionExecutor::Pass_AirBall_Bounce_Once, bounce).y, 0.1f, 1e-3f);
    // 0.2 and 0.7 are the middles of the two legs, where the ball must be clear of the ground; at
    // 0.4, between them, it touches down.
    EXPECT_GT(place(&BallActionExecutor::Pass_AirBall_Bounce_Once, bounce / 2).y, 0.2f);
    EXPECT_GT(place(&BallActionExecutor::Pass_AirBall_Bounce_Once, (1 + bounce) / 2).y, 0.2f);

    // The retarded ground ball spins at half its rate as it leaves, and at the whole as it arrives.
    SetClock(0, 1 / 60.0f);
    // With the frame set to 1/60 s, the full rate shows as the stored 10 degrees in one call: 5 at
    // the start of the pass and 10 at its end.
    ball->SetRotationAxisAndAngle({1, 0, 0}, 10);
    // The rotation is read just before and just after one call, so turns left over from earlier
    // calls do not count.
    const auto turn = [&](float percent) {
        const Quaternion before = at->rotation();
        place(&BallActionExecutor::Pass_GroundBall_Straight_Retarded, percent);
        return Quaternion::Angle(before, at->rotation());
    };
    EXPECT_NEAR(turn(0), 5, 0.05f);
    EXPECT_NEAR(turn(1), 10, 0.05f);
}

TEST_F(BallExecutor, AReplayPlaysItsActionsInOrderAndSkipsUnknownOnes) {
    BallAction unknown = NormalPass(0, 1);
    // A value the executor has no action for. It stands first in the list, so the replay has to
    // get past it to reach the rolling pass.
    unknown.ballActionType = static_cast<ActType>(9);
    ball->StartPlayback({unknown, NormalPass(1, 2, Track::Rolling)});
    // Starting a replay takes control of the ball by itself; no play-on event is sent here.
    EXPECT_TRUE(ball->isUnderEmulatorControl);
    StepTo(1, 1);
    ASSERT_TRUE(ball->isExecuting);
    EXPECT_EQ(ball->currentAct.pass.ballTrackType, Track::Rolling);
    ball->StopPlayback();
    StepTo(3, 1);
    EXPECT_FALSE(ball->isExecuting);
}

}
}

namespace qx {
namespace {

TEST_F(BallExecutor, ASavableShotShowsItsTrailUntilItEnds) {
    // The new ball needs its trail in place before its executor is added, so the fixture's ball is
    // replaced. It is destroyed at once so that two balls never stand in the scene together.
    EngineObject::DestroyImmediate(ball->sceneObject());
    const Ref<SceneObject> object = New<SceneObject>("Ball");
    const Ref<TrailRenderer> trail = object->AddComponent<TrailRenderer>();
    // Switched off first, so that finding it on at 1.5 can only be the work of ShowTrail.
    trail->enabled(false);
    ball = object->AddComponent<BallActionExecutor>();
    // The executor gets a frame in which to pick up the trail on its own object, before anything
    // is asked of it.
    Testing::RunFrames(1);
    ASSERT_EQ(ball->trail, trail);
    // The fixture's executor is gone, and this new one has had no play on yet.
    TakeBall(ball);
    ball->Shoot(Shot(Track::HighShoot, Result::Goal));
    ball->ShowTrail();
    StepTo(1.5f, 1.5f);
    EXPECT_TRUE(trail->enabled());
    // The shot ends at 2, and the trail must go off in that same step, or it would be drawn behind
    // whatever the ball does next.
    StepTo(2, 1.5f);
    EXPECT_FALSE(trail->enabled());
}

}
}
