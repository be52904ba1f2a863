#include "match/animation/animator/action_hash_map.h"
#include "match/animation/animator/match_animator_ctrl.h"
#include "match/animation/animator/runtime_animation_clip_loader.h"
#include "platform/engine/animator/animation_clip.h"
#include "platform/engine/animator/state_hash.h"
#include "platform/runtime/strings.h"
#include "support/startup_sample.h"
#include "support/testing.h"

namespace qx {
namespace {

using namespace Testing;

// The sample's clip table loads as the athletes' class, with the touches of its kicks and a copy for every state.
TEST(SampleClipTable, LoadsWithTouchesAndCopies) {
    // The sample boots once in a process.
    Testing::InOwnProcess([&] {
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
    });
}

// Clips stream from the animation bundle once per match: a copy's name loads its origin's clip, and marks both.
TEST(SampleClipTable, ClipsStreamFromTheAnimationBundleOncePerMatch) {
    // The sample boots once in a process.
    Testing::InOwnProcess([&] {
        BootSample();
        ASSERT_TRUE(RunUntilShown("menu_kick_off"));
        const Ref<MatchAnimatorCtrl> ctrl = MatchAnimatorCtrl::GetInstance();
        ctrl->Start();
        using Kind = MatchAnimatorCtrl::AnimatorType;
        const Ref<Engine::AnimationClip> clip = ctrl->LoadAnimationClip(Kind::predict_and_run_d_ac, "B_R001_d");
        ASSERT_TRUE(clip);
        EXPECT_EQ(Strings::ToLower(clip->name()).find("b_r001") != std::string::npos, true) << clip->name();
        EXPECT_FALSE(ctrl->LoadAnimationClip(Kind::predict_and_run_d_ac, "B_R001"));
        EXPECT_FALSE(ctrl->LoadAnimationClip(Kind::predict_and_run_d_ac, "NoSuchClip"));
        EXPECT_TRUE(
            ctrl->GetAnimatorOverrideController(MatchAnimatorCtrl::MatchAnimatorCtrlType::Predict_and_run_d_ac));
        ctrl->End();
        ctrl->Start();
        EXPECT_TRUE(ctrl->LoadAnimationClip(Kind::predict_and_run_d_ac, "B_R001")) << "a new match loads it again";
        ctrl->End();
    });
}

}
}
