/*
 * Tests the animator on small rigs built in code, and checks which state plays, how clips, layers
 * and transitions combine into a pose, and what reaches listeners and the console. The fixture
 * builds a rig, two clips with events and a controller of two layers; a test then asks for states
 * or sets parameters, evaluates, and reads back state infos, bone angles or the text heard.
 * Requests take hold at the next evaluation, so Update or RunFrames must stand between asking and
 * checking; Update(0) evaluates without moving time. Under the fixture a frame lasts 1/30 s times
 * 1.2, or 0.04 s, and most expected numbers follow from that. The last two tests leave the fixture
 * aside and read their clips and controllers from file text.
 */
#include "../render/scene_fixture.h"
#include "clip_listener.h"
#include "platform/engine/animator/state_hash.h"
#include "platform/engine/assets/asset_import.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/drawing.h"
#include "platform/engine/scene/content_reader.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/scene/transform.h"
#include "support/frames.h"

#include <fmt/format.h>

namespace qx::Engine {
namespace {

using namespace Testing;

/// A clip that turns one bone about y from 0 to `degrees` over its length.
Ref<AnimationClip> Turning(const std::string& name, const std::string& bone, float degrees, float length,
                           bool loops = true) {
    // Two keys suffice, no turn at 0 and the full turn at `length`, each a quaternion in the order
    // x, y, z, w. The tests read the pose in between as a plain share: a 90 degree clip played at
    // 0.5 gives 45.
    const Ref<AnimationClip> clip = New<AnimationClip>();
    clip->name(name);
    clip->length = length;
    clip->isLooping = loops;
    const Quaternion end = Quaternion::Euler(0, degrees, 0);
    clip->curves(Array<TransformCurve>{{bone, AnimatedProperty::localRotation, Array<float>{0, length},
                                        Array<float>{0, 0, 0, 1, end.x, end.y, end.z, end.w}}});
    return clip;
}

// The signed angle keeps turns to the left negative: a leg at 270 degrees reads as -90, so it can
// be compared with what Turning was given.
float YawOf(const Ref<Transform>& bone) {
    return Mathf::DeltaAngle(0, bone->localEulerAngles().y);
}

/// A small rig, a controller of two layers and a listener for clip events, at time scale 1.2.
class ControllerTest : public testing::Test {
protected:
    // The members below are initialised before this body runs, so the model, its animator, the
    // controller and the listener already exist here. The body fills in the rig and the
    // controller, and hands the controller over last, when it is complete.
    ControllerTest() {
        Time::timeScale(1.2f);
        // Parents stand before their children in this list, because each bone looks up its parent
        // by path when it is made.
        for (const char* path : {"Bip001", "Bip001/Bip001 Spine", "Bip001/Bip001 Spine/Bip001 Head", "Bip001/Leg"}) {
            const std::string text = path;
            // "Bip001/Leg" splits at 6 into the parent "Bip001" and the name "Leg". "Bip001" has
            // no slash, and npos + 1 wraps round to 0, so the whole text becomes the name and the
            // model itself the parent.
            const auto slash = text.rfind('/');
            const Ref<SceneObject> bone = New<SceneObject>(text.substr(slash + 1));
            bone->transform()->SetParent(slash == std::string::npos ? model->transform()
                                                                    : model->transform()->Find(text.substr(0, slash)),
                                         false);
            // Each bone rests one unit above its parent. The tests of additive layers count on
            // this rest position of (0, 1, 0).
            bone->transform()->localPosition({0, 1, 0});
        }
        // Kept as a member, unlike the other clips, because some tests replace its events, curves
        // or root motion while the controller already holds it.
        run = Turning("B_R001", "Bip001/Leg", 90, 1);
        run->events.Add({0.5f, "Hear", "r"});
        // Turns the same leg the other way and lasts twice as long, so that mixing it with the run
        // shows both in the angle and in the length.
        Ref<AnimationClip> walk = Turning("B_D006", "Bip001/Leg", -90, 2);
        walk->events.Add({1.0f, "Hear", "w"});
        // It does not loop, so playing it at time 1 holds its last pose, 60 degrees, where a
        // looping clip would be back at its start.
        const Ref<AnimationClip> wave = Turning("Wave", "Bip001/Bip001 Spine", 60, 1, false);
        const Ref<AnimationClip> legWave = Turning("LegWave", "Bip001/Leg", 30, 1);

        // A01 below names a clip but has no motion of its own. It moves nothing until an override
        // controller supplies a clip under that name.
        AnimatorControllerLayer base{.name = "Base Layer", .defaultState = "A01"};
        base.states = List<AnimatorState>{
            {.name = "A01", .clipName = "A01"},
            {.name = "B_R001", .motion = run},
            {.name = "B_D006", .motion = walk},
            {.name = "Blend",
             .blendParameter = "Speed",
             .children = List<ChildMotion>{{.motion = walk, .threshold = 0}, {.motion = run, .threshold = 1}}},
            {.name = "Kick", .motion = Turning("Kick", "Bip001/Leg", 45, 0.5f, false)}};
        // An empty `from` lets the transition start from any state, and a duration of 0 makes it
        // complete within the step that takes it.
        base.transitions = List<AnimatorStateTransition>{
            {.from = "", .to = "Kick", .duration = 0, .conditions = List<AnimatorCondition>{{.parameter = "Shoot"}}}};
        AnimatorControllerLayer upper{.name = "UpperBody Layer", .defaultState = "Empty"};
        // The mask names the spine and not the leg, so LegWave can play on this layer without
        // turning anything.
        upper.avatarMask = List<std::string>{"Bip001/Bip001 Spine"};
        upper.states = List<AnimatorState>{
            {.name = "Empty"}, {.name = "Wave", .motion = wave}, {.name = "LegWave", .motion = legWave}};
        controller->parameters(Array<AnimatorControllerParameter>{
            {.name = "Speed"}, {.name = "Shoot", .type = AnimatorControllerParameterType::Trigger}});
        controller->layers(Array<AnimatorControllerLayer>{base, upper});
        animator->runtimeAnimatorController(controller);
    }

public:
    // The time scale is global and outlives the fixture, so it goes back to 1 for the tests that
    // follow.
    ~ControllerTest() override { Time::timeScale(1); }

protected:
    Ref<Transform> Bone(const char* path) const { return model->transform()->Find(path); }

