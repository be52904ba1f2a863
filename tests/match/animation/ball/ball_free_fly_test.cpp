/*
 * Launches a loose ball and steps it frame by frame, checking how it rolls, bounces and is turned
 * back by the goal and the boards. The fixture puts a counter in the patch slot of one MatchUI
 * method, so a case can tell how often the net was shown. Two clocks matter: the engine's frames
 * move the ball, while the match clock, set by hand, decides whether a board may be hit again. The
 * last tests call the bounce, the parry and the motion formulas directly, without stepping a
 * flight.
 */
#include "match/animation/ball/ball_fixture.h"
#include "match/hud/match_ui.h"
#include "platform/engine/frame/time.h"
#include "platform/runtime/patch.h"
#include "platform/runtime/reflection/members.h"
#include "platform/runtime/reflection/registry.h"
#include "support/patch_slots.h"

#include <fmt/format.h>

namespace qx {
namespace {

using namespace Engine;
using Testing::BallOnPitch;
using Testing::CountingPatch;
using Motion = FreeFlyBall::Motion;
using CoreGame::UI::Views::MatchUI;

float Axis(Vector3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

class FreeFlight : public BallOnPitch {
protected:
    Ref<BallFreeFlyController> flight;
    Ref<CountingPatch> netShown = New<CountingPatch>();
    // Stays null if no method has the searched name, which the assertion in SetUp then catches
    // before the slot is used.
    const Method* enableGoalNet = nullptr;

    void SetUp() override {
        BallOnPitch::SetUp();
        flight = ball->freeFlyCtrl;
        New<SceneObject>()->AddComponent<MatchUI>();
        for (const Method* method : TypeOf<MatchUI>()->Members().methods)
            if (method->Name() == "EnableGoalNet")
                enableGoalNet = method;
        ASSERT_TRUE(enableGoalNet);
        // The slot hangs on the method and not on this test, so it outlives the fixture; TearDown
        // sets it back to null, or later tests would still run into this counter.
        enableGoalNet->Slot()->Set(netShown);
    }

    void TearDown() override {
        enableGoalNet->Slot()->Set(nullptr);
        BallOnPitch::TearDown();
    }

    // The position is set first, because StartFreeFly is given a velocity but no starting point.
    void Launch(Vector3 from, Vector3 velocity, bool isGoal, bool checkGoal = true) {
        ball->ResetBallPosition(from);
        flight->StartFreeFly(velocity, isGoal, checkGoal);
    }

    /// One frame of 1/30 s on the engine's clock, and the flight's step.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The engine's frame comes before the flight's update, so that each update has a new
            // 1/30 s to move the ball by.
            Testing::RunFrames(1);
            flight->UpdateFunction();
        }
    }
};

TEST_F(FreeFlight, ARollingBallStopsAfterItsTime) {
    Launch({0, 0.1f, 0}, {10, 0, 0}, false);
    EXPECT_EQ(flight->ball.motion, Motion::RollingOnGround);
    int frames = 0;
    // The cap of 200 frames, about 6.7 s, ends the loop for a ball that never rests; the check on
    // the time then fails.
    while (flight->ball.motion != Motion::Idle && frames < 200) {
        Step();
        ++frames;
    }
    // Slowing by 4 m/s each second, it rests once below 0.4 m/s: after 2.4 s.
    EXPECT_NEAR(frames / 30.0f, 2.4f, 1 / 30.0f + 1e-4f);
    // The way is 24 - 11.52 = 12.48 m. Moving in whole frames can shift it by about 4 * 2.4 / 60 =
    // 0.16 m, which the tolerance covers.
    EXPECT_NEAR(Position().x, 10 * 2.4f - 2 * 2.4f * 2.4f, 0.2f);
    EXPECT_EQ(Position().y, 0.1f);
}

TEST_F(FreeFlight, ADroppingBallBouncesThenRolls) {
    Launch({0, 2, 0}, {3, 2, 0}, false);
    // Dropping also covers the rise: the ball is launched upwards at 2 m/s.
    EXPECT_EQ(flight->ball.motion, Motion::Dropping);
    float lowest = 2;
    for (int i = 0; i < 150 && flight->ball.motion == Motion::Dropping; ++i) {
        Step();
        lowest = std::min(lowest, Position().y);
    }
    EXPECT_EQ(flight->ball.motion, Motion::RollingOnGround);
    // An exact match: no frame may end with the ball below its resting height, even when it meets
    // the ground partway through the frame.
    EXPECT_EQ(lowest, 0.1f);
    EXPECT_GT(Position().x, 1);
}

TEST_F(FreeFlight, TheGrassTakesHorizontalSpeedOnlyAboveHalfAMetreASecond) {
    struct Case {
        Vector3 velocity;
        float horizontal;
        float vertical;
    };
    // A bounce returns 0.6 of the downward speed, 3 to 1.8, and leaves 0.6 of a horizontal speed
    // above the limit, 2 to 1.2. At exactly 0.5 the horizontal speed is kept whole.
    const Case cases[] = {
        {{2, -3, 0}, 1.2f, 1.8f},
        {{0.5f, -3, 0}, 0.5f, 1.8f},
        {{0, 0, 0.3f}, 0.3f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.velocity.ToString());
        Launch({1, 1, 2}, c.velocity, false);
        flight->OnFreeFlyBallBounceOnGround();
        EXPECT_NEAR(flight->ball.horizontalSpeedMag, c.horizontal, 1e-5f);
        EXPECT_NEAR(flight->ball.verticalSpeed, c.vertical, 1e-5f);
        EXPECT_EQ(Position(), Vector3(1, 1, 2)) << "the ball stays where it is";
    }
}

TEST_F(FreeFlight, TheGoalAndTheBoardsStopTheBall) {
    struct Case {
        const char* name;
        Vector3 from;
        Vector3 velocity;
        bool isGoal;
        // A coordinate of -1 means that this axis is not checked; no expected place has a real -1.
        Vector3 placed;
        int nets;
    };
    // Each speed would carry the ball through the surface in one frame: 60 m/s is 2 m, from z 56
    // to 58, beyond the net at 57.3. The ball must therefore be put back at the surface. A surface
    // holds it at a different place from each side, such as z 57.3 from within and 57.4 from
    // behind.
    const Case cases[] = {
        // Into the back of the net along the pitch: reversed at 0.316 m/s.
        {"back net", {0, 1, 56}, {0, 0, 60}, true, {0, -1, 57.3f}, 1},
        {"side net", {2.5f, 1, 56}, {40, 0, 1}, true, {3.5500002f, -1, -1}, 1},
        {"roof net", {0, 2, 56}, {0, 8, 1}, true, {-1, 2.17f, -1}, 1},
        {"post, from the side", {5, 1, 56}, {-40, 0, 0}, false, {3.85f, -1, -1}, 0},
        {"roof, from above", {0, 3, 56}, {0, -40, 0}, false, {-1, 2.57f, -1}, 0},
        {"back of the goal, from behind", {0, 1, 58}, {0, 0, -40}, false, {-1, -1, 57.399998f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One counter serves all the cases, so it starts again from zero in each.
        netShown->calls = 0;
        Launch(c.from, c.velocity, c.isGoal);
        Step(2);
        const Vector3 hit = flight->ball.position;
        for (const int axis : {0, 1, 2})
            if (Axis(c.placed, axis) != -1)
                EXPECT_NEAR(Axis(hit, axis), Axis(c.placed, axis), 1e-4f) << axis;
        EXPECT_EQ(netShown->calls, c.nets);
    }
    Launch({0, 1, 56}, {0, 0, 60}, true);
    Step(2);
    EXPECT_NEAR(flight->ball.horizontalSpeedMag, 0.31622776f, 1e-6f);
    EXPECT_LT(flight->ball.horizontalDirection.z, 0);
}

TEST_F(FreeFlight, TheBoardsAreHitAtMostOnceASecond) {
    struct Case {
        Vector3 from;
        bool hit;
    };
    const Case cases[] = {
        {{10, 1.0f, 60.5f}, true},
        {{10, 2.0f, 62}, false},
        {{10, 2.5f, 65.5f}, true},
        {{10, 3.0f, 66}, false},
    };
    float now = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}", c.from.y, c.from.z));
        // Five seconds between cases keep a hit in one from blocking the next. With a delta of 0
        // the engine's frame has no length, so setting the clock does not move a ball.
        SetClock(now += 5, 0);
        Launch(c.from, {0, 0, 1}, false, false);
        Step(2);
        // The controller notes the clock's time at a hit, so it equals the present time only if
        // this case hit a board.
        EXPECT_EQ(flight->lastCheckAdBoard == now, c.hit);
        EXPECT_EQ(flight->ball.horizontalDirection.z < 0, c.hit);
    }
    // Back beyond the board within the same second of the clock, the ball is not turned again.
    SetClock(100, 0);
    Launch({10, 1, 60.5f}, {0, 0, 1}, false, false);
    Step();
    EXPECT_LT(flight->ball.horizontalDirection.z, 0);
    // The ball is put back while already heading away. A hit reverses whatever direction it has,
    // so a second one would show as a positive z: none at time 100, one at 101, exactly a second
    // after the first.
    ball->ResetBallPosition({10, 1, 61});
    Step();
    EXPECT_LT(flight->ball.horizontalDirection.z, 0);
    SetClock(101, 0);
    Step();
    EXPECT_GT(flight->ball.horizontalDirection.z, 0);
}

TEST_F(FreeFlight, AParriedBallFliesWideOfTheGoal) {
    flatbuffers::FlatBufferBuilder builder;
    const Entity::Wire::Vector2 from(0, 53);
    const auto start = Entity::Wire::CreateFrame(builder, 0, &from);
    const auto save = Entity::FinishRecord<Entity::Action>(
        builder, Entity::Wire::CreateAction(builder, 0, 0, start, Entity::Wire::CreateAthleteAction(builder)));
    ball->ResetBallPosition({1, 1, 54});
    flight->OnSaveBounceFreeFly(11, {1, 0, 54}, save);
    // The parry aims from the ball at x 1 towards x 6.5, one metre further along z: (5.5, 0, 1),
    // normalized.
    const Vector3 dir = Vector3(6.5f - 1, 0, 1).normalized();
    EXPECT_NEAR(flight->ball.horizontalSpeedMag, 25, 1e-4f);
    EXPECT_LT(Vector3::Distance(flight->ball.horizontalDirection, dir), 1e-5f);
    EXPECT_FALSE(flight->ball.checkGoalCollider);
}

TEST_F(FreeFlight, MotionFormulas) {
    // The speed follows (v + 19.6) * exp(-t / 2) - 19.6: after 1 s an upward 10 m/s has become
    // about -1.65, so the ball is already falling.
    EXPECT_NEAR(BallFreeFlyController::CalSpeed_VariablyRetardedVerticalUpwardProjectile(10, 1),
                29.6f * std::exp(-0.5f) - 19.6f, 1e-5f);
    // Speed 2, acceleration 4, time 3: 2 * 3 + 4 * 9 / 2 = 24.
    EXPECT_EQ(BallFreeFlyController::CalDistance_UniformlyAcceleratedRectilinearMotion(2, 4, 3), 24);
    BallShoot shot;
    shot.endPoint = {3, 1, 50};
    shot.projectedControlPoint = {1, 0, 40};
    // Twice the way from the control point to the end, as at the end of a quadratic Bézier curve:
    // (2, 10) gives (4, 20). The end's height is left out.
    EXPECT_EQ(BallFreeFlyController::CalShootBallEndSpeed(shot), Vector3(4, 0, 20));
}

}
}
