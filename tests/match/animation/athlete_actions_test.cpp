/*
 * Drives an athlete's queued action records through the executor against a clock that the tests
 * set by hand, and checks which animator state plays, what the ball handler reports and what the
 * shared processors hold. A test queues records for one slot, moves the time forward with StepAt,
 * then reads the state hash, the head of the buffer or the singletons. The order matters: a record
 * has to be queued before the step that should play it. The slot's queue, the processors and the
 * team state live outside the executor, so tests that loop over cases clear what they use between
 * them.
 */
#include "athlete_rig.h"
#include "match/animation/ball/ball_action_executor.h"
#include "match/animation/players/action_buffer.h"
#include "match/animation/players/player_ball_handler.h"
#include "match/animation/players/player_transform_handler.h"
#include "match/animation/team/team_state_manager.h"
#include "match/host/records/record_conversions.h"
#include "match/manual/choice/manual_operation_processor.h"
#include "support/match_models.h"

namespace qx {
namespace {

using namespace Testing;
using Entity::ActionType;

using AthleteActions = AthleteRig;

// Repeating a state switches to its _d copy and then back, so B_R001 at 0, 0.5, 1.0 and 1.5 gives
// plain, copy, plain, copy. The dropped B_R006 does not count in that alternation.
TEST_F(AthleteActions, ActionsStartByTheClockAndAStateThatFollowsItselfAlternatesWithItsCopy) {
    Queue({.state = "B_R001", .start = 0});
    Queue({.state = "B_R001", .start = 0.5f});
    Queue({.state = "B_R006", .start = 0.4f}); // not after its predecessor: dropped unplayed
    Queue({.state = "B_R001", .start = 1.0f});
    Queue({.state = "B_R001", .start = 1.5f, .transition = 1});
    ASSERT_TRUE(executor->stateHandler);
    StepAt(0);
    ASSERT_EQ(executor->stateHandler->Status(), PlayerStateHandler::ExecutionStatus::Running);
    EXPECT_EQ(StateHash(), Path("B_R001"));
    StepAt(0.49f);
    EXPECT_EQ(StateHash(), Path("B_R001"));
    StepAt(0.5f);
    EXPECT_EQ(StateHash(), Path("B_R001_d"));
    StepAt(1.0f);
    EXPECT_EQ(StateHash(), Path("B_R001")) << "the stale B_R006 never played";
    StepAt(1.5f);
    EXPECT_EQ(StateHash(), Path("B_R001_d")) << "a transition of exactly 1 is no blend";
    EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(AthleteActions, AFractionalTransitionCrossFadesInFixedTime) {
    Queue({.state = "B_R001", .start = 0});
    // Unlike a transition of exactly 1, a fraction starts a blend, so B_R006 appears first as the
    // animator's next state while B_R001 is still fading out.
    Queue({.state = "B_R006", .start = 0.2f, .transition = 0.5f});
    StepAt(0);
    StepAt(0.2f);
    // The checks need a moment inside the blend: after this 0.1 s it is under way and not yet
    // finished.
    animator->Update(0.1f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).fullPathHash, Path("B_R006"));
}

// The successor search holds at either kind of choice until the choice's executor takes it; otherwise the record
// behind a defence choice would play and the simulation would wait for an answer that never comes.
TEST_F(AthleteActions, TheSuccessorSearchHoldsAtAttackAndDefenceChoices) {
    for (const ActionType choice : {ActionType::ManualOperate, ActionType::ManualDefenseOperate}) {
        // This handler is updated directly and the rig's executor is never stepped, so nothing
        // takes the choice out of the queue.
        const auto handler = New<PlayerStateHandler>(slot, athlete->GetComponent<MatchAnimator>(), nullptr);
        Queue({.state = "B_R001", .start = 0});
        Queue({.start = 0.5f, .type = choice});
        Queue({.state = "B_R006", .start = 0.6f});
        // The last two times lie past the start of B_R006 at 0.6, so a search that looked beyond
        // the choice would have played it by then.
        for (const float t : {0.0f, 0.5f, 0.7f, 2.0f}) {
            Now(t);
            handler->UpdateFunction();
            animator->Update(0);
        }
        EXPECT_EQ(StateHash(), Path("B_R001")) << static_cast<int>(choice);
        // The peek offers nothing to play while NextAction still returns the choice: the hold
        // hides the record without removing it.
        EXPECT_FALSE(handler->PeekNextAction());
        EXPECT_EQ(Entity::ActionExtension::GetAthleteActionType(handler->NextAction()), choice);
        // The queue belongs to the slot and not to the handler, so leftovers would reach the new
        // handler of the second round.
        DataProvider::ClearActionQueue(slot);
    }
}

// A choice opens 0.1 s before the current action's last touch; one behind a run, which has no touch, at once.
TEST_F(AthleteActions, AChoiceOpensBeforeTheLastTouchAndThePlayGoesOn) {
    struct Case {
        ActionRecipe current;
        ActionType choice;
        // A negative notYet skips the check before the opening, since a choice due at 0 has no
        // earlier step.
        float notYet, due;
    };
    // The pass touches the ball last at 0 + 0.4 s, so its choice opens at 0.4 - 0.1 = 0.3 and is
    // still the head at 0.29. The run's choice opens at 0. Both choices carry a start of 0.35,
    // which shows that the current action decides the opening, not the choice's own time.
    const Case cases[] = {
        {{.state = "P01",
          .start = 0,
          .type = ActionType::Pass,
          .withBall = true,
          .firstTouch = 0.9f,
          .lastTouch = 0.9f,
          .firstDelta = 0.4f,
          .lastDelta = 0.4f},
         ActionType::ManualOperate,
         0.29f,
         0.3f},
        {{.state = "B_R001", .start = 0}, ActionType::ManualDefenseOperate, -1, 0},
    };
    RunMatch("build()");
    for (const Case& c : cases) {
        DataProvider::ClearActionQueue(slot);
        // Both cases share one executor and the singleton processors. Without these resets, an
        // action or id left by the first case could disturb the second or satisfy its checks.
        executor->stateHandler->DoReset();
        ManualOperationProcessor::GetInstance()->ManualOperateAthleteId = -1;
        ManualDefenseOperationProcessor::GetInstance()->ManualOperateAthleteOnfieldId = -1;
        Queue(c.current);
        Queue({.start = 0.35f, .type = c.choice});
        Queue({.state = "B_R006", .start = 0.6f});
        StepAt(0);
        Entity::Action head;
        if (c.notYet >= 0) {
            StepAt(c.notYet);
            EXPECT_TRUE(executor->stateHandler->GetActionBuffer()->ForcePeek(head));
            EXPECT_EQ(Entity::ActionExtension::GetAthleteActionType(head), c.choice);
        }
        StepAt(c.due);
        // Move is the type of the B_R006 record, so seeing it here means the choice has been taken
        // and the record behind it is next.
        EXPECT_EQ(Entity::ActionExtension::GetAthleteActionType(executor->PeekNextAction()), ActionType::Move);
        if (c.choice == ActionType::ManualOperate) {
            EXPECT_EQ(ManualOperationProcessor::GetInstance()->ManualOperateAthleteId, slot);
            EXPECT_TRUE(TeamStateManager::GetInstance()->InManualOperating());
        } else {
            EXPECT_EQ(ManualDefenseOperationProcessor::GetInstance()->ManualOperateAthleteOnfieldId, slot);
        }
        // No answer is ever given to the choice, yet the record behind it still plays at its own
        // start.
        StepAt(0.6f);
        EXPECT_EQ(StateHash(), Path("B_R006"));
    }
}

// A catch that runs into a choice marks the ball's pass to this athlete as leading to a shot, and no other pass; in a
// replayed match the choice leaves the buffer with no prompt, so nobody is recorded as choosing.
TEST_F(AthleteActions, ACatchIntoAChoiceMarksItsPassAndAReplayedMatchDropsTheChoiceUnasked) {
    struct Case {
        bool replay;
        int catcher;
        bool marked;
        int chooser;
    };
    // In the second case the ball is on its way to another slot, so the pass stays unmarked
    // although the choice still opens for this athlete. In the third the pass is marked as in the
    // first, and a chooser of -1 means nobody was asked.
    const Case cases[] = {{false, slot, true, slot}, {false, slot + 1, false, slot}, {true, slot, true, -1}};
    const auto ball = New<Engine::SceneObject>("Ball")->AddComponent<BallActionExecutor>();
    for (const Case& c : cases) {
        RunMatch(c.replay ? "description.baseInfo.isReplay = true build()" : "build()");
        DataProvider::ClearActionQueue(slot);
        executor->stateHandler->DoReset();
        ManualOperationProcessor::GetInstance()->ManualOperateAthleteId = -1;
        TeamStateManager::GetInstance()->InManualOperating(false);
        ball->currentAct = {};
        ball->currentAct.ballActionType = BallAction::BallActionType::Pass;
        ball->currentAct.pass.catcherId = c.catcher;
        Queue({.state = "B_R001", .start = 0, .type = ActionType::Catch});
        Queue({.start = 0.35f, .type = ActionType::ManualOperate});
        Queue({.state = "B_R006", .start = 0.6f});
        StepAt(0);
        // Both steps come well before the choice's own start at 0.35. The catch is queued without
        // touches, so the choice is dealt with early, as it is behind a run.
        StepAt(0.05f);
        EXPECT_EQ(ball->currentAct.pass.causeShoot, c.marked) << c.replay << " " << c.catcher;
        EXPECT_EQ(Entity::ActionExtension::GetAthleteActionType(executor->PeekNextAction()), ActionType::Move)
            << "the choice has left the buffer";
        EXPECT_EQ(ManualOperationProcessor::GetInstance()->ManualOperateAthleteId, c.chooser);
        EXPECT_EQ(TeamStateManager::GetInstance()->InManualOperating(), !c.replay);
    }
    // The singletons outlive this test and the last case ran as a replay, so the shared state is
    // put back for whatever runs next: no chooser, no open choice, no ball object and an ordinary
    // match.
    ManualOperationProcessor::GetInstance()->ManualOperateAthleteId = -1;
    TeamStateManager::GetInstance()->InManualOperating(false);
    TeamStateManager::GetInstance()->InManualOperateView(false);
    Engine::EngineObject::DestroyImmediate(ball->sceneObject());
    RunMatch("build()");
}

// An ordinary shot's last touch follows the clock; the ball leaves only once the post-shot record is there, and a
// shot cut short still reports its last touch first.
TEST_F(AthleteActions, AShotWaitsForItsResultAtTheLastTouch) {
    Queue({.state = "S01",
           .start = 0,
           .type = ActionType::Shoot,
           .withBall = true,
           .firstTouch = 0.1f,
           .lastTouch = 0.9f,
           .firstDelta = 0.1f,
           .lastDelta = 0.5f});
    StepAt(0);
    const Ref<PlayerBallHandler> ball = executor->ballHandler;
    EXPECT_TRUE(ball->isInShootingPeriod);
    EXPECT_EQ(TeamStateManager::GetInstance()->Shooter(), slot);
    // The last touch is due 0.5 s after the start at 0, so 0.45 is still before it and 0.5 is
    // exactly on it.
    StepAt(0.45f);
    EXPECT_FALSE(ball->isWaitingShootOut);
    StepAt(0.5f);
    EXPECT_TRUE(ball->isWaitingShootOut);
    StepAt(0.6f);
    EXPECT_TRUE(ball->isWaitingShootOut) << "no result yet";
    // This record ends the wait: once the clock reaches 0.7, both the waiting flag and the
    // shooting period go off.
    Queue({.start = 0.7f, .type = ActionType::PostShoot});
    Queue({.state = "B_R001", .start = 3});
    StepAt(0.7f);
    EXPECT_FALSE(ball->isWaitingShootOut);
    EXPECT_FALSE(ball->isInShootingPeriod);

    // By its own numbers this shot's last touch falls at 3.5 + 5 = 8.5, but the next record starts
    // at 4. The touch has to be reported as that record takes over, or the shot would vanish
    // without the wait for its result.
    Queue({.state = "S01",
           .start = 3.5f,
           .type = ActionType::Shoot,
           .withBall = true,
           .firstTouch = 0.1f,
           .lastTouch = 0.9f,
           .firstDelta = 0.1f,
           .lastDelta = 5});
    Queue({.state = "B_R006", .start = 4});
    StepAt(3);
    StepAt(3.5f);
    EXPECT_FALSE(ball->isWaitingShootOut);
    StepAt(4);
    EXPECT_TRUE(ball->isWaitingShootOut) << "the cut-short shot's last touch came before the next action";
    EXPECT_EQ(StateHash(), Path("B_R006"));
}

TEST_F(AthleteActions, NormalPlayOnResetsToTheRecordAtTheEventTime) {
    Queue({.state = "B_R001", .start = 0.5f, .onNormalPlayOn = true});
    Queue({.state = "B_R006", .start = 10, .onNormalPlayOn = true, .at = {3, 0, 4}});
    // This record starts only 5 ms after the event time, yet the reset must choose the one at 10
    // and leave this one queued.
    Queue({.state = "P01", .start = 10.005f, .onNormalPlayOn = true});
    StepAt(1);
    EXPECT_EQ(StateHash(), Path("A01")) << "a record held for normal play on blocks without a reset";
    // The event releases the hold. The reset passes over the stale record at 0.5 and puts the
    // athlete at the position of the record at 10, before any further step.
    executor->HandleMatchEvent(MakeKeyFrame(10, Entity::MatchEventType::NormalPlayOn), Entity::MatchEventType::Invalid);
    EXPECT_EQ(athlete->transform()->position(), Engine::Vector3(3, 0, 4));
    StepAt(10);
    EXPECT_EQ(StateHash(), Path("B_R006"));
    EXPECT_TRUE(executor->transformHandler->doFrameLerp);
    StepAt(11);
    EXPECT_EQ(StateHash(), Path("B_R006")) << "the next is held again";
}

// A dead-ball scene holds the athlete, so the records of the stoppage are still queued in front of the one with which
// it resumes: the questions about the coming normal play on are about that one, and take nothing out.
TEST_F(AthleteActions, TheNormalPlayOnPeeksLookPastTheStoppagesUnplayedRecords) {
    Queue({.state = "B_R001", .start = 3, .at = {1, 0, 1}});
    Queue({.state = "A01", .start = 4, .at = {2, 0, 2}});
    Queue({.state = "P01", .start = 9, .withBall = true, .onNormalPlayOn = true, .at = {3, 0, 4}});
    // A second flagged record with another position shows that the peeks stop at the first one, at
    // 9, and do not run on to the last.
    Queue({.state = "B_R006", .start = 20, .onNormalPlayOn = true, .at = {9, 0, 9}});
    executor->DeadBallTimeInterrupt();
    // At 5 the records at 3 and 4 are overdue, but the interruption keeps them unplayed at the
    // front of the queue.
    StepAt(5);
    EXPECT_TRUE(executor->IsBallHandlerOnNormalPlayOn());
    EXPECT_EQ(executor->PeekResetPositionOnNormalPlayOn(), Engine::Vector3(3, 0, 4));
    Entity::Action head;
    ASSERT_TRUE(executor->stateHandler->GetActionBuffer()->ForcePeek(head));
    const std::optional<Entity::Frame> start = head.ActionStartFrame();
    ASSERT_HAS_VALUE(start);
    EXPECT_EQ(start->Time(), 3) << "nothing was taken out";
}

// Faulty records log and the athlete plays on: a shot or a pass without touches, and a state the animator lacks,
// which holds the athlete in it.
TEST_F(AthleteActions, FaultyRecordsLogAndTheAthletePlaysOn) {
    const ConsoleCapture console;
    Queue({.state = "S01", .start = 0, .type = ActionType::Shoot, .withBall = true});
    Queue({.state = "P01", .start = 0.2f, .type = ActionType::Pass, .withBall = true, .passTarget = 4});
    // The records behind an unknown state stay queued, so B_R001 is still waiting at 1.0 although
    // it was due at 0.6.
    Queue({.state = "NoSuchState", .start = 0.4f});
    Queue({.state = "B_R001", .start = 0.6f});
    for (const float t : {0.0f, 0.2f, 0.4f, 0.6f, 1.0f})
        EXPECT_NO_THROW(StepAt(t)) << t;
    EXPECT_EQ(console.Count("A shot without a last touch is not played"), 1);
    EXPECT_FALSE(executor->ballHandler->isInShootingPeriod);
    // The pass has no touches either, but its target is still taken over as the catcher.
    EXPECT_EQ(TeamStateManager::GetInstance()->CurrentCatcher(), 4);
    EXPECT_EQ(Entity::ActionExtension::GetAthleteActionType(executor->PeekNextAction()), ActionType::Move)
        << "the unknown state holds the athlete until a reset";
}

}
}
