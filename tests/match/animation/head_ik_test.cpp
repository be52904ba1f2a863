/*
 * Checks how an athlete's head is turned towards a player, the gate or the ball. The controller
 * turns actions, manual choices and replay events into timed steps; the executor holds the current
 * step and a queue, and applies the look-at when the animator updates. Planning tests read those
 * steps without running a frame, and one test drives the animator and measures the head bone.
 * Earlier calls influence later plans through cool-downs and a remembered manual pass, so the
 * order of calls matters. The playback centre and team state are shared instances, destroyed by
 * the tests that change them.
 */
#include "match/animation/players/head_ik.h"
#include "match/animation/players/player_upper_body_executor.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/records/wire.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/scene/transform.h"
#include "support/frames.h"

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using IK = HeadIKType;
namespace Wire = Entity::Wire;

/// A with-ball action record that starts at `start` and last touches the ball `delta` seconds later.
Entity::Action WithBall(Wire::ActionType type, float start, float delta, int passTarget = 7, bool withBall = true) {
    // FlatBuffers tables cannot be nested while being built, so the inner tables are finished
    // first and the action that refers to them comes last.
    flatbuffers::FlatBufferBuilder b;
    // An offset of 0 leaves the field out, so a record of another type carries no pass and
    // passTarget has no effect on it.
    const auto pass = type == Wire::ActionType::Pass ? Wire::CreatePassAction(b, nullptr, passTarget) : 0;
    const auto athlete = Wire::CreateAthleteAction(b, type, Wire::ManualDefenseResult::None, 0, 0, pass);
    const auto frame = Wire::CreateFrame(b, start);
    // The first and the last touch get the same delta, so both fall at start + delta.
    const auto last = Wire::CreateBallOffset(b, nullptr, delta);
    const auto first = Wire::CreateBallOffset(b, nullptr, delta);
    return Entity::FinishRecord<Entity::Action>(
        b, Wire::CreateAction(b, 0, 0, frame, athlete, first, last, nullptr, 0, 0, withBall, false, false));
}

/// An athlete at the origin facing +z, its head 1.6 m up, with a plan of look-at steps.
class HeadIKTest : public testing::Test {
protected:
    // Builds the smallest rig the look-at needs. The head hangs from hips at the model's origin,
    // so its height of 1.6 is also its height above the model.
    HeadIKTest() {
        const Ref<SceneObject> hips = New<SceneObject>("Bip001");
        hips->transform()->SetParent(model->transform(), false);
        const Ref<SceneObject> head = New<SceneObject>("Bip001 Head");
        head->transform()->SetParent(hips->transform(), false);
        head->transform()->localPosition({0, 1.6f, 0});
        // The IK pass is switched on for this layer because the look-at is applied there; without
        // it the head would keep its animated pose.
        AnimatorControllerLayer base{.name = "Base Layer", .iKPass = true, .defaultState = "A01"};
        const Ref<AnimationClip> still = New<AnimationClip>();
        still->length = 1;
        // Two identity rotations, at 0 and 1 s, hold the hips still, so a turn of the head
        // measured in a test comes from the look-at and not from the clip.
        still->curves(Array<TransformCurve>{
            {"Bip001", AnimatedProperty::localRotation, Array<float>{0, 1}, Array<float>{0, 0, 0, 1, 0, 0, 0, 1}}});
        base.states = List<AnimatorState>{{.name = "A01", .motion = still}};
        controller->layers(Array<AnimatorControllerLayer>{base});
        animator->runtimeAnimatorController(controller);
        // The executor is made first because the controller is handed it and plans into it. Both
        // get slot 3, the number by which a test later names this athlete as the catcher.
        executor = New<PlayerHeadIKExecutor>(3, animator, model->transform());
        planner = New<PlayerHeadIKController>(3, model->transform(), executor);
    }

    /// The current step and those queued after it.
    std::vector<HeadIKAction> Plan() const {
        // The running step is kept apart from the queue, so it is put in front to give the plan in
        // time order. With nothing planned the result is empty.
        std::vector<HeadIKAction> steps;
        HeadIKAction current;
        if (executor->GetCurrentIKAction(current))
            steps.push_back(current);
        steps.insert(steps.end(), executor->queue.begin(), executor->queue.end());
        return steps;
    }

