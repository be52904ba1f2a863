#include "match/animation/animator/action_hash_map.h"
#include "match/animation/animator/match_animator_ctrl.h"
#include "match/animation/animator/runtime_animation_clip_loader.h"
#include "platform/engine/animator/animation_clip.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/animator/animator_controller.h"
#include "platform/engine/animator/state_hash.h"
#include "platform/engine/scene/scene_object.h"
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
        EXPECT_EQ(ActionHashMap::GetInstance()->GetDuplicateStateNameHashByOriginStateNameHash(
                      ActionHashMap::GetInstance()->Hash("B_R001")),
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
        using Path = MatchAnimatorCtrl::MatchAnimatorCtrlType;
        const Ref<Engine::AnimatorOverrideController> first =
            ctrl->GetAnimatorOverrideController(Path::Predict_and_run_d_ac);
        ASSERT_TRUE(first);
        const Ref<Engine::RuntimeAnimatorController> firstBase = first->runtimeAnimatorController();
        // The match's end destroys each controller and clip it loaded, though the test still holds them.
        ctrl->End();
        EXPECT_FALSE(clip);
        EXPECT_FALSE(firstBase);
        ctrl->Start();
        // The next match gets controllers and clips loaded anew, never the destroyed ones, and its athletes play them.
        const Ref<Engine::AnimatorOverrideController> next =
            ctrl->GetAnimatorOverrideController(Path::Predict_and_run_d_ac);
        ASSERT_TRUE(next);
        EXPECT_NE(next, first);
        ASSERT_TRUE(next->runtimeAnimatorController());
        EXPECT_NE(next->runtimeAnimatorController(), firstBase);
        const Ref<Engine::AnimationClip> again = ctrl->LoadAnimationClip(Kind::predict_and_run_d_ac, "B_R001");
        ASSERT_TRUE(again) << "a new match loads it again";
        EXPECT_NE(again, clip);
        const auto athlete = New<Engine::SceneObject>("player1");
        const Ref<Engine::Animator> animator = athlete->AddComponent<Engine::Animator>();
        animator->runtimeAnimatorController(next);
        animator->Play(ActionHashMap::GetInstance()->Hash("B_R001"), 0, 0);
        animator->Update(0.1f);
        const Engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_EQ(state.fullPathHash, ActionHashMap::GetInstance()->Hash("B_R001"));
        EXPECT_GT(state.normalizedTime, 0);
        ctrl->End();
    });
}

}
}
