#include "clip_listener.h"
#include "platform/engine/scene/content_reader.h"
#include "support/frames.h"

#include <fmt/format.h>

namespace qx::Engine {
namespace {

using namespace Testing;

class AnimatorTest : public testing::Test {
protected:
    const Ref<SceneObject> object = Clone(ReadTemplate({"a.prefab", R"({"name": "A", "components": [
        {"type": "Testing.ClipListener"},
        {"type": "Engine.Animator", "clips": [
            {"name": "idle", "length": 1, "isLooping": true, "events": [[0.5, "Hear", "b", 0, 0], [0, "Hear", "a", 0, 0]]},
            {"name": "once", "length": 0.5, "events": [[0.5, "Hear", "end", 0, 0]]},
            {"name": "jump", "events": [[0, "Switch", "once", 0, 0], [0, "Hear", "never", 0, 0]]}]}]})"}));
    const Ref<Animator> animator = object->GetComponent<Animator>();
    const std::string& heard = object->GetComponent<ClipListener>()->heard;
};

TEST_F(AnimatorTest, LoopsPausesWhenDisabledAndRestartsWhenHidden) {
    RunSeconds(1.2);
    EXPECT_EQ(heard, "aba");
    animator->enabled(false);
    RunSeconds(2);
    animator->enabled(true);
    RunSeconds(0.4);
    EXPECT_EQ(heard, "abab");
    object->SetActive(false);
    object->SetActive(true);
    RunFrames();
    EXPECT_EQ(heard, "ababa");
}

TEST_F(AnimatorTest, AnEventCanStartAnotherClipWhoseLastEventComesOnce) {
    animator->Play("jump");
    animator->Play("unknown");
    RunSeconds(3);
    EXPECT_EQ(heard, "end");
}

// A clip that many objects play fires an event that none of them takes at every round: that is one fault of the clip,
// said once, and its firings after that are counted when the counts are said.
TEST(AnimatorEvents, AnEventThatNothingTakesIsSaidOnceForItsClipWithTheCountAfter) {
    const Ref<SceneObject> prefab = ReadTemplate({"b.prefab", R"({"name": "player", "components": [
        {"type": "Engine.Animator", "clips": [
            {"name": "run", "length": 1, "isLooping": true, "events": [[0.5, "OnAnimEnd", "", 1, 0]]}]}]})"});
    std::vector<Ref<SceneObject>> players;
    for (int number = 0; number < 3; ++number) {
        players.push_back(Clone(prefab));
        players.back()->name(fmt::format("player{}", number));
    }
    const ConsoleCapture console;
    RunSeconds(4.1);
    ASSERT_EQ(console.Messages().size(), 1u);
    EXPECT_THAT(
        console.Messages()[0],
        testing::MatchesRegex("Nothing on \"player.\" takes the animation event OnAnimEnd of the clip \"run\"[.]"));
    Console::ReportRepeats();
    // Four rounds on each of three objects, one of them said.
    EXPECT_THAT(console.Messages(), testing::ElementsAre(testing::_, testing::StartsWith("11 more times: Nothing on")));
    RunSeconds(1);
    EXPECT_EQ(console.Messages().size(), 3u) << "once the counts are said, it is said anew, once";
    EXPECT_EQ(console.Messages().back(), console.Messages().front());
}

// A clip of a hundred thousand events that nothing takes is one line and a count, however many of them fire.
TEST(AnimatorEvents, AHundredThousandEventsThatNothingTakesAreOneLineAndACount) {
    const Ref<AnimationClip> clip = New<AnimationClip>();
    clip->name("crowded");
    clip->length = 1;
    clip->isLooping = true;
    std::vector<AnimationEvent> events;
    events.reserve(100'000);
    for (int index = 0; index < 100'000; ++index)
        events.push_back({static_cast<float>(index) / 100'000, "OnAnimEnd"});
    clip->events = List<AnimationEvent>(events);
    const Ref<SceneObject> object = New<SceneObject>("player8");
    const Ref<Animator> animator = object->AddComponent<Animator>();
    animator->clips = List<Ref<AnimationClip>>{clip};
    const ConsoleCapture console;
    RunFrames(60);
    Console::ReportRepeats();
    // Two seconds, two rounds of the clip, and the first event of the third as the clock's sum reaches it.
    EXPECT_THAT(
        console.Messages(),
        testing::ElementsAre("Nothing on \"player8\" takes the animation event OnAnimEnd of the clip \"crowded\".",
                             testing::MatchesRegex("(199999|200000) more times: Nothing on .*")));
}

// An animator whose controller could not be read has none, and one may have a controller without layers: both play
// nothing, and what asks them for their state hears of none, at every frame, without an error.
TEST(AnimatorEvents, AnAnimatorWithoutLayersNamesNoStateAndALayerItLacksRaises) {
    const Ref<SceneObject> object = New<SceneObject>("camera");
    const Ref<Animator> animator = object->AddComponent<Animator>();
    const ConsoleCapture console;
    for (const bool hasController : {false, true}) {
        if (hasController)
            animator->runtimeAnimatorController(New<AnimatorController>());
        animator->Play("Close");
        RunFrames(3);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).fullPathHash, 0);
        EXPECT_FALSE(animator->GetNextAnimatorStateInfo(0).IsName("Close"));
        EXPECT_TRUE(animator->GetCurrentAnimatorClipInfo(0).IsEmpty());
        EXPECT_TRUE(animator->GetNextAnimatorClipInfo(0).IsEmpty());
        EXPECT_FALSE(animator->IsInTransition(0));
    }
    EXPECT_THAT(console.Errors(), testing::IsEmpty());

    const Ref<AnimatorController> controller = New<AnimatorController>();
    controller->layers(Array<AnimatorControllerLayer>{{.name = "Base Layer"}});
    animator->runtimeAnimatorController(controller);
    EXPECT_NO_THROW(animator->GetCurrentAnimatorStateInfo(0));
    EXPECT_THROW(animator->GetCurrentAnimatorStateInfo(1), ArgumentOutOfRangeException);
    EXPECT_THROW(animator->GetCurrentAnimatorClipInfo(-1), ArgumentOutOfRangeException);
}

TEST_F(AnimatorTest, AnAbsurdSpeedDoesNotHoldUpTheFrame) {
    for (const float speed : {1e9f, Mathf::Infinity, std::nanf("")}) {
        animator->speed = speed;
        RunFrames();
    }
    EXPECT_LT(heard.size(), 100u);
}

// A looping clip far shorter than a frame has run more rounds after a frame or two than a double counts one by one: its
// events must still take a frame of their own, not a round at a time for ever.
TEST(AnimatorEvents, ALoopingClipOfAlmostNoLengthDoesNotHoldUpTheFrame) {
    const Ref<SceneObject> object = Clone(ReadTemplate({"c.prefab", R"({"name": "C", "components": [
        {"type": "Testing.ClipListener"},
        {"type": "Engine.Animator", "clips": [
            {"name": "blink", "length": 1e-30, "isLooping": true, "events": [[0, "Hear", "a", 0, 0]]}]}]})"}));
    RunFrames(3);
    EXPECT_LT(object->GetComponent<ClipListener>()->heard.size(), 100u);
}

}
}

namespace qx::Engine {
namespace {

// A rotation curve works out each arc between its keys when it is read, and a sample along it must give what the
// quaternion's own slerp gives, to the bit: on an ordinary arc, on one whose keys face opposite ways round, and between
// keys so close that a straight line stands for the arc.
TEST(AnimationClipKeys, RotationsSampleAsTheQuaternionsOwnSlerp) {
    const Quaternion from = Quaternion::Euler(10, 20, 30);
    const Quaternion pairs[][2] = {
        {from, Quaternion::Euler(40, -70, 5)},
        {from, Quaternion(-from.x, -from.y, -from.z, -from.w) * Quaternion::Euler(0, 50, 0)},
        {from, from * Quaternion::Euler(0, 1e-4f, 0)},
    };
    for (const auto& [a, b] : pairs) {
        const Ref<AnimationClip> clip = New<AnimationClip>();
        clip->curves(Array<TransformCurve>{{"Bone", AnimatedProperty::localRotation, Array<float>{0, 1},
                                            Array<float>{a.x, a.y, a.z, a.w, b.x, b.y, b.z, b.w}}});
        const AnimationClip::Keys& keys = clip->TransformKeys().at(0).keys;
        for (const float t : {0.0f, 0.1f, 0.37f, 0.5f, 0.93f}) {
            SCOPED_TRACE(t);
            float sampled[4];
            keys.Sample(t, sampled);
            const Quaternion expected = Quaternion::Slerp(keys.rotations[0], keys.rotations[1], t);
            EXPECT_EQ(sampled[0], expected.x);
            EXPECT_EQ(sampled[1], expected.y);
            EXPECT_EQ(sampled[2], expected.z);
            EXPECT_EQ(sampled[3], expected.w);
        }
    }
}

}
}