    // The order of these members matters: the animator is added to the model, and both must exist
    // before the constructor's body builds the rig.
    const Ref<SceneObject> model = New<SceneObject>("player4");
    const Ref<Animator> animator = model->AddComponent<Animator>();
    const Ref<AnimatorController> controller = New<AnimatorController>();
    Ref<PlayerHeadIKExecutor> executor;
    Ref<PlayerHeadIKController> planner;
};

TEST_F(HeadIKTest, TheTableHoldsTwoStepPeeksAndLongStares) {
    // A target of -1 names nobody: the table cannot know which athlete is meant, and the planner
    // fills in the slot, as the 7 in the peek test shows. Durations and eye weights are those of
    // the first step.
    const struct {
        IK kind;
        int steps;
        int target;
        float firstDuration;
        float eyes;
    } cases[] = {{IK::PeekPlayer, 2, -1, 0.2f, 0},
                 {IK::PeekGate, 2, 200, 0.2f, 0},
                 {IK::PeekBall, 2, 8000, 0.2f, 0.5f},
                 {IK::StareBall, 1, 8000, 1024, 0},
                 {IK::StareBallForCatch, 1, 8000, 1024, 1},
                 {IK::EndIK, 1, -1, 0.1f, 0},
                 {IK::None, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        const Array<HeadIKActionModel> steps = HeadIKConfig::GetHeadIKSequence(c.kind);
        ASSERT_EQ(steps.Length(), c.steps) << int(c.kind);
        // None gives an empty sequence, so there is no first step to read.
        if (c.steps == 0)
            continue;
        EXPECT_EQ(steps[0].targetId, c.target);
        EXPECT_FLOAT_EQ(steps[0].duration, c.firstDuration);
        EXPECT_FLOAT_EQ(steps[0].eyesWeight, c.eyes);
    }
    EXPECT_EQ(executor->head->name(), "Bip001 Head");
}

TEST_F(HeadIKTest, AStepRampsItsWeightWithinItsTime) {
    // The weight closes a share of lookSmoother * delta time of the gap to its target on each
    // update. Here that is 8 * 0.05 = 0.4, so it goes from 0 to 0.4, and then to 0.4 + 0.6 * 0.4 =
    // 0.64.
    HeadIKAction step;
    step.ikType = IK::PeekPlayer;
    step.targetWeight = 1;
    step.lookSmoother = 8;
    step.targetId = -1;
    step.startTime = 2;
    step.duration = 0.3f;
    step.Init(3, model->transform(), executor->head);
    // Before its start time the step reports that it is still alive but neither runs nor gains
    // weight. A false result means it is over and can be replaced.
    EXPECT_TRUE(step.Update(1.9f, 0.1f));
    EXPECT_EQ(step.weight, 0);
    EXPECT_FALSE(step.isRunning);
    EXPECT_TRUE(step.Update(2.0f, 0.05f));
    EXPECT_TRUE(step.isRunning);
    EXPECT_FLOAT_EQ(step.weight, 0.4f);
    EXPECT_TRUE(step.Update(2.1f, 0.05f));
    EXPECT_FLOAT_EQ(step.weight, 0.64f);
    // The step ends at 2 + 0.3 = 2.3, so 2.31 is just past it.
    EXPECT_FALSE(step.Update(2.31f, 0.05f));
    EXPECT_FALSE(step.isRunning);
    EXPECT_EQ(step.ToString().substr(0, 40), "ik type: PeekPlayer, start weight: 0, ta");
}

TEST_F(HeadIKTest, TargetsBehindTurnTheHeadToOneSide) {
    // One step is used for the whole test on purpose: it remembers the side it last turned to, and
    // the expectations below depend on the calls before them.
    HeadIKAction step;
    step.Init(3, model->transform(), executor->head);
    const auto expectAt = [](Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.z, expected.z, 1e-3f);
    };
    // The athlete faces +z, so an angle from straight ahead has its sine on x and its cosine on z.
    // Targets behind are brought round to 60 degrees, one metre from the head and at its height.
    const float s60 = std::sin(60 * Mathf::Deg2Rad), c60 = 0.5f;
    expectAt(step.TuneTargetPosition({3, 0, 4}), {0.6f, 1.6f, 0.8f});     // ahead: a metre towards it
    expectAt(step.TuneTargetPosition({0.1f, 0, -10}), {s60, 1.6f, c60});  // straight behind, a hair to the right
    expectAt(step.TuneTargetPosition({-0.1f, 0, -10}), {s60, 1.6f, c60}); // keeps its side straight behind
    expectAt(step.TuneTargetPosition({-10, 0, -3}), {-s60, 1.6f, c60});   // switches while not straight behind

    // Without a ball executor the ball is at the origin: 2 m behind an athlete standing at z = 2.
    model->transform()->position({0, 0, 2});
    step.ResetLookDirection();
    // The ball behind is brought round to 75 degrees and keeps its distance of 2 m. That gives x =
    // -2 * 0.966 = -1.93 and z = 2 + 2 * 0.259 = 2.52.
    const float s75 = std::sin(75 * Mathf::Deg2Rad), c75 = std::cos(75 * Mathf::Deg2Rad);
    expectAt(step.GetBallPosition(), {-2 * s75, 1.4f, 2 + 2 * c75});
    // The ball is now 0.5 m ahead, nearer than the shortest look distance, so z becomes -0.5 + 1 =
    // 0.5. Its height of 0 is raised to 1.6 - 0.2 = 1.4.
    model->transform()->position({0, 0, -0.5f});
    expectAt(step.GetBallPosition(), {0, 1.4f, 0.5f}); // ahead: a metre away, at most 0.2 below the head
}

