/*
 * Checks what plays on top of an athlete's base animation: blend trees steered by an angle
 * parameter, gestures on an upper-body layer, and the component that joins these with the head
 * look-at. Actions and events reach a controller or executor, which marks itself as suspended or
 * running; the following updates then drive the animator. Tests therefore alternate updates with
 * frames and read back parameters and state names. States and parameters come in pairs, the copy
 * ending in "_d", so that a state can be started again while it is playing. Loader, hash table and
 * team state are shared instances and are reset between tests.
 */
#include "match/animation/animator/action_hash_map.h"
#include "match/animation/players/base_layer_blend_tree.h"
#include "match/animation/players/blend_tree_config.h"
#include "match/animation/players/head_ik.h"
#include "match/animation/players/player_upper_body_executor.h"
#include "match/animation/players/upper_body_layer.h"
#include "match/animation/team/team_state_manager.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/wire.h"
#include "match/host/singletons.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/scene/transform.h"
#include "resources/res_manager.h"
#include "support/frames.h"
#include "support/resources_content.h"

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using Status = RuntimeBlendTreeState::Status;

// The pose does not change, so a clip matters here for its length and for whether it loops. The
// path and the two identity keys give it a real curve on the spine.
Ref<AnimationClip> Still(const std::string& name, float length, bool loops) {
    const Ref<AnimationClip> clip = New<AnimationClip>();
    clip->name(name);
    clip->length = length;
    clip->isLooping = loops;
    clip->curves(Array<TransformCurve>{{"Bip001/Bip001 Spine", AnimatedProperty::localRotation, Array<float>{0, length},
                                        Array<float>{0, 0, 0, 1, 0, 0, 0, 1}}});
    return clip;
}

/// An athlete with a head bone, two blend trees and a running state on its base layer, and one gesture.
class UpperBodyTest : public testing::Test {
protected:
    UpperBodyTest() {
        // Parents come before their children, because each bone looks up its parent by path in the
        // part already built.
        for (const char* path : {"Bip001", "Bip001/Bip001 Spine", "Bip001/Bip001 Spine/Bip001 Head"}) {
            const std::string text = path;
            const auto slash = text.rfind('/');
            // For a path without a slash, npos + 1 wraps to 0 and the whole text is the name.
            const Ref<SceneObject> bone = New<SceneObject>(text.substr(slash + 1));
            bone->transform()->SetParent(slash == std::string::npos ? model->transform()
                                                                    : model->transform()->Find(text.substr(0, slash)),
                                         false);
            bone->transform()->localPosition({0, 0.8f, 0});
        }
        // The looping clip serves states that must last as long as a test needs them; the other
        // lets a state run out after one second.
        const Ref<AnimationClip> jog = Still("Jog", 1, true);
        const Ref<AnimationClip> once = Still("Once", 1, false);
        AnimatorControllerLayer base{.name = "Base Layer", .defaultState = "A01"};
        // B_R001 and BF01 end after a second, while A01 and both BF02 states go on for ever.
        base.states = List<AnimatorState>{{.name = "A01", .motion = jog},   {.name = "B_R001", .motion = once},
                                          {.name = "BF01", .motion = once}, {.name = "BF01_d", .motion = once},
                                          {.name = "BF02", .motion = jog},  {.name = "BF02_d", .motion = jog}};
        // The layer rests in "Empty", which has no motion, and the mask limits it to the spine, so
        // a gesture leaves the hips to the base layer.
        AnimatorControllerLayer upper{.name = "UpperBody Layer", .defaultState = "Empty"};
        upper.avatarMask = List<std::string>{"Bip001/Bip001 Spine"};
        upper.states = List<AnimatorState>{{.name = "Empty"}};
        for (const char* gesture : {"G_A01", "G_Z03", "G_Z04", "G_Z05", "G_Z06", "G_Z07"})
            for (const std::string& name : {std::string(gesture), std::string(gesture) + "_d"})
                upper.states.Add({.name = name, .motion = once});
        // Each tree has two parameters, one for its state and one for the copy, and the executor
        // is expected to keep them equal.
        controller->parameters(Array<AnimatorControllerParameter>{
            {.name = "BF01Angle"}, {.name = "BF01Angle_d"}, {.name = "BF02Angle"}, {.name = "BF02Angle_d"}});
        controller->layers(Array<AnimatorControllerLayer>{base, upper});
        animator->runtimeAnimatorController(controller);
        // Lets the animator enter its default states before a test starts to play others.
        RunFrames();
    }

public:
    // The loader outlives the fixture, so its trees are cleared to keep one test's list from
    // reaching the next.
    ~UpperBodyTest() override { BaseLayerBlendTreeLoader::GetInstance()->blendTrees = nullptr; }

protected:
    float Param(const std::string& name) const { return animator->GetFloat(name); }
    bool Playing(int layer, const std::string& state) const {
        return animator->GetCurrentAnimatorStateInfo(layer).IsName(state);
    }