    // Members are initialised in the order of their declaration: the model must come first, since
    // the animator and the listener are added to it, and the listener must come before `heard`,
    // which refers into it.
    const Ref<SceneObject> model = New<SceneObject>("Model");
    const Ref<Animator> animator = model->AddComponent<Animator>();
    const Ref<AnimatorController> controller = New<AnimatorController>();
    Ref<AnimationClip> run;
    const Ref<ClipListener> listener = model->AddComponent<ClipListener>();
    // A reference, not a copy, so it shows what the listener has heard so far. It is const: a test
    // that wants to start afresh clears `listener->heard`.
    const std::string& heard = listener->heard;
};

TEST_F(ControllerTest, FindsStatesByNamePathOrHashAndShowsRequestsAtTheNextEvaluation) {
    // The hashes are written out as numbers because callers may pass such a number straight to
    // Play, as the third way below does. A change to the hash function would break them.
    EXPECT_EQ(StateHash("Base Layer.B_R001"), -2116687635);
    EXPECT_EQ(StateHash("Base Layer.B_D006"), 1791194381);
    // The default state shows as soon as the controller is set, before any evaluation.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("A01"));
    // Four ways to name one state: short name, path with the layer, hash of the path, and hash of
    // the short name.
    for (const auto& play : std::initializer_list<std::function<void()>>{
             [&] { animator->Play("B_R001"); }, [&] { animator->Play("Base Layer.B_R001"); },
             [&] { animator->Play(-2116687635, 0, 0); }, [&] { animator->Play(StateHash("B_R001")); }}) {
        // Goes back to A01 before each way, so that none passes on the state the way before it
        // left behind.
        animator->Play("A01", 0, 0);
        animator->Update(0);
        play();
        // The request is only noted so far; the old state shows until the Update(0) that follows
        // takes it up.
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("A01"));
        animator->Update(0);
        const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_EQ(info.fullPathHash, -2116687635);
        EXPECT_EQ(info.shortNameHash, StateHash("B_R001"));
        EXPECT_FLOAT_EQ(info.length, 1);
    }
    Console::ReportRepeats(); // each cause is said afresh after this
    const ConsoleCapture console;
    controller->name("Legs");
    // None of these four requests matches a state. Together they give two messages, and the
    // animator stays in the run it was playing.
    animator->Play("Nowhere");
    animator->Play("");
    animator->Play(0);
    animator->CrossFadeInFixedTime(12345, 0.2f);
    RunFrames();
    EXPECT_EQ(console.Count("has no state"), 2);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).fullPathHash, -2116687635);
    // The same state asked for again, and by another animator of the controller, as athletes that share one do, is
    // counted and not said again.
    const Ref<Animator> other = New<SceneObject>("Other")->AddComponent<Animator>();
    other->runtimeAnimatorController(controller);
    other->Play("Nowhere");
    animator->Play("Nowhere");
    EXPECT_EQ(console.Count("has no state"), 2);
    // Writes out the counts gathered since the last report. The two repeats, one from each
    // animator, are counted under the first message, so the line names "Model" although "Other"
    // asked as well.
    Console::ReportRepeats();
    EXPECT_EQ(console.Count("2 more times: The animator of \"Model\" has no state \"Nowhere\"."), 1);
    EngineObject::Destroy(other->sceneObject());
}

TEST_F(ControllerTest, TimeRunsOnScaledTimeAndCrossFadesInSecondsOrShares) {
    animator->Play("B_R001", 0, 0);
    RunFrames(10);
    // Ten frames of 1/30 s at time scale 1.2 make 0.4 s of a 1 s clip.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4, 1e-4);
    // Forty frames of 0.04 s make 1.6 s. The clip loops, but the normalized time is not wrapped:
    // its whole part counts the rounds and its fraction is the place in the clip.
    RunFrames(30);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.6, 1e-4) << "it runs on past 1";

    // Both times are in seconds here: a fade of 0.4 s into the walk, which starts 0.5 s into its
    // clip.
    animator->CrossFadeInFixedTime("B_D006", 0.4f, 0, 0.5f);
    EXPECT_FALSE(animator->IsInTransition(0));
    RunFrames();
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Base Layer.B_D006"));
    // Half a second into a clip of two.
    EXPECT_NEAR(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.25 + 0.04 / 2, 1e-4);
    // One frame of 0.04 s out of a fade of 0.4 s.
    EXPECT_NEAR(animator->GetAnimatorTransitionInfo(0).normalizedTime, 0.1, 1e-4);
    // Taken one frame into the fade: the run stands near 57.6 degrees with weight 0.9 and the walk
    // near -24.3 with 0.1, which makes about 49. Once the fade is over, the walk alone gives about
    // -40.
    const float halfway = YawOf(Bone("Bip001/Leg"));
    // Nine more frames bring the fade to its full 0.4 s. The walk then is the current state, and
    // the info of the next state is empty, with a hash of 0.
    RunFrames(9);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("B_D006"));
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).fullPathHash, 0);
    EXPECT_LT(YawOf(Bone("Bip001/Leg")), halfway) << "the walk turns the leg the other way";

    // A share of the playing state's length: 0.25 of 2 s.
    animator->CrossFade("B_R001", 0.25f);
    // The fade lasts 0.5 s: twelve frames make 0.48 s and leave it running, and the thirteenth
    // makes 0.52 s and ends it.
    RunFrames(12);
    EXPECT_TRUE(animator->IsInTransition(0));
    RunFrames(1);
    EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(ControllerTest, AClipEventComesOnceAtItsTimeAlsoUnscaledAtTimeScaleZero) {
    animator->Play("B_R001", 0, 0);
    RunFrames(12);
    EXPECT_EQ(heard, "") << "0.48 s";
    RunFrames(1);
    EXPECT_EQ(heard, "r") << "0.52 s";
    // In all 38 frames, or 1.52 s: the looping clip passes its event a second time at 1.5 s.
    RunFrames(25);
    EXPECT_EQ(heard, "rr");

    // At scale 0 frames go by but scaled time stands still, so the clip stays at 1.52 s and no
    // event is due.
    Time::timeScale(0);
    RunFrames(30);
    EXPECT_EQ(heard, "rr");
    // From here a frame counts its full 1/30 s whatever the time scale. Fifteen frames bring the
    // clip to 2.02 s, short of the event at 2.5 s; fifteen more bring it to 2.52 s, just past it.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    RunFrames(15);
    EXPECT_EQ(heard, "rr");
    RunFrames(15);
    EXPECT_EQ(heard, "rrr") << "a round of real time";
}

TEST_F(ControllerTest, BlendTreesWeighTheirClipsAndTriggersTakeTransitions) {
    // The order of Play and SetFloat does not matter here, since both are read at the Update that
    // follows.
    animator->Play("Blend");
    animator->SetFloat("Speed", 0.25f);
    animator->Update(0);
    const Array<AnimatorClipInfo> clips = animator->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.Count(), 2);
    // Speed 0.25 lies a quarter of the way from the walk's threshold 0 to the run's 1, so the walk
    // weighs 0.75 and the run 0.25. The length of the state is the same average: 0.75 of 2 s and
    // 0.25 of 1 s make 1.75 s.
    EXPECT_FLOAT_EQ(clips[0].weight, 0.75f);
    EXPECT_EQ(clips[1].clip->name(), "B_R001");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.75f * 2 + 0.25f * 1);

    // The transition from any state needs no Play: the trigger alone moves the layer from Blend to
    // Kick at the next frame, without a fade.
    animator->SetTrigger("Shoot");
    RunFrames();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Kick"));
    EXPECT_FALSE(animator->GetBool("Shoot")) << "the transition used the trigger";
}