TEST_F(HeadIKTest, PeeksAreSplitAndCooledDown) {
    // The time is passed by reference and moved to the end of the peek, so that the next one can
    // be planned right behind it.
    float t = 5;
    EXPECT_TRUE(planner->PeekPlayer(t, 7, 0.4f));
    EXPECT_FLOAT_EQ(t, 5.4f);
    auto plan = Plan();
    ASSERT_EQ(plan.size(), 2);
    EXPECT_FLOAT_EQ(plan[0].startTime, 5);
    // The 0.4 s are divided into a first step that takes what is left over, 0.3 s, and a closing
    // step of 0.1 s.
    EXPECT_FLOAT_EQ(plan[0].duration, 0.3f);
    EXPECT_FLOAT_EQ(plan[1].startTime, 5.3f);
    EXPECT_FLOAT_EQ(plan[1].duration, 0.1f);
    EXPECT_EQ(plan[1].targetId, 7);
    EXPECT_EQ(planner->currentIKType, IK::PeekPlayer);
    EXPECT_FLOAT_EQ(planner->iKEndTime, 5.4f);

    // The last peek ended at 5.4, so the next one is allowed from 6.4. A refused peek must leave
    // the time untouched, or the caller would plan the following glance too late.
    float soon = 6.2f;
    EXPECT_FALSE(planner->TryPeekPlayer(7, soon, 8)) << "less than a second after the last";
    EXPECT_FLOAT_EQ(soon, 6.2f);
    float later = 6.4f;
    EXPECT_FALSE(planner->TryPeekPlayer(22, later, 8)) << "no such athlete";
    EXPECT_FALSE(planner->TryPeekPlayer(7, later, 6.7f)) << "no room for 0.4 s";
    EXPECT_TRUE(planner->TryPeekPlayer(7, later, 8));
    EXPECT_FLOAT_EQ(later, 6.8f);
    // This gate peek starts 0.2 s after a player peek ended and is still accepted: the two kinds
    // cool down separately.
    float gate = 7;
    EXPECT_TRUE(planner->TryPeekGate(gate, 8));
    EXPECT_FALSE(planner->TryPeekGate(gate, 9));
    float past = -3; // before the clock's start: planned from now
    EXPECT_TRUE(planner->PeekBall(past, 0.5f));
    EXPECT_FLOAT_EQ(past, 0.5f);
}

