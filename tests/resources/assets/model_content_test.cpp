#include "platform/engine/animator/animator.h"
#include "platform/engine/scene/transform.h"
#include "resources/res_manager.h"
#include "support/frames.h"
#include "support/resources_content.h"

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

const std::string root = "Assets/QuarrixRes/";

/// The sample's athlete beside a damaged copy, a clip that drives a bone it lacks, and controllers of those.
void PackDamage() {
    const std::string athlete = ReadFile(QX_BUILD_DIR "/sample_art/bundled/Game/Models/Players/Athlete/Athlete.glb");
    PackContent({{"bundled/Test/Broken.glb", athlete.substr(0, athlete.size() / 2)},
                 {"bundled/Test/Limp.anim", R"({"type": "Engine.AnimationClip", "name": "Limp", "length": 1,
                     "isLooping": true, "curves": [
                     {"path": "Bip001/No Such Bone", "property": "localRotation", "times": [0], "values": [0, 0, 0, 1]},
                     {"path": "Bip001", "property": "localPosition", "times": [0, 1], "values": [0, 1, 0, 0, 3, 0]}]})"},
                 {"bundled/Test/Limp.controller", R"({"type": "Engine.AnimatorController", "layers": [
                     {"name": "Base Layer", "states": [{"name": "Limp", "motion": "Assets/QuarrixRes/Test/Limp.anim"}]}]})"},
                 {"bundled/Test/Lost.controller", R"({"type": "Engine.AnimatorController", "layers": [
                     {"name": "Base Layer", "states": [{"name": "Limp", "motion": "Assets/QuarrixRes/Test/Limp.anim"},
                                                       {"name": "Gone", "motion": "Assets/QuarrixRes/Test/Gone.anim"}]}]})"}},
                true);
    ResManager::SplitResIndexAsyncAll(nullptr)->MoveNext();
}

TEST(ModelContent, DamagedModelsMissingClipsBonesAndStatesAreLoggedAndTheFramesGoOn) {
    PackDamage();
    const ConsoleCapture console;
    EXPECT_FALSE(ResManager::LoadRes(root + "Test/Broken.glb"));
    // A state whose clip is not there plays nothing; the controller's other states still play.
    EXPECT_TRUE(ResManager::LoadRes(root + "Test/Lost.controller"));
    EXPECT_EQ(console.Count("Broken.glb"), 1);
    EXPECT_EQ(console.Count("Gone.anim"), 1);
    EXPECT_EQ(console.Errors().size(), 2);

    const Ref<SceneObject> athlete =
        Clone(ResManager::LoadRes<SceneObject>(root + "Game/Models/Players/Athlete/Athlete.glb"));
    const Ref<Animator> animator = athlete->AddComponent<Animator>();
    animator->runtimeAnimatorController(ResManager::LoadRes<RuntimeAnimatorController>(root + "Test/Limp.controller"));
    animator->Play("Limp", 0, 0.5f);
    animator->Play("Nowhere");
    RunFrames(3);
    EXPECT_EQ(console.Count("has no bone \"Bip001/No Such Bone\""), 1);
    EXPECT_EQ(console.Count("has no state \"Nowhere\""), 1);
    EXPECT_EQ(console.Errors().size(), 4);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Limp"));
    EXPECT_GT(athlete->transform()->Find("Bip001")->localPosition().y, 2) << "what the clip can drive, it does";
}

}
}