    const Ref<SceneObject> model = New<SceneObject>("player4");
    const Ref<Animator> animator = model->AddComponent<Animator>();
    const Ref<AnimatorController> controller = New<AnimatorController>();
};

TEST(BlendTreeConfig, TheAssetIsReadOnceAndItsStatesFoundByHash) {
    // Cached assets are dropped along with both singletons, or the content set below would not be
    // read.
    ResManager::UnloadAllRes(true);
    ProcessSingleton<ActionHashMap>::Drop();            // its table is made once, from the trees of that time
    ProcessSingleton<BaseLayerBlendTreeLoader>::Drop(); // the trees are read once, maybe by an earlier test
    UseContent({{"bundled/Game/Config/BaseLayerBlendTreeConfig.asset",
                 R"({"type": "BlendTreeListHolder", "bts": [{"id": 1, "stateName": "BF01", "parameterName": "BF01Angle",
                     "clips": [{"clip": "L", "threshold": -90}, {"clip": "R", "threshold": 90}]}]})"}});
    // The loader is used before the hash table is made, because the table is filled from the trees
    // known at that moment.
    const Ref<BaseLayerBlendTreeLoader> loader = BaseLayerBlendTreeLoader::GetInstance();
    const List<BlendTree> trees = loader->GetAllBlendTrees();
    ASSERT_EQ(trees.Count(), 1);
    EXPECT_EQ(trees[0].GetClips()[1].clip, "R");
    EXPECT_EQ(trees[0].GetClips()[0].threshold, -90);
    // The state table takes both copies of each tree's state.
    const Ref<ActionHashMap> states = ActionHashMap::GetInstance();
    // Both hashes lead to the plain parameter name, so a caller need not know which copy is
    // playing.
    EXPECT_EQ(states->GetBlendTreeParameterName(states->Hash("BF01")), "BF01Angle");
    EXPECT_EQ(states->GetBlendTreeParameterName(states->DupHash("BF01")), "BF01Angle");
    EXPECT_FALSE(states->IsBlendTree(states->Hash("A01")));
    // Both singletons are dropped again, so that later tests do not find the tree made up here.
    ProcessSingleton<BaseLayerBlendTreeLoader>::Drop();
    ProcessSingleton<ActionHashMap>::Drop();
}

TEST(BlendTreeConfig, AMissingAssetIsOneErrorAndNoTrees) {
    ResManager::UnloadAllRes(true); // an asset of the same path loaded before is forgotten
    ProcessSingleton<BaseLayerBlendTreeLoader>::Drop();
    // The path exists but holds an asset of another type, which must count as no trees and not as
    // a failure of the caller.
    UseContent({{"bundled/Game/Config/BaseLayerBlendTreeConfig.asset", R"({"type": "Engine.TextAsset"})"}});
    // Capturing starts before the loader is made, so the error is counted whether it is logged
    // then or at the first request.
    const ConsoleCapture console;
    const Ref<BaseLayerBlendTreeLoader> loader = BaseLayerBlendTreeLoader::GetInstance();
    EXPECT_EQ(loader->GetAllBlendTrees().Count(), 0);
    EXPECT_EQ(loader->GetAllBlendTrees().Count(), 0) << "not read again";
    EXPECT_EQ(console.Count("blend trees cannot be read"), 1);
    ProcessSingleton<BaseLayerBlendTreeLoader>::Drop();
}