TEST_F(HeadIKTest, PassAndShotGlancesFollowTheTimeBeforeContact) {
    // Contact is at 10 + delta. A pass keeps the last 0.3 s for the ball and up to 0.5 s before
    // that for the receiver; a shot keeps 0.2 s for the ball and 0.3 s before that for the gate.
    // With a delta of 1 the receiver is watched from 10.2 to 10.7 and the ball from there to 11.
    // When contact is too near, nothing is planned.
    const struct {
        Wire::ActionType type;
        float delta;
        std::vector<std::pair<IK, float>> steps; // kind and start of each planned step
    } cases[] = {
        {Wire::ActionType::Pass, 0.2f, {}},
        {Wire::ActionType::Pass, 0.5f, {{IK::PeekBall, 10.2f}, {IK::PeekBall, 10.4f}}},
        {Wire::ActionType::Pass,
         1.0f,
         {{IK::PeekPlayer, 10.2f}, {IK::PeekPlayer, 10.6f}, {IK::PeekBall, 10.7f}, {IK::PeekBall, 10.9f}}},
        {Wire::ActionType::Shoot, 0.1f, {}},
        {Wire::ActionType::Shoot, 0.3f, {{IK::PeekBall, 10.1f}, {IK::PeekBall, 10.2f}}},
        {Wire::ActionType::Shoot,
         1.0f,
         {{IK::PeekGate, 10.5f}, {IK::PeekGate, 10.7f}, {IK::PeekBall, 10.8f}, {IK::PeekBall, 10.9f}}},
    };
    for (const auto& c : cases) {
        // Each case starts at 10 s again, so steps and peek times left by the previous one must
        // not count.
        executor->Reset();
        planner->Reset();
        planner->OnNewActionStart(WithBall(c.type, 10, c.delta));
        const auto plan = Plan();
        ASSERT_EQ(plan.size(), c.steps.size()) << int(c.type) << " " << c.delta;
        for (size_t i = 0; i < plan.size(); ++i) {
            EXPECT_EQ(plan[i].ikType, c.steps[i].first) << int(c.type) << " " << c.delta << " #" << i;
            EXPECT_NEAR(plan[i].startTime, c.steps[i].second, 1e-4f) << int(c.type) << " " << c.delta << " #" << i;
        }
    }
    // The receiver of a manual skill pass is glanced at for the whole run-up.
    executor->Reset();
    planner->Reset();
    // Auto leaves the flag down, while a skill pass raises it for the next pass.
    planner->OnManualOperateStart();
    planner->OnManualOperateChoice(ManualOperateType::Auto);
    EXPECT_FALSE(planner->isManualOperatePasser);
    planner->OnManualOperateChoice(ManualOperateType::SkillPass);
    planner->OnNewActionStart(WithBall(Wire::ActionType::Pass, 20, 1.5f, 9));
    auto plan = Plan();
    ASSERT_EQ(plan.size(), 2);
    EXPECT_EQ(plan[0].targetId, 9);
    EXPECT_NEAR(plan[0].duration + plan[1].duration, 1.5f, 1e-4f);
    // The flag is used up by that one pass, but its start time, 20, is kept so that a replay can
    // recognise it.
    EXPECT_FALSE(planner->isManualOperatePasser);
    EXPECT_TRUE(planner->CheckManualOperatePassTime(20));

    // Its replay repeats that glance; another pass of the replay glances as usual, and the replay's end forgets it.
    PlaybackCenter::GetInstance()->mode = PlaybackCenter::WorkMode::Playback;
    // Recognition goes by start time: the pass at 20 gets its 1.5 s glance back, and the one at 30
    // gets the usual 0.5 s.
    const struct {
        float start;
        float peekPlayer;
    } replayed[] = {{20, 1.5f}, {30, 0.5f}};
    for (const auto& pass : replayed) {
        planner->OnPlaybackStarts();
        EXPECT_EQ(planner->currentIKType, IK::None);
        executor->Reset();
        planner->OnNewActionStart(WithBall(Wire::ActionType::Pass, pass.start, 1.5f, 9));
        plan = Plan();
        // The ordinary pass also has ball steps after the two for the player, so the size is only
        // bounded from below.
        ASSERT_GE(plan.size(), 2) << pass.start;
        EXPECT_EQ(plan[0].ikType, IK::PeekPlayer);
        EXPECT_NEAR(plan[0].duration + plan[1].duration, pass.peekPlayer, 1e-4f) << pass.start;
    }
    planner->OnPlaybackEnds();
    EXPECT_FALSE(planner->CheckManualOperatePassTime(20));
    // Left in playback mode, the shared centre would change how later tests plan their passes.
    PlaybackCenter::Destroy();
}