TEST_F(ControllerTest, AnUpperLayerDrivesOnlyWhatItsMaskHolds) {
    animator->Play("B_R001", 0, 0.5f);
    // Three requests for one layer before an evaluation: the last one counts, so Wave plays and
    // the LegWave between leaves no trace.
    animator->Play("Wave", 1, 1);
    animator->Play("LegWave", 1, 1);
    animator->Play("Wave", 1, 1);
    animator->Update(0);
    EXPECT_NEAR(YawOf(Bone("Bip001/Bip001 Spine")), 60, 0.01);
    EXPECT_NEAR(YawOf(Bone("Bip001/Leg")), 45, 0.01);
    // Unmasked, LegWave at its half would turn the leg to 15 degrees. The base layer's 45 must
    // stay, and the spine, which no clip drives any more, must return to its rest.
    animator->Play("LegWave", 1, 0.5f);
    animator->Update(0);
    EXPECT_NEAR(YawOf(Bone("Bip001/Leg")), 45, 0.01) << "the leg lies outside the upper layer's mask";
    EXPECT_NEAR(YawOf(Bone("Bip001/Bip001 Spine")), 0, 0.01) << "nothing of the layer moves the spine now";

    animator->Play("Wave", 1, 1);
    // Half a weight mixes the layer's 60 degrees evenly with the 0 beneath it.
    animator->SetLayerWeight(1, 0.5f);
    animator->Update(0);
    EXPECT_NEAR(YawOf(Bone("Bip001/Bip001 Spine")), 30, 0.01);
}

TEST_F(ControllerTest, OverrideControllersReplaceClipsByNameForAllThatShareThem) {
    const Ref<AnimatorOverrideController> overrides = New<AnimatorOverrideController>(controller);
    // The clone brings its own bones and animator, but both animators are given the same override
    // object, so one replacement must reach both.
    const Ref<SceneObject> other = Clone(model);
    animator->runtimeAnimatorController(overrides);
    other->GetComponent<Animator>()->runtimeAnimatorController(overrides);

    animator->Play("A01", 0, 0.5f);
    animator->Update(0);
    EXPECT_NEAR(YawOf(Bone("Bip001/Leg")), 0, 0.01) << "the stand-in moves nothing";

    // The key is the name of the clip to replace, here the one that the state A01 names without
    // having a motion for it.
    overrides->set_Item("A01", Turning("A01", "Bip001/Leg", 20, 1));
    EXPECT_EQ(overrides->overridesCount(), 1);
    for (const Ref<SceneObject>& each : {model, other}) {
        // Halfway through a turn of 20 degrees, on each of the two rigs.
        each->GetComponent<Animator>()->Play("A01", 0, 0.5f);
        each->GetComponent<Animator>()->Update(0);
        EXPECT_NEAR(YawOf(each->transform()->Find("Bip001/Leg")), 10, 0.01);
    }
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("A01")) << "replacing a clip keeps the states";
    // Null takes the replacement away rather than storing an empty one, so the count falls back to
    // 0.
    overrides->set_Item("A01", nullptr);
    EXPECT_EQ(overrides->overridesCount(), 0);
    // An override controller may not stand on itself: looking a clip up through it would never
    // come to an end.
    EXPECT_THROW(overrides->runtimeAnimatorController(overrides), ArgumentException);
}

TEST_F(ControllerTest, RebindGoesBackToTheDefaultsAndACulledAnimatorPosesOnlyForADrawing) {
    // First moves the pose, the state and a parameter away from their defaults, so that each check
    // after the Rebind can fail. No Update follows the Rebind: its effect must show at once.
    animator->Play("B_R001", 0, 0.5f);
    animator->SetFloat("Speed", 3);
    animator->Update(0);
    animator->Rebind();
    EXPECT_NEAR(YawOf(Bone("Bip001/Leg")), 0, 0.01) << "the pose it was bound in";
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("A01"));
    EXPECT_EQ(animator->GetFloat("Speed"), 0);
}

TEST_F(ControllerTest, CullingHeedsWhatTheCamerasSeeWhileFramesAreDrawn) {
    const Ref<SceneObject> part = New<SceneObject>("Shin");
    // The bones alone have nothing to draw. The box hung on the leg gives the cameras something of
    // the model to see.
    part->transform()->SetParent(Bone("Bip001/Leg"), false);
    part->AddComponent<MeshFilter>()->sharedMesh = MakeBox({0.3f, 0.3f, 0.3f});
    part->AddComponent<MeshRenderer>();
    const Ref<SceneObject> eye = New<SceneObject>("Eye");
    // Ten units back along z the camera faces the rig at a yaw of 0 and looks away from it at 180.
    eye->transform()->position({0, 3, -10});
    eye->AddComponent<Camera>();
    struct Case {
        AnimatorCullingMode mode;
        bool isSeen;
        bool runs;
        bool poses;
    };
    // `runs` covers the state's time and its events, `poses` the bones. CullUpdateTransforms
    // unseen parts the two: time and events go on while the leg stays still. CullCompletely stops
    // both.
    for (const Case& c : {Case{AnimatorCullingMode::AlwaysAnimate, false, true, true},
                          Case{AnimatorCullingMode::CullUpdateTransforms, true, true, true},
                          Case{AnimatorCullingMode::CullUpdateTransforms, false, true, false},
                          Case{AnimatorCullingMode::CullCompletely, true, true, true},
                          Case{AnimatorCullingMode::CullCompletely, false, false, false}}) {
        SCOPED_TRACE(fmt::format("mode {}, {}", static_cast<int>(c.mode), c.isSeen ? "seen" : "unseen"));
        eye->transform()->rotation(Quaternion::Euler(0, c.isSeen ? 0 : 180, 0));
        animator->cullingMode = c.mode;
        animator->Play("B_R001", 0, 0);
        // Puts the clip and the leg back to their start. The text heard is cleared after this step
        // and not before, so that it holds just what the counted frames bring.
        animator->Update(0);
        listener->heard.clear();
        // Draws once with the camera's new direction before any frame is counted; otherwise the
        // first frame would be judged by what the camera saw in the case before.
        Drawing::DrawFrame();
        for (int frame = 0; frame < 13; ++frame) {
            RunFrames();
            Drawing::DrawFrame();
        }
        // Thirteen frames of 1/30 s at time scale 1.2 pass the event at 0.5 s.
        EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, c.runs ? 0.52f : 0, 1e-3);
        EXPECT_EQ(heard, c.runs ? "r" : "");
        // A posed leg stands at 0.52 of 90 degrees, or 46.8. An unposed one is still at the 0 it
        // was given before the frames.
        EXPECT_NEAR(YawOf(Bone("Bip001/Leg")), c.poses ? 0.52f * 90 : 0, 0.1);
    }

    // Without a display, nothing is culled: the match plays on in runs that draw nothing.
    animator->Play("B_R001", 0, 0);
    animator->Update(0);
    listener->heard.clear();
    // The animator keeps the last case's mode, CullCompletely, and the camera still looks away.
    // The first of these 14 frames still goes by the last drawing and is culled; the other 13 run
    // and make 0.52 s.
    RunFrames(14);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.52f, 1e-3)
        << "all but the frame right after the last drawn one";
    EXPECT_EQ(heard, "r");
    EXPECT_NEAR(YawOf(Bone("Bip001/Leg")), 0.52f * 90, 0.1);
    // The camera is no part of the model. It is destroyed at once, so that it is not still there
    // for the drawings of a later test.
    EngineObject::DestroyImmediate(eye);
}