TEST_F(UpperBodyTest, ABlendTreeTurnsTowardsItsTargetAndSaturatesBehind) {
    const Ref<SceneObject> target = New<SceneObject>("Target");
    target->transform()->position({-10, 0, -1}); // behind on the left: -95 degrees
    const auto executor = New<PlayerBaseLayerBlendTreeExecutor>(3, animator, model->transform());
    // The state lasts one second and does not loop; the last part of the test depends on it
    // running out.
    animator->Play("B_R001", 0, 0);
    executor->OnNewActionStartSucceed(target->transform(), "BF01Angle");
    float last = 0;
    // Twenty frames are about two thirds of a second, so the state is still playing afterwards.
    // The parameter must fall in every one of them, which shows an approach in steps and not a
    // jump.
    for (int frame = 0; frame < 20; ++frame) {
        executor->UpdateFunction();
        RunFrames();
        EXPECT_LT(Param("BF01Angle"), last) << frame;
        // The copy follows exactly, so a change to the other state would not make the body jump.
        EXPECT_EQ(Param("BF01Angle"), Param("BF01Angle_d"));
        last = Param("BF01Angle");
    }
    EXPECT_NEAR(last, -90, 2);
    // The angle of about -95 is limited to -90, the end of the tree's range.
    EXPECT_EQ(executor->curState->targetParamValue, -90);

    // The same tree again simply goes on.
    executor->OnNewActionStartSucceed(target->transform(), "BF01Angle");
    // Had the repeated call been taken as a new tree, it would occupy the second state and start a
    // needless hand-over.
    EXPECT_TRUE(executor->nextState->IsIdle());
    EXPECT_EQ(executor->curState->status, Status::OnGoing);

    // Its state runs out: the parameter goes back to 0 and the executor stops.
    for (int frame = 0; frame < 40 && executor->IsWorking(); ++frame) {
        executor->UpdateFunction();
        RunFrames();
    }
    // The parameters must be exactly 0, not merely near it, or the next use of the tree would
    // start slightly turned.
    EXPECT_EQ(executor->workStatus, WorkStatus::Stop);
    EXPECT_EQ(Param("BF01Angle"), 0);
    EXPECT_EQ(Param("BF01Angle_d"), 0);
}

TEST_F(UpperBodyTest, AnotherTreeTakesOverOnceTheBaseLayerIsOutOfItsCrossFade) {
    const Ref<SceneObject> target = New<SceneObject>("Target");
    target->transform()->position({10, 0, 10}); // ahead on the right: +45 degrees
    const auto executor = New<PlayerBaseLayerBlendTreeExecutor>(3, animator, model->transform());
    // A looping state is used so that the base layer does not run out and stop the executor before
    // the hand-over.
    animator->Play("BF02", 0, 0);
    executor->OnNewActionStartSucceed(target->transform(), "BF01Angle");
    for (int frame = 0; frame < 15; ++frame) {
        executor->UpdateFunction();
        RunFrames();
    }
    const float reached = Param("BF01Angle");
    EXPECT_NEAR(reached, 45, 2);

    // The cross-fade starts before the executor is told, as the hand-over is tied to the base
    // layer's transition.
    animator->CrossFadeInFixedTime("BF02_d", 0.2f, 0);
    executor->OnNewActionStartSucceed(target->transform(), "BF02Angle");
    // During the hand-over both states are busy: the old one runs down while the new one already
    // steers.
    EXPECT_EQ(executor->curState->status, Status::OnStopping);
    EXPECT_EQ(executor->nextState->status, Status::OnGoing);
    RunFrames();
    executor->UpdateFunction();
    EXPECT_LT(Param("BF01Angle"), reached) << "the old one fades";
    EXPECT_GT(Param("BF02Angle"), 0) << "the new one rises";
    EXPECT_FALSE(executor->nextState->IsIdle()) << "no swap during the cross-fade";
    // The fade lasts 0.2 s, about six frames, so ten are enough, and the bound keeps a missing
    // swap from hanging the test.
    for (int frame = 0; frame < 10 && !executor->nextState->IsIdle(); ++frame) {
        RunFrames();
        executor->UpdateFunction();
    }
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(executor->nextState->IsIdle());
    // The swap moves the new tree into the current state and frees the other one for the next
    // hand-over.
    EXPECT_EQ(executor->curState->paramName, "BF02Angle");
    EXPECT_EQ(Param("BF01Angle"), 0);
    EXPECT_EQ(Param("BF01Angle_d"), 0);
}

