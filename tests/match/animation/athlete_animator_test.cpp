/*
 * Checks the data behind the athletes' animation without running a match: the timings derived from
 * a clip record, the table that pairs each state with its copy, and the components that start and
 * play clips. Clips go from a holder into the loader singleton, and the state table is then built
 * from what was loaded, so loading has to come before InitMap. Lookups that fail give an empty
 * result and a log line, which the tests count through a console capture.
 */
#include "match/animation/animator/action_hash_map.h"
#include "match/animation/animator/match_animator.h"
#include "match/animation/animator/runtime_animation_clip_loader.h"
#include "platform/engine/animator/state_hash.h"
#include "platform/engine/scene/scene_object.h"
#include "support/testing.h"

namespace qx {
namespace {

using namespace Testing;

// Thirty frames make one second. The first touch is 12 / 30 = 0.4, and a blend of 6 frames begins
// at (30 - 6) / 30 = 0.8 and lasts 0.2. The last touch, frame 24, falls exactly where that blend
// begins, so it is moved one frame earlier to 23 / 30.
TEST(AthleteAnimator, AClipRecordDerivesItsTouchesAndBlend) {
    const AnimationClipAttribute pass{.name = "P01",
                                      .firstTouchBallFrame = 12,
                                      .lastTouchBallFrame = 24,
                                      .totalFrame = 30,
                                      .transitionFrameCount = 6};
    EXPECT_FLOAT_EQ(pass.totalTime(), 1);
    EXPECT_FLOAT_EQ(pass.firstTouchBallNormalizedTime(), 0.4f);
    EXPECT_FLOAT_EQ(pass.lastTouchBallNormalizedTime(), 23.0f / 30) << "a touch where the blend-out starts";
    EXPECT_FLOAT_EQ(pass.transitionPercent(), 0.8f);
    EXPECT_FLOAT_EQ(pass.transitionDuration(), 0.2f);
    EXPECT_TRUE(pass.isWithBallClip());
    EXPECT_EQ(pass.ToString(), "Name: P01,\t first touch ball frame: 12,\t last touch ball frame: 24,\t total frame: "
                               "30,\t transition frame: 6");
    const AnimationClipAttribute run{.name = "B_R001", .totalFrame = 30};
    EXPECT_FALSE(run.isWithBallClip());
    EXPECT_EQ(run.firstTouchBallNormalizedTime(), 0);
    EXPECT_EQ(AnimationClipAttribute{}.transitionDuration(), 0) << "an empty record divides by nothing";
}

TEST(AthleteAnimator, TheStateTableGivesCopiesAndLogsWhatItLacks) {
    const ConsoleCapture console;
    const auto map = New<ActionHashMap>();
    const auto holder = New<AnimationClipListHolder>();
    holder->baseLayerClips.Add({.nameHash = map->Hash("B_R001"), .name = "B_R001", .totalFrame = 30});
    holder->upperBodyLayerClips.Add("G_Wave");
    holder->upperBodyLayerClips.Add("G_Wave");
    RuntimeAnimationClipLoader::GetInstance()->LoadClips(holder);
    map->InitMap();
    // The idle hash is taken from the bare state name, while the copies below are hashed from a
    // path that includes the layer's name.
    EXPECT_EQ(ActionHashMap::IDLE_NAMEHASH, Engine::StateHash("A01"));
    EXPECT_EQ(map->GetDuplicateStateNameHashByOriginStateNameHash(map->Hash("B_R001")),
              Engine::StateHash("Base Layer.B_R001_d"));
    EXPECT_EQ(map->GetDuplicateStateNameHashByOriginStateNameHash(map->UpperBodyHash("Empty")),
              Engine::StateHash("UpperBody Layer.Empty_d"));
    EXPECT_EQ(map->GetDuplicateStateNameHashByOriginStateNameHash(map->UpperBodyHash("G_Wave")),
              map->UpperBodyDupHash("G_Wave"));
    EXPECT_EQ(console.Count("is configured twice"), 1) << "the second G_Wave";
    // An unknown hash gives 0 and one log line.
    EXPECT_EQ(map->GetDuplicateStateNameHashByOriginStateNameHash(77), 0);
    EXPECT_EQ(console.Count("Name Hash [77] doesn't exist!"), 1);
    map->AddBlendTree("BF01", "BF01Angle");
    // Registering a blend tree covers its copy too, so the parameter can be set whichever of the
    // two is playing.
    EXPECT_TRUE(map->IsBlendTree(map->DupHash("BF01")));
    EXPECT_EQ(map->GetBlendTreeParameterName(map->Hash("BF01")), "BF01Angle");
    EXPECT_EQ(map->GetBlendTreeParameterName(map->Hash("B_R001")), std::nullopt);

    AnimationClipAttribute attr;
    EXPECT_FALSE(RuntimeAnimationClipLoader::GetInstance()->GetBaseLayerClipAttribute("Nope", attr));
    // Both lines come from the single failed lookup above, which returns false.
    EXPECT_EQ(console.Count("No such clip as"), 2) << "by hash, then by name";
    EXPECT_TRUE(RuntimeAnimationClipLoader::GetInstance()->GetBaseLayerClipAttribute("B_R001", attr));
    EXPECT_EQ(attr.totalFrame, 30);
}

TEST(AthleteAnimator, TheFacadeDoesNothingWithoutAnAnimatorAndTheManagerStartsOnce) {
    const auto object = New<Engine::SceneObject>("player3");
    const Ref<MatchAnimator> facade = object->AddComponent<MatchAnimator>();
    facade->OnPlay(New<ActionHashMap>()->Hash("B_R001"), 0, 0);
    facade->OnDupCrossFadeInFixedTime(1, 2, 0.3f, 0, 0);
    EXPECT_FALSE(facade->CurrAnimator());
    const Ref<MatchAnimatorCtrl> ctrl = MatchAnimatorCtrl::GetInstance();
    ctrl->End();
    EXPECT_FALSE(ctrl->IsDone()) << "End before Start does nothing";
    EXPECT_FALSE(ctrl->LoadAnimationClip(MatchAnimatorCtrl::AnimatorType::DeadBallTimePlayerAC, "Walk_d"))
        << "nothing loads before Start";
    ctrl->Start();
    // Starts are not counted: after two of them, a single End is enough to make IsDone false
    // again.
    ctrl->Start();
    EXPECT_TRUE(ctrl->IsDone());
    ctrl->End();
    EXPECT_FALSE(ctrl->IsDone());
}

}
}