// A rebind binds the bones afresh, in the order of the clips then playing: a layer's mask must follow its bones into
// their new places, even when there are as many as before.
TEST_F(ControllerTest, ALayerMaskHoldsForItsBonesAfterARebindInAnotherOrder) {
    // Makes a clip that holds the given bones at no turn with a single key each. The clips made
    // with it differ in the order of their bones alone, which is what the binding goes by.
    const auto holding = [](const char* name, const std::vector<const char*>& bones) {
        const Ref<AnimationClip> clip = New<AnimationClip>();
        clip->name(name);
        std::vector<TransformCurve> curves;
        curves.reserve(bones.size());
        for (const char* bone : bones)
            curves.push_back({bone, AnimatedProperty::localRotation, Array<float>{0}, Array<float>{0, 0, 0, 1}});
        clip->curves(Array<TransformCurve>(curves));
        return clip;
    };
    AnimatorControllerLayer base{.name = "Base Layer", .defaultState = "LegFirst"};
    base.states = List<AnimatorState>{
        {.name = "LegFirst", .motion = holding("LegFirst", {"Bip001/Leg", "Bip001/Bip001 Spine"})},
        {.name = "SpineFirst", .motion = holding("SpineFirst", {"Bip001/Bip001 Spine", "Bip001/Leg"})}};
    // Keeps the fixture's second layer with its mask on the spine, and makes Wave its default, so
    // that the layer drives a bone right from a rebind.
    AnimatorControllerLayer upper = controller->layers()[1];
    upper.defaultState = "Wave";
    controller->layers(Array<AnimatorControllerLayer>{base, upper});
    for (const char* first : {"LegFirst", "SpineFirst"}) {
        SCOPED_TRACE(first);
        animator->Rebind();
        animator->Play(first, 0, 0);
        animator->Play("Wave", 1, 1);
        // Were the mask kept by the places of the bones, a swap of the two would let the wave
        // through to the leg and hold it off the spine.
        animator->Update(0);
        EXPECT_NEAR(YawOf(Bone("Bip001/Bip001 Spine")), 60, 0.01) << "the upper layer turns the spine";
        EXPECT_NEAR(YawOf(Bone("Bip001/Leg")), 0, 0.01) << "and leaves the leg to the base layer";
    }
}

// Curves whose keys fall at the same times share one search for the time; a curve keyed at other times finds its own
// keys, at the layer's blend and at an additive layer alike.
TEST_F(ControllerTest, CurvesKeyedAtOtherTimesThanTheirNeighboursFindTheirOwnKeys) {
    const Ref<AnimationClip> step = New<AnimationClip>();
    step->name("Step");
    step->length = 1;
    const Quaternion turned = Quaternion::Euler(0, 10, 0);
    const Quaternion far = Quaternion::Euler(0, 90, 0);
    // The leg and the spine share the key times 0, 0.25 and 1, while the head has 0, 0.5 and 1.
    // That makes two distinct sets of times for three curves, which KeyTimes must find.
    step->curves(Array<TransformCurve>{
        {"Bip001/Leg", AnimatedProperty::localRotation, Array<float>{0, 0.25f, 1},
         Array<float>{0, 0, 0, 1, turned.x, turned.y, turned.z, turned.w, far.x, far.y, far.z, far.w}},
        {"Bip001/Bip001 Spine", AnimatedProperty::localPosition, Array<float>{0, 0.25f, 1},
         Array<float>{0, 0, 0, 0, 1, 0, 0, 4, 0}},
        {"Bip001/Bip001 Spine/Bip001 Head", AnimatedProperty::localPosition, Array<float>{0, 0.5f, 1},
         Array<float>{0, 0, 0, 0, 2, 0, 0, 3, 0}}});
    EXPECT_EQ(step->KeyTimes().size(), 2u);
    for (const auto blending : {AnimatorLayerBlendingMode::Override, AnimatorLayerBlendingMode::Additive}) {
        SCOPED_TRACE(static_cast<int>(blending));
        AnimatorControllerLayer layer{.name = "Step Layer", .blendingMode = blending};
        layer.states = List<AnimatorState>{{.name = "Step", .motion = step}};
        // Keeps the base layer and puts the new one second, so the additive round replaces the
        // override layer of the first round instead of adding to it.
        controller->layers(Array<AnimatorControllerLayer>{controller->layers()[0], layer});
        animator->Play("A01", 0, 0);
        // At 0.625 the leg and the spine are halfway from their key at 0.25 to the one at 1: 10
        // and 90 degrees give 50, and 1 and 4 give 2.5. The head is a quarter of the way from 0.5
        // to 1: 2 and 3 give 2.25. With its neighbours' search it would come out at 2.5.
        animator->Play("Step", 1, 0.625f);
        animator->Update(0);
        // From the rest pose, (0, 1, 0) below each bone, the additive layer adds what the clip moves from its start.
        const float rest = blending == AnimatorLayerBlendingMode::Additive ? 1 : 0;
        EXPECT_NEAR(YawOf(Bone("Bip001/Leg")), 50, 0.01);
        EXPECT_NEAR(Bone("Bip001/Bip001 Spine")->localPosition().y, rest + 2.5f, 1e-4);
        EXPECT_NEAR(Bone("Bip001/Bip001 Spine/Bip001 Head")->localPosition().y, rest + 2.25f, 1e-4);
    }
}

TEST_F(ControllerTest, AnAdditiveLayerAddsWhatItsClipsMoveFromTheirFirstFrame) {
    const Ref<AnimationClip> lean = New<AnimationClip>();
    lean->name("Lean");
    lean->length = 1;
    // The clip starts away from zero on purpose. From first frame to last it moves the leg by 30
    // degrees and the spine by (0, 0, 2); a layer that added the values themselves would give 40
    // degrees and lift the spine by 5.
    const Quaternion from = Quaternion::Euler(0, 10, 0);
    const Quaternion to = Quaternion::Euler(0, 40, 0);
    lean->curves(Array<TransformCurve>{
        {"Bip001/Leg", AnimatedProperty::localRotation, Array<float>{0, 1},
         Array<float>{from.x, from.y, from.z, from.w, to.x, to.y, to.z, to.w}},
        {"Bip001/Bip001 Spine", AnimatedProperty::localPosition, Array<float>{0, 1}, Array<float>{0, 5, 0, 0, 5, 2}}});
    struct Case {
        float weight;
        const char* mask;
        float legYaw;
        Vector3 spineAt;
    };
    // The base layer holds the leg at 45 degrees, the run at its half, and the spine rests at (0,
    // 1, 0). Half a weight adds half the movement: 15 degrees and (0, 0, 1). With the mask on the
    // spine, the leg gets nothing.
    for (const Case& c : {Case{1, "", 45 + 30, {0, 1, 2}}, Case{0.5f, "", 45 + 15, {0, 1, 1}},
                          Case{1, "Bip001/Bip001 Spine", 45, {0, 1, 2}}}) {
        SCOPED_TRACE(fmt::format("weight {}, mask \"{}\"", c.weight, c.mask));
        AnimatorControllerLayer added{.name = "Lean Layer", .blendingMode = AnimatorLayerBlendingMode::Additive};
        // An empty text leaves the layer without a mask, and it then drives both bones of the
        // clip.
        if (*c.mask)
            added.avatarMask = List<std::string>{c.mask};
        added.states = List<AnimatorState>{{.name = "Lean", .motion = lean}};
        controller->layers(Array<AnimatorControllerLayer>{controller->layers()[0], controller->layers()[1], added});
        animator->Play("B_R001", 0, 0.5f);
        animator->Play("Lean", 2, 1);
        // The weight is set after the layers, since layer 2 does not exist on the controller
        // before they are assigned.
        animator->SetLayerWeight(2, c.weight);
        animator->Update(0);
        EXPECT_NEAR(YawOf(Bone("Bip001/Leg")), c.legYaw, 0.01);
        EXPECT_LT(Vector3::Distance(Bone("Bip001/Bip001 Spine")->localPosition(), c.spineAt), 1e-4)
            << Bone("Bip001/Bip001 Spine")->localPosition().ToString();
    }
}