TEST_F(UpperBodyTest, AnOrdinaryActionFadesTheTreeOutAfterOneSuspendedFrame) {
    const Ref<SceneObject> target = New<SceneObject>("Target");
    target->transform()->position({10, 0, 0});
    const auto executor = New<PlayerBaseLayerBlendTreeExecutor>(3, animator, model->transform());
    animator->Play("BF02", 0, 0);
    executor->OnNewActionStartSucceed(target->transform(), "BF01Angle");
    for (int frame = 0; frame < 10; ++frame) {
        executor->UpdateFunction();
        RunFrames();
    }
    // A01 is no blend tree, so there is no new tree to hand over to, and the current one has to
    // fade out by itself.
    animator->CrossFadeInFixedTime("A01", 0.2f, 0);
    RunFrames();
    executor->OnNewActionStartFailed();
    EXPECT_EQ(executor->workStatus, WorkStatus::Suspend);
    // The first update after the call ends the suspension and puts the tree into its stopping
    // phase.
    executor->UpdateFunction();
    EXPECT_EQ(executor->workStatus, WorkStatus::OnGoing);
    EXPECT_EQ(executor->curState->status, Status::OnStopping);
    // The fade follows the transition of the base layer, so updates go on until that has ended.
    while (animator->IsInTransition(0) && executor->IsWorking()) {
        executor->UpdateFunction();
        RunFrames();
    }
    // One more update lets the executor see that the transition is over, which is when it stops.
    executor->UpdateFunction();
    EXPECT_EQ(executor->workStatus, WorkStatus::Stop);
    EXPECT_EQ(Param("BF01Angle"), 0);

    // Both states busy: one warning, and the new tree wins.
    executor->OnNewActionStartSucceed(target->transform(), "BF01Angle");
    // The second call leaves one state stopping and one running, so neither is free when the third
    // call comes.
    executor->OnNewActionStartSucceed(target->transform(), "BF02Angle");
    // Capturing starts only now, so the single warning belongs to the third call.
    const ConsoleCapture console;
    executor->OnNewActionStartSucceed(target->transform(), "BF01Angle");
    EXPECT_EQ(console.Count("Neither curState nor nextState is idle!"), 1);
    // The new tree takes the current state directly and the other is cleared, which leaves no
    // hand-over half done.
    EXPECT_EQ(executor->curState->paramName, "BF01Angle");
    EXPECT_TRUE(executor->nextState->IsIdle());
}

TEST_F(UpperBodyTest, AGesturePlaysUntilItsShareAndARepeatRestartsThroughTheDuplicate) {
    const auto executor = New<PlayerUpperBodyLayerExecutor>(3, animator);
    // The second value is the share of the clip to play, here half of it. Adding an action only
    // suspends the executor; the animator is touched on the next update.
    executor->AddAction({"G_A01", 0.5f});
    EXPECT_EQ(executor->workStatus, WorkStatus::Suspend);
    executor->UpdateFunction();
    RunFrames();
    EXPECT_TRUE(Playing(1, "G_A01"));
    EXPECT_EQ(executor->workStatus, WorkStatus::OnGoing);

    // Chosen again in the same frame, before the layer has shown "Empty": the copy starts.
    executor->AddAction({"G_A01", 0.5f});
    // Starting the state that is already playing would not restart it visibly, so the repeat goes
    // to the copy, which begins near 0.
    executor->UpdateFunction();
    RunFrames();
    EXPECT_TRUE(Playing(1, "G_A01_d"));
    EXPECT_LT(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.1f);

    // Half a second takes 15 frames at 30 frames a second. The limit of 60 ends the loop if the
    // gesture does not stop.
    int frames = 0;
    while (executor->IsWorking() && frames++ < 60) {
        executor->UpdateFunction();
        RunFrames();
    }
    EXPECT_NEAR(frames, 15, 2) << "half of a one-second clip";
    EXPECT_TRUE(Playing(1, "Empty"));
}

