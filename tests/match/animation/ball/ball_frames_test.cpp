#include "match/animation/ball/ball_fixture.h"
#include "match/animation/ball/new_ball_action_handler.h"

#include <fmt/format.h>

#include <limits>

namespace qx {
namespace {

using namespace Engine;
using Testing::BallOnPitch;
using FrameType = Entity::BallFrameType;
using ActType = BallAction::BallActionType;
using PassType = BallAction::BallPass::BallPassType;

using BallFrames = BallOnPitch;

constexpr Vector3 here(1, 1, 2);

/// Play is on from time 0, and the ball is in the simulation's hands.
void PlayOn(const Ref<BallActionExecutor>& ball, float time = 0) {
    ball->HandleMatchEvent(BallOnPitch::KeyFrame(time, Entity::MatchEventType::NormalPlayOn),
                           Entity::MatchEventType::Invalid);
}

TEST_F(BallFrames, EachFrameAndItsSuccessorMakeOneAction) {
    struct Case {
        FrameType type;
        Vector3 to;
        FrameType nextType;
        ActType action;
        PassType pass;
    };
    const Case cases[] = {
        {FrameType::Internal, {4, 1, 2}, FrameType::Dribble, ActType::Dribble, {}},
        {FrameType::Dribble, {4, 0.9f, 2}, FrameType::Dribble, ActType::Pass, PassType::UnloadBall},
        {FrameType::Dribble, {4, 1.2f, 2}, FrameType::Dribble, ActType::Pass, PassType::Lob},
        {FrameType::Dribble, {4, 1.15f, 2}, FrameType::Dribble, ActType::Pass, PassType::PassSimulatedDribble},
        {FrameType::PassHigh, {9, 0.1f, 12}, FrameType::ShootPause, ActType::Pass, PassType::NormalPass},
        {FrameType::PassGround, {9, 0.1f, 12}, FrameType::Internal, ActType::Pass, PassType::NormalPass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} to height {}", static_cast<int>(c.type), c.to.y));
        DataProvider::Reset();
        PlayOn(ball);
        EnqueueFrame(1, c.type, here, 3, Entity::BallTrackType::Rolling, Entity::BallCurveType::LeftCurve);
        EnqueueFrame(2, c.nextType, c.to, 7, Entity::BallTrackType::High);
        StepTo(1, 1);
        ASSERT_TRUE(ball->isExecuting);
        const BallAction& act = ball->currentAct;
        EXPECT_EQ(act.ballActionType, c.action);
        EXPECT_EQ(act.GetStartTime(), 1);
        EXPECT_EQ(act.GetEndTime(), 2);
        EXPECT_EQ(act.GetStartPosition(), here);
        EXPECT_EQ(act.GetBallHandler(), 3);
        if (c.action != ActType::Pass)
            continue;
        EXPECT_EQ(act.pass.passType, c.pass);
        EXPECT_EQ(act.pass.catcherId, 7);
        EXPECT_EQ(act.pass.endPosition, c.to);
        const bool actual = c.pass == PassType::NormalPass;
        EXPECT_EQ(act.pass.causeShoot, c.nextType == FrameType::ShootPause);
        // A pass's track travels on the frame where it ends, its curl on the one where it starts.
        EXPECT_EQ(act.pass.ballTrackType, actual ? Entity::BallTrackType::High : Entity::BallTrackType::None);
        EXPECT_EQ(act.pass.curveType, actual ? Entity::BallCurveType::LeftCurve : Entity::BallCurveType::None);
    }
}

TEST_F(BallFrames, ShotsOutsAndFramesWithoutAPlaceMakeNoAction) {
    PlayOn(ball);
    for (const FrameType type : {FrameType::Shoot, FrameType::ShootPause, FrameType::Out, FrameType::None})
        EnqueueFrame(1, type, here);
    EnqueueFrame(1.5f, FrameType::Internal, here, 3, {}, {}, false, false);
    EnqueueFrame(2, FrameType::Internal, here);
    EnqueueFrame(3, FrameType::Internal, here);
    StepTo(2.5f, 2.5f);
    // The first action is the one from 2 to 3: nothing before it made one.
    EXPECT_TRUE(ball->isExecuting);
    EXPECT_EQ(ball->currentAct.dribble.startTime, 2);
    EXPECT_EQ(DataProvider::ballFrameQueue.Count(), 1);
}

// A ball frame at a point that cannot be placed makes no action, neither to it nor from it, and is said once.
TEST_F(BallFrames, FramesThatCannotBePlacedMakeNoActionAndAreSaidOnce) {
    Console::ReportRepeats(); // each cause is said afresh after this
    const Testing::ConsoleCapture console;
    PlayOn(ball);
    EnqueueFrame(1, FrameType::Internal, here);
    EnqueueFrame(2, FrameType::Internal, {std::numeric_limits<float>::quiet_NaN(), 0, 0});
    EnqueueFrame(3, FrameType::Internal, {0, 1e30f, 0});
    EnqueueFrame(4, FrameType::Internal, here);
    EnqueueFrame(5, FrameType::Internal, {4, 1, 2});
    StepTo(3.5f, 3.5f);
    EXPECT_FALSE(ball->isExecuting) << "no way to the frames at 2 and 3, nor from them";
    StepTo(4.5f, 4.5f);
    ASSERT_TRUE(ball->isExecuting);
    EXPECT_EQ(ball->currentAct.dribble.startTime, 4);
    EXPECT_EQ(console.Count("cannot be placed"), 1);
    EXPECT_EQ(console.Count("The ball frame at 2 s has the position (nan, 0, 0), which cannot be placed"), 1);
}

// A ball frame sent earlier than the one before it still ends that one's action and starts the next: the action between
// them ends as it starts, and the ball goes on from the earlier frame. It is said once, with both times.
TEST_F(BallFrames, FramesSentBackwardsInTimeAreSaidOnceAndTakenAsTheyCome) {
    Console::ReportRepeats(); // each cause is said afresh after this
    const Testing::ConsoleCapture console;
    PlayOn(ball);
    EnqueueFrame(1, FrameType::Internal, here);
    EnqueueFrame(3, FrameType::Internal, {4, 1, 2});
    EnqueueFrame(2, FrameType::Internal, {6, 1, 2});
    EnqueueFrame(4, FrameType::Internal, {6, 1, 5});
    EnqueueFrame(3.5f, FrameType::Internal, {6, 1, 6});
    EnqueueFrame(5, FrameType::Internal, {6, 1, 7});
    StepTo(1, 0);
    StepTo(3, 1);
    StepTo(3.2f, 3);
    ASSERT_TRUE(ball->isExecuting);
    EXPECT_EQ(ball->currentAct.dribble.startTime, 2) << "the action from 3 to 2 ended as it started";
    EXPECT_EQ(ball->currentAct.dribble.endTime, 4);
    EXPECT_EQ(console.Count("comes before the one sent before it"), 1);
    EXPECT_EQ(console.Count("The ball frame at 2 s comes before the one sent before it, at 3 s: the ball's action from "
                            "the one before ends as it starts."),
              1);
    Console::ReportRepeats();
    EXPECT_EQ(console.Count("1 more times: The ball frame at 2 s"), 1) << "the frame at 3.5";
}

TEST_F(BallFrames, PlayAfterAnEventWaitsForThatEvent) {
    const auto handler = ball->newBallActionHandler;
    // The match's first frame waits for its kick-off.
    EnqueueFrame(0.5f, FrameType::Internal, here, 3, {}, {}, true);
    EnqueueFrame(1, FrameType::Internal, here);
    SetClock(2, 0);
    EXPECT_FALSE(handler->TryStartNewAction());
    handler->OnMatchEvent(KeyFrame(0.4999f, Entity::MatchEventType::NormalPlayOn));
    EXPECT_TRUE(handler->TryStartNewAction());
    EXPECT_EQ(DataProvider::ballFrameQueue.Count(), 1);
    // A lone frame waits for its successor, unless no later one can come before the next event.
    EXPECT_FALSE(handler->TryStartNewAction());
    handler->OnMatchEvent(KeyFrame(1, Entity::MatchEventType::CornerKick));
    EXPECT_TRUE(handler->TryStartNewAction());
    EXPECT_EQ(DataProvider::ballFrameQueue.Count(), 0);
    // A frame before a restart makes no action; the restart waits for its event.
    EnqueueFrame(1.5f, FrameType::Internal, here);
    EnqueueFrame(1.8f, FrameType::Internal, here, 3, {}, {}, true);
    EnqueueFrame(1.9f, FrameType::Internal, here);
    EXPECT_TRUE(handler->TryStartNewAction());
    EXPECT_FALSE(handler->TryStartNewAction());
    EXPECT_FALSE(ball->isExecuting);
    EXPECT_EQ(DataProvider::ballFrameQueue.Count(), 2);
}

TEST_F(BallFrames, ASaveEndsTheShotAndTakesTheBallBack) {
    PlayOn(ball);
    ball->Shoot(Shot(Entity::BallTrackType::HighShoot, Entity::ShootResult::Miss, 1, 1.5f));
    StepTo(1.2f, 1.2f);
    ASSERT_EQ(ball->currentAct.ballActionType, ActType::Shoot);
    EnqueueFrame(1.4f, FrameType::Save, {1, 1, 54}, 11);
    EnqueueFrame(2, FrameType::Internal, {1, 1, 53}, 11);
    StepTo(1.4f, 1.2f);
    // The miss flew off, and the keeper's frames take the ball back at once.
    EXPECT_TRUE(ball->isUnderEmulatorControl);
    EXPECT_EQ(ball->currentAct.ballActionType, ActType::Dribble);
    EXPECT_EQ(ball->currentAct.dribble.dribbler, 11);
}

TEST_F(BallFrames, SegmentsAndTextsForTheCameras) {
    BallAction pass;
    pass.ballActionType = ActType::Pass;
    pass.pass = {1, 2, {1, 0.1f, 2}, {3, 0.1f, 4}, 5, 6, PassType::NormalPass};
    const BallSegment segment = NewBallActionHandler::BallSegment(pass);
    EXPECT_EQ(segment.ballActionType, ActType::Pass);
    EXPECT_EQ(segment.ballOwner, 5);
    EXPECT_EQ(segment.nextBallOwner, 6);
    EXPECT_EQ(segment.Time(), 1);
    EXPECT_EQ(pass.ToString(), "[ Ball action type: Pass, Pass: [ start time: 1, end time: 2, start position: "
                               "(1.0000, 0.1000, 2.0000), end position: (3.0000, 0.1000, 4.0000), passer id: 5, "
                               "catcher id: 6, pass type: NormalPass ] ]");
    pass.pass.passType = PassType::Lob;
    EXPECT_EQ(NewBallActionHandler::BallSegment(pass).ballActionType, ActType::Dribble);
    BallAction shot;
    shot.ballActionType = ActType::Shoot;
    shot.shoot = Shot(Entity::BallTrackType::HighShoot, Entity::ShootResult::Catched);
    EXPECT_EQ(NewBallActionHandler::BallSegment(shot).nextBallOwner, -1);
    EXPECT_EQ(shot.shoot.ToString(), "[ start time: 1, end time: 2, shooter id: 9, start position: (2.0000, 0.1000, "
                                     "35.0000), end position: (1.0000, 1.2000, 55.5000), shoot result: Catched ]");
}

}
}