TEST_F(ControllerTest, AnyStateTransitionsRestartTheStatePlayingUnlessTheyMayNot) {
    for (const bool toSelf : {true, false}) {
        SCOPED_TRACE(toSelf);
        AnimatorControllerLayer base = controller->layers()[0];
        AnimatorStateTransition kick = base.transitions[0];
        kick.canTransitionToSelf = toSelf;
        base.transitions = List<AnimatorStateTransition>{kick};
        controller->layers(Array<AnimatorControllerLayer>{base, controller->layers()[1]});
        // Five frames bring Kick to 0.2 s of its 0.5 s. When the trigger restarts it, the sixth
        // frame leaves it at 0.04 s, or 0.08 of the clip; when it may not restart, it goes on to
        // 0.24 s, or 0.48.
        animator->Play("Kick", 0, 0);
        RunFrames(5);
        animator->SetTrigger("Shoot");
        RunFrames();
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Kick"));
        // Five frames of 0.04 s into a clip of 0.5 s, and one more: afresh, or on.
        EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, toSelf ? 0.08f : 0.48f, 1e-3);
        EXPECT_EQ(animator->GetBool("Shoot"), !toSelf) << "only a transition taken uses the trigger";
    }
}

// Transitions that take no time and lead back round (to the state itself, or through another) would restart the states
// at every step: the layer takes a bounded number of them in a row, says so once, and plays its state on until it is
// played again.
TEST_F(ControllerTest, TransitionsThatLoopAtNoCostAreTakenABoundedNumberOfTimesAndTheStatePlaysOn) {
    using Transitions = List<AnimatorStateTransition>;
    // None of these transitions has a condition or takes time, so each could be taken again as
    // soon as its state is entered.
    const std::pair<const char*, Transitions> loops[] = {
        {"to itself", Transitions{{.from = "B_R001", .to = "B_R001", .duration = 0}}},
        {"through another", Transitions{{.from = "B_R001", .to = "B_D006", .duration = 0},
                                        {.from = "B_D006", .to = "B_R001", .duration = 0}}},
    };
    for (const auto& [name, transitions] : loops) {
        SCOPED_TRACE(name);
        Console::ReportRepeats(); // each cause is said afresh after this
        const ConsoleCapture console;
        AnimatorControllerLayer base = controller->layers()[0];
        base.transitions = transitions;
        controller->layers(Array<AnimatorControllerLayer>{base, controller->layers()[1]});
        // Playing the state again lets the loop start anew, and the layer must come to rest a
        // second time, yet the message below is still counted once over both rounds.
        for (int round = 0; round < 2; ++round) {
            animator->Play("B_R001", 0, 0);
            // The frames make 1.6 s at most. To pass 1 the layer must settle in the run, of 1 s,
            // and lose only a few frames: in the walk, of 2 s, it could not get beyond 0.8.
            RunFrames(40);
            const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
            // 40 frames of 0.04 s: all but the few that restarted it went into the state.
            EXPECT_GT(state.normalizedTime, 1.0f) << round;
            EXPECT_FALSE(animator->IsInTransition(0)) << round;
        }
        EXPECT_EQ(console.Count("takes transitions at no cost in a loop on its layer \"Base Layer\""), 1);
    }
}

// The match sets and reads its athletes' parameters at every frame: a controller that lacks one is said once for each
// parameter, and the rest are counted, where every frame said it again.
TEST_F(ControllerTest, AMissingParameterSetAtEveryFrameIsSaidOnceAndCounted) {
    Console::ReportRepeats(); // each cause is said afresh after this
    const ConsoleCapture console;
    for (int frame = 0; frame < 30; ++frame) {
        // Uses the missing parameter twice a frame, one read and one set, so 30 frames make 60
        // uses: one message and 59 repeats.
        animator->SetFloat("Lean", animator->GetFloat("Lean") + 1);
        animator->SetTrigger("Speed"); // there is a Speed, but it is a number
        RunFrames(1);
    }
    EXPECT_EQ(animator->GetFloat("Speed"), 0) << "the wrong kind leaves the parameter as it was";
    // The message gives the parameter by its hash, not its name, so the hash is what tells the two
    // causes apart here.
    const std::string missing =
        fmt::format("no parameter of that kind with the hash {}.", Animator::StringToHash("Lean"));
    const std::string wrongKind =
        fmt::format("no parameter of that kind with the hash {}.", Animator::StringToHash("Speed"));
    EXPECT_EQ(console.Count(missing), 1);
    EXPECT_EQ(console.Count(wrongKind), 1);
    // The repeats stay silent until this call writes their counts.
    Console::ReportRepeats();
    EXPECT_EQ(console.Count("59 more times: The animator of"), 1) << "30 sets and 30 reads of Lean";
    EXPECT_EQ(console.Count("29 more times: The animator of"), 1) << "the trigger set 30 times";
}

TEST_F(ControllerTest, TheLookAtTurnsTheHeadTowardsItsTarget) {
    const Ref<Transform> head = Bone("Bip001/Bip001 Spine/Bip001 Head");
    // Level with the head and 45 degrees to its side, so the turn is one about y alone.
    animator->SetLookAtPosition(head->position() + Vector3(10, 0, 10));
    // The weights are, in order, the whole, the body, the head, the eyes and the clamp. The clamp
    // narrows how far the look may turn: 0 leaves the full 180 degrees, and 0.5 leaves 90.
    animator->SetLookAtWeight(1, 0, 1, 0, 0.5f);
    animator->Update(0);
    EXPECT_NEAR(Vector3::Angle(head->forward(), {1, 0, 1}), 0, 0.1);
    // The target is now straight behind, 180 degrees away, so the clamp decides where the head
    // stops. The weights set before still hold; only the position is new.
    animator->SetLookAtPosition(head->position() + Vector3(0, 0, -10));
    animator->Update(0);
    EXPECT_NEAR(Vector3::Angle(head->forward(), Vector3::forward()), 90, 0.1) << "at most half a turn at clamp 0.5";
}

