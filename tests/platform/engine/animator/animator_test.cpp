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