TEST_F(UpperBodyTest, TheGestureTableDrawsFromItsKindAndSide) {
    // Count and first name together pin the table's contents and order. A kind with no entry for
    // the asked side, such as MarkDefense on the left, gives an empty array.
    const struct {
        UpperBodyLayerActionType kind;
        Direction side;
        int count;
        const char* first;
    } cases[] = {{UpperBodyLayerActionType::CallForBall, Direction::Left, 2, "G_A01_1"},
                 {UpperBodyLayerActionType::AntiDefense, Direction::Right, 3, "G_K04"},
                 {UpperBodyLayerActionType::MarkDefense, Direction::Any, 1, "G_K05"},
                 {UpperBodyLayerActionType::GoalCheerShooter, Direction::Any, 7, "G_Z03"},
                 {UpperBodyLayerActionType::GoalCheerNotShooter, Direction::Any, 10, "G_Z01"},
                 {UpperBodyLayerActionType::MarkDefense, Direction::Left, 0, ""}};
    for (const auto& c : cases) {
        const Array<UpperBodyLayerAction> gestures = UpperBodyActionConfig::GetActions(c.kind, c.side);
        ASSERT_EQ(gestures.Length(), c.count) << int(c.kind);
        if (c.count > 0)
            EXPECT_EQ(gestures[0].actionName, c.first);
    }
    const Array<UpperBodyLayerAction> cheers =
        UpperBodyActionConfig::GetActions(UpperBodyLayerActionType::GoalCheerNotShooter, Direction::Any);
    // The last of the ten entries plays nothing, so an athlete who did not score may also stay
    // calm.
    EXPECT_EQ(cheers[9].actionName, "Empty");

    // "Empty" plays nothing; a real gesture waits for the next update.
    const auto executor = New<PlayerUpperBodyLayerExecutor>(3, animator);
    const auto chooser = New<PlayerUpperBodyLayerController>(3, model->transform(), executor);
    // MarkDefense has a single entry for this side, so the random draw can have just one result.
    chooser->ChooseAction(UpperBodyLayerActionType::MarkDefense, Direction::Any);
    EXPECT_EQ(executor->currentAction.actionName, "G_K05");
    EXPECT_EQ(executor->workStatus, WorkStatus::Suspend);
}

TEST_F(UpperBodyTest, TheComponentRoutesEventsAndFreezesTheTreesUnderAGesture) {
    const Ref<PlayerUpperBodyExecutor> upper = model->AddComponent<PlayerUpperBodyExecutor>();
    RunFrames();
    ASSERT_TRUE(upper->blendTreeExecutor && upper->upperBodyLayerExecutor && upper->headIKExecutor);
    EXPECT_EQ(upper->anim, animator);

    BallShoot shot;
    // The shot is credited to this athlete, so the goal below draws from the shooter's cheers.
    shot.shooterId = upper->id;
    shot.shootResult = Entity::ShootResult::Miss;
    upper->OnShootBallEnds(shot);
    EXPECT_EQ(upper->upperBodyLayerExecutor->workStatus, WorkStatus::Stop) << "no cheer for a miss";
    shot.shootResult = Entity::ShootResult::Goal;
    upper->OnShootBallEnds(shot);
    EXPECT_EQ(upper->upperBodyLayerExecutor->workStatus, WorkStatus::Suspend);
    // The cheer is drawn at random, so only the start of its name is fixed.
    EXPECT_EQ(upper->upperBodyLayerExecutor->currentAction.actionName.substr(0, 3), "G_Z");

    // A tree that was steering stays where it is while the gesture plays.
    const Ref<SceneObject> target = New<SceneObject>("Target");
    target->transform()->position({10, 0, 0});
    upper->blendTreeExecutor->OnNewActionStartSucceed(target->transform(), "BF01Angle");
    // The target lies 90 degrees to the right, so a tree still steering would move away from 20
    // within three updates. An unchanged 20 shows that it is frozen.
    animator->SetFloat("BF01Angle", 20);
    for (int frame = 0; frame < 3; ++frame) {
        upper->UpdateFunction();
        RunFrames();
    }
    EXPECT_EQ(Param("BF01Angle"), 20);
    // A reset clears the parameter as well as the states, or the athlete would keep the frozen
    // lean.
    upper->ResetAllExecutors();
    EXPECT_FALSE(upper->upperBodyLayerExecutor->IsWorking());
    EXPECT_FALSE(upper->blendTreeExecutor->IsWorking());
    EXPECT_EQ(Param("BF01Angle"), 0);

    // In a shoot-out no goal is cheered.
    TeamStateManager::GetInstance()->InPenaltyShootOut(true);
    upper->OnShootBallEnds(shot);
    EXPECT_EQ(upper->upperBodyLayerExecutor->workStatus, WorkStatus::Stop);
    // The shoot-out flag is in a shared instance and would silence the cheers of later tests.
    TeamStateManager::Destroy();
}