TEST_F(ControllerTest, TheLookAtSharesItsTurnBetweenSpineHeadAndEyesByTheirWeights) {
    const Ref<SceneObject> eyeBone = New<SceneObject>("Bip001 L Eye");
    const Ref<Transform> head = Bone("Bip001/Bip001 Spine/Bip001 Head");
    eyeBone->transform()->SetParent(head, false);
    // The eye sits a little beside and before the head, so its own line to the target differs
    // slightly from the head's.
    eyeBone->transform()->localPosition({0.05f, 0, 0.1f});
    const Ref<Transform> spine = Bone("Bip001/Bip001 Spine");
    const Ref<Transform> eye = eyeBone->transform();
    // Worked out once for all the cases. The head stands straight above the spine, so turning the
    // spine about y leaves it in place, and the target stays 45 degrees to its side.
    const Vector3 target = head->position() + Vector3(10, 0, 10);
    // Measured from the bone's own position, because the eye's direction to the target is not
    // quite the head's.
    const auto towards = [&](const Ref<Transform>& bone) {
        return Vector3::Angle(bone->forward(), target - bone->position());
    };
    struct Case {
        const char* what;
        std::array<float, 5> weights;
        float spineYaw;
        /// From straight ahead.
        float headTurn;
        bool eyeOnTarget;
    };
    // With the target at 45 degrees, a body share of 0.5 turns the spine by 22.5 and the head
    // makes up the rest. Without the body, half the head weight or half the whole weight stops the
    // head at 22.5. A clamp of 0.9 leaves a tenth of 180 degrees, or 18.
    const Case cases[] = {
        {"the head alone", {1, 0, 1, 0, 0.5f}, 0, 45, false},
        {"a share for the body, the head the rest", {1, 0.5f, 1, 0, 0.5f}, 22.5f, 45, false},
        {"the body alone", {1, 1, 0, 0, 0.5f}, 45, 45, false},
        {"half the head", {1, 0, 0.5f, 0, 0.5f}, 0, 22.5f, false},
        {"half the weight", {0.5f, 0, 1, 0, 0}, 0, 22.5f, false},
        {"clamped to 18 degrees", {1, 0, 1, 0, 0.9f}, 0, 18, false},
        {"the eyes alone", {1, 0, 0, 1, 0}, 0, 0, true},
        {"no weight", {0, 1, 1, 1, 0}, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [weight, body, headWeight, eyes, clamp] = c.weights;
        animator->SetLookAtPosition(target);
        animator->SetLookAtWeight(weight, body, headWeight, eyes, clamp);
        // Each pose starts from the rest and not from the turn of the case before: after "the body
        // alone" leaves the spine at 45 degrees, the next case expects it at 0.
        animator->Update(0);
        EXPECT_NEAR(YawOf(spine), c.spineYaw, 0.1);
        EXPECT_NEAR(Vector3::Angle(head->forward(), Vector3::forward()), c.headTurn, 0.1);
        if (c.eyeOnTarget)
            EXPECT_NEAR(towards(eye), 0, 0.1);
        else
            EXPECT_NEAR(Vector3::Angle(eye->forward(), head->forward()), 0, 0.01) << "the eye turns only with the head";
    }
}

TEST_F(ControllerTest, ALookAtSetDuringTheIKPassHoldsOnlyWhileItIsSet) {
    AnimatorControllerLayer base = controller->layers()[0];
    // The layer must ask for the IK pass, or OnAnimatorIK is not called and the turner has no
    // effect.
    base.iKPass = true;
    controller->layers(Array<AnimatorControllerLayer>{base, controller->layers()[1]});
    const Ref<Transform> head = Bone("Bip001/Bip001 Spine/Bip001 Head");
    const Ref<HeadTurner> turner = model->AddComponent<HeadTurner>();
    turner->target = head->position() + Vector3(10, 0, 10);
    RunFrames(2);
    EXPECT_NEAR(Vector3::Angle(head->forward(), {1, 0, 1}), 0, 0.1) << "found and turned from the first pass";
    // The turner stays on the object and is still called, but sets nothing. What it set in an
    // earlier pass must not carry over into this one.
    turner->looking = false;
    RunFrames();
    EXPECT_NEAR(Vector3::Angle(head->forward(), Vector3::forward()), 0, 0.1) << "let go once no pass sets it";
    animator->SetLookAtPosition(head->position() + Vector3(10, 0, 10));
    animator->SetLookAtWeight(1);
    // Two frames, so that the look-at is seen to last beyond the first pose after it was set,
    // although the silent turner is called in between.
    RunFrames(2);
    EXPECT_NEAR(Vector3::Angle(head->forward(), {1, 0, 1}), 0, 0.1) << "set outside the pass, it holds";
}

// The animator keeps the object's list of IK handlers between poses: one added later is called from then on, and one
// destroyed is not called again.
TEST_F(ControllerTest, TheIKPassReachesAHandlerAddedLaterAndNotOneDestroyed) {
    AnimatorControllerLayer base = controller->layers()[0];
    base.iKPass = true;
    controller->layers(Array<AnimatorControllerLayer>{base, controller->layers()[1]});
    const Ref<Transform> head = Bone("Bip001/Bip001 Spine/Bip001 Head");
    // Lets the pass run without a handler first, so that a list is already kept when the turner
    // arrives.
    RunFrames(2);
    const Ref<HeadTurner> turner = model->AddComponent<HeadTurner>();
    turner->target = head->position() + Vector3(10, 0, 10);
    RunFrames(2);
    EXPECT_NEAR(Vector3::Angle(head->forward(), {1, 0, 1}), 0, 0.1) << "called once added";
    // Destroyed at once rather than at the end of the frame, so that it is gone before the next
    // pass. No look-at is set from then on, and the head goes back to straight ahead.
    EngineObject::DestroyImmediate(turner);
    RunFrames();
    EXPECT_NEAR(Vector3::Angle(head->forward(), Vector3::forward()), 0, 0.1) << "not called once destroyed";
}

TEST_F(ControllerTest, ARequestOutlivesAClipThatAnotherAnimatorLoadsIntoTheSharedOverride) {
    const Ref<AnimatorOverrideController> overrides = New<AnimatorOverrideController>(controller);
    const Ref<SceneObject> other = Clone(model);
    animator->runtimeAnimatorController(overrides);
    other->GetComponent<Animator>()->runtimeAnimatorController(overrides);
    // This request is still waiting when the shared override changes below. Were the animator to
    // start over because of the change, it would fall back to A01.
    animator->Play("B_R001", 0, 0.25f);
    overrides->set_Item("A01", Turning("A01", "Bip001/Leg", 20, 1));
    other->GetComponent<Animator>()->Play("A01");
    RunFrames();
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("B_R001"));
    // The start asked for, 0.25, and one frame of 0.04 s in a clip of 1 s.
    EXPECT_NEAR(info.normalizedTime, 0.25f + 0.04f, 1e-4);
}

