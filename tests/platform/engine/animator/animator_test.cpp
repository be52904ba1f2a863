#include "clip_listener.h"
#include "platform/engine/scene/content_reader.h"
#include "support/frames.h"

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

TEST_F(AnimatorTest, AnAbsurdSpeedDoesNotHoldUpTheFrame) {
    for (const float speed : {1e9f, Mathf::Infinity, std::nanf("")}) {
        animator->speed = speed;
        RunFrames();
    }
    EXPECT_LT(heard.size(), 100u);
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
