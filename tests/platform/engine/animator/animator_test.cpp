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

// Keys far from evenly spaced: the search that starts from even spacing must land on the same pair of keys as a
// plain search, at the keys themselves, between them, outside them and at a time that is not a number.
TEST(AnimationClipKeys, UnevenKeysSampleAsAPlainSearchWould) {
    AnimationClip::Keys keys;
    keys.width = 3;
    keys.times = {0, 0.01f, 0.02f, 0.9f, 0.95f, 2.9f, 2.95f, 3};
    for (size_t key = 0; key < keys.times.size(); ++key)
        keys.values.insert(keys.values.end(), {static_cast<float>(key), 10.0f * key, -1.0f * key});
    const auto plain = [&](float time) {
        const auto after = std::ranges::upper_bound(keys.times, time);
        if (after == keys.times.begin())
            return keys.values[0];
        if (after == keys.times.end())
            return keys.values[(keys.times.size() - 1) * 3];
        const size_t next = after - keys.times.begin();
        const float t = (time - keys.times[next - 1]) / (keys.times[next] - keys.times[next - 1]);
        return keys.values[(next - 1) * 3] + (keys.values[next * 3] - keys.values[(next - 1) * 3]) * t;
    };
    for (const float time : {-1.0f, 0.0f, 0.005f, 0.01f, 0.015f, 0.02f, 0.5f, 0.9f, 0.93f, 0.95f, 1.5f, 2.0f, 2.92f,
                             2.99f, 3.0f, 7.0f, std::numeric_limits<float>::quiet_NaN()}) {
        float out[3];
        keys.Sample(time, out);
        EXPECT_EQ(out[0], plain(time)) << time;
    }
}

}
}