/// An action record of that kind in that animator state, with or without the ball.
Entity::Action Playing(Entity::Wire::ActionType type, int nameHash, bool withBall) {
    flatbuffers::FlatBufferBuilder b;
    // Only the type is set; the other fields of the athlete's part keep their defaults, as the
    // choice of a gesture is tested on type, state and possession.
    const auto athlete = Entity::Wire::CreateAthleteAction(b, type);
    const auto frame = Entity::Wire::CreateFrame(b, 1);
    return Entity::FinishRecord<Entity::Action>(
        b, Entity::Wire::CreateAction(b, nameHash, 0, frame, athlete, 0, 0, nullptr, 0, 0, withBall));
}

// Gestures are drawn at random, so a test can check only that the name belongs to the right group.
// For a group without entries the answer is false.
bool Among(const std::string& name, UpperBodyLayerActionType kind, Direction side) {
    for (const UpperBodyLayerAction& gesture : UpperBodyActionConfig::GetActions(kind, side))
        if (gesture.actionName == name)
            return true;
    return false;
}

// A dribbler in slot 3 at the centre spot facing +z, touched by a defender of slot 12 who runs towards him.
TEST(UpperBodyDefence, ADefenderCloseInChallengesAndTheDribblerFendsHimOffOnThatSide) {
    // These go into the defender's record as its state hash, which is how running at the dribbler
    // is told from running sideways.
    constexpr int runningForward = -2126081963, runningLeftward = -2103039746;
    using Kind = UpperBodyLayerActionType;
    using Type = Entity::Wire::ActionType;
    // Positions are relative to the dribbler. The distances matter: a chase is expected at 1.41 m,
    // a mark at 1.14 m but not at 1.5 m, and nothing at 2.5 m. In the two chases the dribbler's
    // gesture has the opposite side to the defender's. An empty defence means that neither of them
    // makes a gesture.
    const struct {
        const char* name;
        Vector3 defender;
        int state;
        Type dribblerDoes;
        std::optional<Kind> defence;
        Direction defenceSide;
        Direction fendSide;
    } cases[] = {
        {"running at him, the dribbler on his right",
         {1, 0, 1},
         runningForward,
         Type::Dribble,
         Kind::ChaseDefense,
         Direction::Right,
         Direction::Left},
        {"running at him, the dribbler on his left",
         {-1, 0, 1},
         runningForward,
         Type::Dribble,
         Kind::ChaseDefense,
         Direction::Left,
         Direction::Right},
        {"running sideways in front of him",
         {0.3f, 0, 1.1f},
         runningLeftward,
         Type::Dribble,
         Kind::MarkDefense,
         Direction::Any,
         Direction::Left},
        {"running sideways, too far to mark",
         {0, 0, 1.5f},
         runningLeftward,
         Type::Dribble,
         std::nullopt,
         Direction::Any,
         Direction::Any},
        {"out of reach", {0, 0, 2.5f}, runningForward, Type::Dribble, std::nullopt, Direction::Any, Direction::Any},
        {"the ball already passed",
         {1, 0, 1},
         runningForward,
         Type::Pass,
         std::nullopt,
         Direction::Any,
         Direction::Any},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own hub and athletes, so that no position or gesture carries over.
        const Ref<GameHub> hub = New<SceneObject>("GameHub")->AddComponent<GameHub>();
        RunFrames();
        // Away from the centre spot, where the slots nobody fills stand.
        const Vector3 spot(20, 0, 20);
        const Ref<SceneObject> dribbler = New<SceneObject>("player4");
        const Ref<SceneObject> defender = New<SceneObject>("opponent2");
        dribbler->transform()->position(spot);
        defender->transform()->position(spot + c.defender);
        // Half a turn makes the defender face -z, towards the dribbler, which also swaps his left
        // and right: a dribbler at smaller x is on his right.
        defender->transform()->rotation(Quaternion::Euler(0, 180, 0));
        // Both slots are registered before the components start, so that each side can find the
        // other's position by slot.
        hub->RegisterPlayer(3, dribbler->transform(), nullptr, nullptr);
        hub->RegisterPlayer(12, defender->transform(), nullptr, nullptr);
        const Ref<PlayerUpperBodyExecutor> attack = dribbler->AddComponent<PlayerUpperBodyExecutor>();
        const Ref<PlayerUpperBodyExecutor> defence = defender->AddComponent<PlayerUpperBodyExecutor>();
        RunFrames();
        ASSERT_TRUE(attack->upperBodyLayerController && defence->upperBodyLayerController);
        // Both actions must be known before the touch, because the touch is what compares them.
        defence->upperBodyLayerController->OnNewActionStart(Playing(Type::Move, c.state, false));
        attack->upperBodyLayerController->OnNewActionStart(Playing(c.dribblerDoes, 0, true));
        // One call on the dribbler's side is enough: the defender's executor gets its gesture from
        // it as well.
        attack->upperBodyLayerController->OnFirstTouchBall();

        const Ref<PlayerUpperBodyLayerExecutor> challenged = attack->upperBodyLayerExecutor;
        const Ref<PlayerUpperBodyLayerExecutor> challenging = defence->upperBodyLayerExecutor;
        // Stop is the state of an executor that was given nothing, so this also rules out a
        // gesture that was chosen and then dropped later.
        if (!c.defence) {
            EXPECT_EQ(challenging->workStatus, WorkStatus::Stop);
            EXPECT_EQ(challenged->workStatus, WorkStatus::Stop);
        } else {
            EXPECT_EQ(challenging->workStatus, WorkStatus::Suspend);
            EXPECT_TRUE(Among(challenging->currentAction.actionName, *c.defence, c.defenceSide))
                << challenging->currentAction.actionName;
            EXPECT_EQ(challenged->workStatus, WorkStatus::Suspend);
            EXPECT_TRUE(Among(challenged->currentAction.actionName, Kind::AntiDefense, c.fendSide))
                << challenged->currentAction.actionName;
        }
        // The frame afterwards lets the destruction take effect, so that the next case starts with
        // an empty scene.
        for (const Ref<SceneObject>& object : {dribbler, defender, hub->sceneObject()})
            EngineObject::Destroy(object);
        RunFrames();
    }
}