TEST_F(HeadIKTest, TheIKPassTurnsTheHeadTowardsTheStep) {
    const Ref<PlayerUpperBodyExecutor> upper = model->AddComponent<PlayerUpperBodyExecutor>();
    // The component makes its executors when it starts, which takes a frame.
    RunFrames();
    ASSERT_TRUE(upper->headIKExecutor);
    const Ref<PlayerHeadIKExecutor> head = upper->headIKExecutor;
    HeadIKAction step;
    step.ikType = IK::PeekGate;
    step.targetId = -1;
    step.duration = 1024;
    step.headWeight = 1;
    step.clampWeight = 0.5f;
    head->AddIKAction(step);
    // The current step is set by hand to run at full weight, which skips the ramp and the search
    // for a target. The point lies at head height, 45 degrees to the right.
    head->ik.isRunning = true;
    head->ik.weight = 1;
    head->ik.TargetPosition = Vector3(10, 1.6f, 10);
    animator->Update(0); // the animator finds the head bone once a look-at is asked for
    animator->Update(0);
    const Vector3 forward = head->head->forward();
    // The height is dropped on both sides, so the angle compares headings alone.
    EXPECT_NEAR(Vector3::Angle({forward.x, 0, forward.z}, {1, 0, 1}), 0, 1);
    EXPECT_EQ(head->lastTargetPosition, Vector3(10, 1.6f, 10));

    head->Reset();
    animator->Update(0);
    EXPECT_NEAR(Vector3::Angle(head->head->forward(), Vector3::forward()), 0, 1) << "nothing set: no turn";

    // A model without a head bone gets no look-at, and plans without one do not fail.
    const Ref<SceneObject> bare = New<SceneObject>("opponent2");
    const Ref<Animator> bareAnimator = bare->AddComponent<Animator>();
    const auto headless = New<PlayerHeadIKExecutor>(12, bareAnimator, bare->transform());
    EXPECT_FALSE(headless->head);
    headless->AddIKAction(step);
    // The step is made as ready as the one above, so the missing head is what keeps the look-at
    // from being applied.
    headless->ik.isRunning = true;
    headless->ik.weight = 1;
    headless->OnAnimatorIKFunction();
    EXPECT_FALSE(headless->lookAtApplied);
}

TEST_F(HeadIKTest, ARunnerStaresAtTheBallOnlyWhenHeIsThePassesReceiver) {
    // Takes the planner out of its initial state, in which the first run would plan no stare, as
    // the fresh controller at the end shows.
    planner->Reset();
    planner->OnNewActionStart(WithBall(Wire::ActionType::Move, 4, 0, 0, false));
    auto plan = Plan();
    ASSERT_EQ(plan.size(), 1);
    EXPECT_EQ(plan[0].ikType, IK::StareBall);

    // Slot 3 is this athlete, so from here on the pass is meant for him.
    TeamStateManager::GetInstance()->CurrentCatcher(3);
    planner->OnNewActionStart(WithBall(Wire::ActionType::Move, 5, 0, 0, false));
    plan = Plan();
    // Still one step: the new stare replaces the endless earlier one instead of queueing behind
    // it, where it would not get its turn.
    ASSERT_EQ(plan.size(), 1);
    EXPECT_EQ(plan[0].ikType, IK::StareBallForCatch);
    EXPECT_FLOAT_EQ(plan[0].startTime, 5);
    EXPECT_EQ(plan[0].eyesWeight, 1);
    TeamStateManager::Destroy();

    // A fresh controller ends its look-at first: the first run starts no stare.
    const auto fresh =
        New<PlayerHeadIKController>(3, model->transform(), New<PlayerHeadIKExecutor>(3, animator, model->transform()));
    fresh->OnNewActionStart(WithBall(Wire::ActionType::Move, 6, 0, 0, false));
    EXPECT_FALSE(fresh->headIKExecutor->IsWorking());
}

}
}
