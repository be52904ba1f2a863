#include "match/animation/animator/action_hash_map.h"
#include "match/animation/animator/runtime_animation_clip_loader.h"
#include "platform/engine/animator/state_hash.h"
#include "support/startup_sample.h"

namespace qx {
namespace {

using namespace Testing;

// The sample's clip table loads as the athletes' class, with the touches of its kicks and a copy for every state.
TEST(SampleClipTable, LoadsWithTouchesAndCopies) {
    BootSample();
    ASSERT_TRUE(RunUntilShown("menu_kick_off"));
    const Ref<RuntimeAnimationClipLoader> clips = RuntimeAnimationClipLoader::GetInstance();
    AnimationClipAttribute pass;
    ASSERT_TRUE(clips->GetBaseLayerClipAttribute("P01", pass));
    EXPECT_TRUE(pass.isWithBallClip());
    EXPECT_EQ(pass.totalFrame, 30);
    EXPECT_FALSE(clips->GetUpperBodyLayerClips().IsEmpty());
    EXPECT_EQ(
        ActionHashMap::GetInstance()->GetDuplicateStateNameHashByOriginStateNameHash(ActionHashMap::Hash("B_R001")),
        Engine::StateHash("Base Layer.B_R001_d"));
}

}
}