TEST_F(ControllerTest, EventsChooseTheirValueByTheMethodAndRootMotionMovesTheObject) {
    // An event gives its time, the method, a text and a number, and the method's parameter decides
    // what it gets. Count takes the 7, Whole takes the event itself and writes its name and text,
    // and Bare takes nothing although a text and a number are set.
    run->events = List<AnimationEvent>{{0.1f, "Count", "", 7}, {0.2f, "Whole", "x"}, {0.3f, "Bare", "y", 1}};
    // Moves the root from 0 to 5 along z over the clip's 1 s.
    run->rootMotion({Array<float>{0, 1}, Array<float>{0, 0, 0, 0, 0, 5}});
    animator->applyRootMotion = true;
    // Turned by 90 degrees, the object's own z points along the world's x, so travel must follow
    // the object's turn to show up in x.
    model->transform()->rotation(Quaternion::Euler(0, 90, 0));
    animator->Play("B_R001", 0, 0);
    RunFrames(10);
    EXPECT_EQ(heard, "7Wholex!");
    EXPECT_NEAR(model->transform()->position().x, 2, 1e-4) << "0.4 s of 5 m/s, turned to +x";
    // In all 25 frames, or 1 s: the full 5 units. Coming round to the start of the clip must not
    // take the distance back.
    RunFrames(15);
    EXPECT_NEAR(model->transform()->position().x, 5, 1e-4) << "on through the loop";
}

TEST_F(ControllerTest, AnEventThatChangesTheControllerEndsTheEventsOfTheStep) {
    for (const std::string state : {"", "B_R001"}) {
        SCOPED_TRACE(state);
        const Ref<AnimationClip> clip = Turning("Swap", "Bip001/Leg", 10, 1);
        clip->events = List<AnimationEvent>{{0.1f, "Swap", state}, {0.2f, "Hear", "late"}};
        // The layer names no default state and the test plays none, so it starts in its only
        // state, Swap, and the events come due without a Play.
        AnimatorControllerLayer layer{.name = "Base Layer"};
        layer.states = List<AnimatorState>{{.name = "Swap", .motion = clip}};
        const Ref<AnimatorController> first = New<AnimatorController>();
        first->layers(Array<AnimatorControllerLayer>{layer});
        listener->swapTo = controller;
        listener->heard.clear();
        animator->runtimeAnimatorController(first);
        // One step of 0.5 s spans both events. The first one changes the controller from within
        // the step, so the second belongs to a clip that is no longer playing and must be dropped.
        animator->Update(0.5f);
        EXPECT_EQ(heard, "") << "the second event was due in the same step";
        EXPECT_EQ(animator->runtimeAnimatorController().Get(), controller.Get());
        EXPECT_EQ(animator->layerCount(), 2);
        // The new controller starts in its default, A01, unless the event also asked for a state;
        // that request survives the change and is taken up here.
        animator->Update(0);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(state.empty() ? "A01" : state));
    }
}

TEST_F(ControllerTest, FloatCurvesGiveTheWeightedAverageOfTheClipsThatDriveThem) {
    // Without a value the clip gets no curve for Lean at all, which is not the same as a curve
    // that gives 0.
    const auto driving = [](const std::string& name, std::optional<float> lean) {
        const Ref<AnimationClip> clip = Turning(name, "Bip001/Leg", 10, 1);
        if (lean)
            clip->floatCurves(Array<FloatCurve>{{"Lean", Array<float>{0}, Array<float>{*lean}}});
        return clip;
    };
    struct Case {
        float speed;
        std::optional<float> low, high;
        float lean;
    };
    // At 0.25 the average is three quarters of 40 and a quarter of 60, or 45. If one clip alone
    // has the curve, its value counts in full: 60 and not 30. If neither has it, the parameter
    // keeps the 7 set below.
    for (const Case& each : {Case{0.5f, 40, 60, 50}, Case{0.25f, 40, 60, 45}, Case{0.5f, std::nullopt, 60, 60},
                             Case{0.5f, std::nullopt, std::nullopt, 7}}) {
        SCOPED_TRACE(each.speed);
        AnimatorControllerLayer layer{.name = "Base Layer"};
        layer.states = List<AnimatorState>{
            {.name = "Blend",
             .blendParameter = "Speed",
             .children = List<ChildMotion>{{.motion = driving("Low", each.low), .threshold = 0},
                                           {.motion = driving("High", each.high), .threshold = 1}}}};
        const Ref<AnimatorController> leaning = New<AnimatorController>();
        leaning->parameters(Array<AnimatorControllerParameter>{{.name = "Speed"}, {.name = "Lean"}});
        leaning->layers(Array<AnimatorControllerLayer>{layer});
        animator->runtimeAnimatorController(leaning);
        animator->SetFloat("Speed", each.speed);
        // Stands in the parameter before the curves are read. Were it mixed in, the first check
        // would miss, and a second step would drift from the first.
        animator->SetFloat("Lean", 7);
        animator->Update(0.1f);
        EXPECT_FLOAT_EQ(animator->GetFloat("Lean"), each.lean) << "nothing of the last value leaks in";
        animator->Update(0.1f);
        EXPECT_FLOAT_EQ(animator->GetFloat("Lean"), each.lean);
    }
}

TEST_F(ControllerTest, AChangeOfControllerShowsItsLayersAtOnceAndKeepsTheLookAtAndTheIKGoals) {
    const Ref<Transform> head = Bone("Bip001/Bip001 Spine/Bip001 Head");
    animator->SetLookAtPosition(head->position() + Vector3(10, 0, 10));
    animator->SetLookAtWeight(1, 0, 1, 0, 0.5f);
    animator->SetIKPosition(AvatarIKGoal::LeftHand, {1, 2, 3});
    animator->SetIKRotationWeight(AvatarIKGoal::RightFoot, 0.5f);
    // A different controller object over the same layers. The look-at and the goals were set on
    // the animator, so they must outlast the change, and the layers must show before any
    // evaluation.
    animator->runtimeAnimatorController(New<AnimatorOverrideController>(controller));
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::LeftHand), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightFoot), 0.5f);
    animator->Update(0);
    EXPECT_NEAR(Vector3::Angle(head->forward(), {1, 0, 1}), 0, 0.1);
}

TEST_F(ControllerTest, AMissingBoneIsLoggedOnceAndTheRestPlays) {
    // Clips find their bones by path, so the new name takes the leg away from them although the
    // object is still there.
    Bone("Bip001/Leg")->sceneObject()->name("Other");
    const ConsoleCapture console;
    animator->Play("B_R001", 0, 0.5f);
    // The missing bone matters at each of the three frames, yet one message is expected.
    RunFrames(3);
    EXPECT_EQ(console.Count("has no bone \"Bip001/Leg\""), 1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("B_R001"));
}