TEST(UpperBodyFaults, AnAthleteWithoutAnimatorOrFocusLogsAndGoesOn) {
    const Ref<SceneObject> athlete = New<SceneObject>("opponent9");
    const Ref<PlayerUpperBodyExecutor> upper = athlete->AddComponent<PlayerUpperBodyExecutor>();
    RunFrames();
    ASSERT_TRUE(upper->blendTreeExecutor);
    EXPECT_FALSE(upper->anim);
    // The tree is given no target and the executor has no animator; neither may bring the call
    // down.
    upper->blendTreeExecutor->OnNewActionStartSucceed(nullptr, "BF01Angle");
    upper->upperBodyLayerExecutor->AddAction({"G_A01", 0.5f});
    upper->UpdateFunction(); // without an animator the component drives nothing
    // The executors are also updated directly, since the component's own update does not reach
    // them here.
    upper->upperBodyLayerExecutor->UpdateFunction();
    upper->blendTreeExecutor->UpdateFunction();
    // Without an animator the waiting gesture is given up, and the executor does not stay
    // suspended for ever.
    EXPECT_FALSE(upper->upperBodyLayerExecutor->IsWorking());
    EXPECT_FALSE(upper->blendTreeExecutor->IsWorking());
    upper->blendTreeExecutor->OnNewActionStartFailed();
    upper->ResetAllExecutors();
    // The id is one above the slot, so 23 means slot 22, which no athlete has.
    EXPECT_EQ(PlayerBaseLayerBlendTreeController::FocusTransform(23), nullptr) << "slot 22";
    EXPECT_EQ(PlayerBaseLayerBlendTreeController::FocusTransform(101), nullptr) << "no ball";
    EngineObject::Destroy(athlete);
    // Destruction needs a frame, after which the component has let go of its executors.
    RunFrames();
    EXPECT_FALSE(upper->blendTreeExecutor) << "its pairs go with it";
}

}
}
