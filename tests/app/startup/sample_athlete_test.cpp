/*
 * Drives an Animator on the sample's athlete through a state played by its path, a timed
 * cross-fade and a clip event. SetStage must come first, inside the test's own process: it fills
 * the athlete, the animator and the listener, which are null until then. The test then moves on by
 * whole frames, 0.04 s each at time scale 1.2, and reads the states, a bone's rotation and what
 * the listener heard.
 */
#include "athlete_listener.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/animator/state_hash.h"
#include "platform/engine/frame/time.h"
#include "resources/res_manager.h"
#include "support/frames.h"
#include "support/startup_sample.h"

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

constexpr const char* athletePath = "Assets/QuarrixRes/Game/Models/Players/Athlete/Athlete.glb";
constexpr const char* controllerPath = "Assets/QuarrixRes/Game/Models/Players/predict_and_run_d_ac.controller";

/// The sample's athlete, cloned into the scene with the match's controller, at time scale 1.2.
class SampleAthlete : public testing::Test {
protected:
    /// The sample boots once in a process, so each test sets the stage in a process of its own.
    void SetStage() {
        BootSample();
        EXPECT_TRUE(RunUntilShown("menu_kick_off"));
        const auto model = Cast<SceneObject>(ResManager::LoadRes(athletePath, TypeOf<SceneObject>()));
        athlete = Clone(model);
        animator = athlete->AddComponent<Animator>();
        animator->runtimeAnimatorController(
            Cast<RuntimeAnimatorController>(ResManager::LoadRes(controllerPath, TypeOf<RuntimeAnimatorController>())));
        listener = athlete->AddComponent<AthleteListener>();
        Time::timeScale(1.2f);
    }

public:
    // The time scale is global to the process, so it is put back for whatever runs after this
    // fixture.
    ~SampleAthlete() override { Time::timeScale(1); }

protected:
    Ref<SceneObject> athlete;
    Ref<Animator> animator;
    Ref<AthleteListener> listener;
};

TEST_F(SampleAthlete, PlaysAStateByItsPathCrossFadesAndSendsAnEventOnce) {
    Testing::InOwnProcess([&] {
        SetStage();
        animator->Play("Base Layer.B_R001");
        RunFrames();
        AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_EQ(info.fullPathHash, -2116687635);
        const float length = info.length;
        ASSERT_GT(length, 0);
        EXPECT_NEAR(info.normalizedTime, 0.04f / length, 1e-4);
        const Ref<Transform> thigh = athlete->transform()->Find("Bip001/Bip001 Pelvis/Bip001 L Thigh");
        ASSERT_TRUE(thigh) << "the rig's left thigh";
        const Quaternion stride = thigh->localRotation();
        RunFrames(5);
        EXPECT_GT(Quaternion::Angle(stride, thigh->localRotation()), 5) << "the legs swing";

        animator->CrossFadeInFixedTime(StateHash("Base Layer.B_D006"), 0.3f);
        RunFrames();
        EXPECT_TRUE(animator->IsInTransition(0));
        EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).fullPathHash, 1791194381);
        // With the frame before, these make eight frames or 0.32 s, just past the fade's 0.3 s;
        // seven in all would stop at 0.28 s.
        RunFrames(7);
        EXPECT_FALSE(animator->IsInTransition(0)) << "0.3 s is seven frames and a half at time scale 1.2";
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).fullPathHash, 1791194381);

        // An event half-way through the running clip, heard once a round, also on real time at time scale 0.
        const Ref<AnimationClip> run = animator->GetCurrentAnimatorClipInfo(0)[0].clip;
        run->events.Add({run->length / 2, "Hear", "x"});
        // The explicit start time of 0 puts the state back to its beginning, so the frames counted
        // next start from a known point.
        animator->Play("Base Layer.B_D006", 0, 0);
        // For a clip of 1 s the event lies at 0.5 s: 12 whole frames reach 0.48 s, and the one
        // added reaches 0.52 s.
        RunFrames(static_cast<int>(run->length / 0.04f / 2) + 1);
        EXPECT_EQ(listener->heard, "x");
        Time::timeScale(0);
        animator->updateMode = AnimatorUpdateMode::UnscaledTime;
        animator->Play("Base Layer.B_D006", 0, 0);
        // On real time a frame is 1/30 s. For a clip of 1 s these 14 frames end at 0.47 s, before
        // the event, and the two that follow pass it at 0.53 s.
        RunFrames(static_cast<int>(run->length * 30 / 2) - 1);
        EXPECT_EQ(listener->heard, "x");
        RunFrames(2);
        EXPECT_EQ(listener->heard, "xx");
    });
}

}
}