TEST_F(ControllerTest, CurvesSetAnewOnAPlayingClipAreBoundAnew) {
    animator->Play("B_R001", 0, 0.5f);
    // The run is at 0.5 + 3 * 0.04 = 0.62 by now, which puts the leg near 56 degrees.
    RunFrames(3);
    EXPECT_GT(YawOf(Bone("Bip001/Leg")), 30);
    // As a script may set them: more curves than before, on other bones and another property of the same bone.
    const Quaternion end = Quaternion::Euler(0, 80, 0);
    const Array<float> turn{0, 0, 0, 1, end.x, end.y, end.z, end.w};
    // The clip goes from one curve to three while it plays, so bindings kept from the old set
    // would be too few and would point at the wrong bone and property.
    run->curves(Array<TransformCurve>{
        {"Bip001/Bip001 Spine", AnimatedProperty::localRotation, Array<float>{0, 1}, turn},
        {"Bip001/Bip001 Spine/Bip001 Head", AnimatedProperty::localRotation, Array<float>{0, 1}, turn},
        {"Bip001/Leg", AnimatedProperty::localPosition, Array<float>{0, 1}, Array<float>{0, 2, 0, 0, 2, 0}}});
    // At 0.74 of the clip the spine and the head are near 59 degrees. The leg is held at a height
    // of 2, apart from its rest height of 1, to show that the position curve reached it.
    RunFrames(3);
    EXPECT_GT(YawOf(Bone("Bip001/Bip001 Spine")), 30);
    EXPECT_GT(YawOf(Bone("Bip001/Bip001 Spine/Bip001 Head")), 30);
    EXPECT_FLOAT_EQ(Bone("Bip001/Leg")->localPosition().y, 2);
    // And fewer again.
    run->curves(Array<TransformCurve>{});
    // With no curves left there is nothing to bind, but the state must play on.
    RunFrames(3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("B_R001"));
}

}
}

namespace qx::Engine {
namespace {

TEST(ControllerContent, AStateWhoseClipIsMissingHoldsThePoseAndTheOthersPlay) {
    const Ref<AnimationClip> clip = Turning("Run", "Leg", 90, 1);
    // Stands in for the asset lookup: it knows one path and gives null for the others, as for
    // files that do not exist.
    const auto resolve = [&](const std::string& path, const Type*) -> Ref<EngineObject> {
        return path == "Assets/Run.anim" ? clip : nullptr;
    };
    const ConsoleCapture console;
    const std::vector<Ref<EngineObject>> objects = ImportAsset({.file = {"Assets/A.controller", R"({
        "type": "Engine.AnimatorController", "parameters": [{"name": "Speed"}],
        "layers": [{"name": "Base Layer", "states": [
            {"name": "Run", "motion": "Assets/Run.anim"},
            {"name": "Lost", "motion": "Assets/Lost.anim"},
            {"name": "Blend", "blendParameter": "Speed", "children": [
                {"motion": "Assets/Gone.anim", "threshold": 0}, {"motion": "Assets/Run.anim", "threshold": 1}]}]}]})",
                                                                         resolve}});
    // The list must match exactly: one message gathers both missing clips with their states,
    // rather than one for each.
    EXPECT_THAT(console.Messages(),
                testing::ElementsAre("The controller \"Assets/A.controller\" plays 2 clips that are not there: "
                                     "\"Assets/Lost.anim\" in its state \"Lost\", \"Assets/Gone.anim\" in its state "
                                     "\"Blend\"; those states play nothing."));
    ASSERT_EQ(objects.size(), 1u);
    const Ref<AnimatorController> controller = Cast<AnimatorController>(objects[0]);

    const Ref<SceneObject> object = New<SceneObject>("Player");
    const Ref<SceneObject> leg = New<SceneObject>("Leg");
    leg->transform()->SetParent(object->transform(), false);
    const Ref<Animator> animator = object->AddComponent<Animator>();
    animator->runtimeAnimatorController(controller);
    animator->Play("Run", 0, 0.5f);
    animator->Update(0);
    EXPECT_NEAR(YawOf(leg->transform()), 45, 0.01);
    animator->Play("Lost", 0, 0);
    // Two steps rather than one, so that the pose is seen to hold beyond the first evaluation of a
    // state without a clip.
    animator->Update(0.1f);
    animator->Update(0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Lost"));
    EXPECT_NEAR(YawOf(leg->transform()), 45, 0.01) << "the pose holds, rather than going back to the bind pose";
    // Speed is 0, right at the threshold of the missing clip, where the run would weigh nothing
    // beside it. The run is the tree's only clip, so it plays in full: a quarter of 90 degrees is
    // 22.5.
    animator->Play("Blend", 0, 0.25f);
    animator->Update(0);
    EXPECT_NEAR(YawOf(leg->transform()), 22.5f, 0.01) << "the tree plays the clip that it has";
}

TEST(ControllerContent, AClipAndAControllerReadFromTheirFiles) {
    const ConsoleCapture console;
    // The name comes last in the file, and the errors of the curves before it still give it.
    const Ref<AnimationClip> clip = Cast<AnimationClip>(ReadDataObject({"a.anim", R"({"type": "Engine.AnimationClip",
        "length": 2, "isLooping": true, "events": [{"time": 1, "functionName": "Hear", "intParameter": 3}],
        "curves": [{"path": "Bip001", "property": "localPosition", "times": [0, 2], "values": [0, 0, 0, 2, 0, 0]},
                   {"path": "Bad", "property": "localRotation", "times": [0, 2], "values": [0, 0, 0]},
                   {"path": "", "property": "localScale", "times": [0], "values": [1]}],
        "floatCurves": [{"attribute": "fov", "times": [0], "values": [40]}],
        "rootMotion": {"times": [0, 2], "values": [0, 0, 0, 0, 0, 6]}, "name": "A01"})"}));
    EXPECT_EQ(clip->name(), "A01");
    // A position takes three values a key, so two keys fit the six given. The rotation would need
    // eight and has three; the scale would need three and has one.
    EXPECT_EQ(clip->curves().Count(), 1) << "the curves whose values do not fit are dropped";
    EXPECT_EQ(console.Count("The clip \"A01\" has a curve Bad whose keys do not fit its values."), 1);
    // An empty path means the object itself, which the message calls the root.
    EXPECT_EQ(console.Count("The clip \"A01\" has a curve of its root whose keys do not fit its values."), 1);
    // Halfway through the 2 s, so half of the 6 units along z.
    EXPECT_EQ(clip->TravelAt(1), Vector3(0, 0, 3));
    EXPECT_EQ(clip->events[0].intParameter, 3);

    const Ref<AnimatorController> controller = Cast<AnimatorController>(ReadDataObject({"a.controller", R"({
        "type": "Engine.AnimatorController", "parameters": [{"name": "Kick", "$type": "Trigger"}],
        "layers": [{"name": "Base Layer", "defaultState": "B", "states": [{"name": "A", "clipName": "A01"}, {"name": "B"}],
                    "transitions": [{"from": "", "to": "A", "duration": 0, "conditions": [{"parameter": "Kick", "mode": "If"}]}]}]})"}));
    const Ref<SceneObject> object = New<SceneObject>("Player");
    const Ref<Animator> animator = object->AddComponent<Animator>();
    animator->runtimeAnimatorController(controller);
    // The file names B as the default, so the layer does not start in A although A is listed
    // first.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.B"));
    animator->SetTrigger("Kick");
    // A step of no time is enough: the transition has a duration of 0 and its trigger is set.
    animator->Update(0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("A"));
    // State A gives a clip name and no motion, and the clip read above was not handed to the
    // controller. The state still reports a clip of that name, which is what an override would
    // replace.
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0)[0].clip->name(), "A01");
}

}
}
