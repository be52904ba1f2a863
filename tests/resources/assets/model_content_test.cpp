/*
 * Feeds damaged or incomplete models, clips and controllers to the manager and checks that each
 * problem gives a limited number of clear log lines while loading and animation carry on. The
 * tests pack their files, take one step of the index split, and only then load by path. A console
 * capture opened before the loads collects the messages, and its counts add up over the whole
 * test, so the order of loads and checks matters.
 */
#include "platform/engine/animator/animator.h"
#include "platform/engine/scene/transform.h"
#include "resources/res_manager.h"
#include "support/frames.h"
#include "support/resources_content.h"

#include <fmt/format.h>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

const std::string root = "Assets/QuarrixRes/";

/// The sample's athlete beside a damaged copy, a clip that drives a bone it lacks, and controllers of those.
void PackDamage() {
    const std::string athlete = ReadFile(QX_BUILD_DIR "/sample_art/bundled/Game/Models/Players/Athlete/Athlete.glb");
    // Limp.anim has one curve for a bone the athlete lacks and one that moves Bip001 from y = 1 to
    // y = 3 within a second. Lost.controller refers to that clip and to Gone.anim, which is not
    // packed.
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
    // Half a model gives null, while a controller with one missing clip still loads. Each leaves
    // one error, which makes the two counted below.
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
    // Starting at 0.5 of a clip one second long puts Bip001 at y = 2. The three frames move it
    // further up, hence the check for more than 2 at the end; it holds while those frames last
    // less than the half second left before the loop starts over.
    animator->Play("Limp", 0, 0.5f);
    // An unknown state is logged and leaves the current one playing, so Limp is still the state
    // found below.
    animator->Play("Nowhere");
    RunFrames(3);
    EXPECT_EQ(console.Count("has no bone \"Bip001/No Such Bone\""), 1);
    EXPECT_EQ(console.Count("has no state \"Nowhere\""), 1);
    // The same capture is still counting: two errors from the loads, one for the missing bone and
    // one for the missing state. Three frames were run, yet the bone is reported once.
    EXPECT_EQ(console.Errors().size(), 4);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Limp"));
    EXPECT_GT(athlete->transform()->Find("Bip001")->localPosition().y, 2) << "what the clip can drive, it does";
}

// A controller whose clips are missing, as when their bundle is, is one line that names it, the count and the first
// three.
TEST(ModelContent, AControllerWhoseClipsAreMissingIsOneLine) {
    // Only Limp.anim is packed. The controller names five clips, so four are missing: Run, Walk,
    // and the two children of the state Turn. The message lists three of them and sums up the
    // last, Back, as "1 more".
    PackContent({{"bundled/Test/Limp.anim", R"({"type": "Engine.AnimationClip", "name": "Limp", "length": 1})"},
                 {"bundled/Test/Bare.controller", R"({"type": "Engine.AnimatorController", "layers": [
                     {"name": "Base Layer", "states": [{"name": "Limp", "motion": "Assets/QuarrixRes/Test/Limp.anim"},
                       {"name": "Run", "motion": "Assets/QuarrixRes/Test/Clips/Run.anim"},
                       {"name": "Walk", "motion": "Assets/QuarrixRes/Test/Clips/Walk.anim"},
                       {"name": "Turn", "children": [{"motion": "Assets/QuarrixRes/Test/Clips/Turn.anim"},
                                                     {"motion": "Assets/QuarrixRes/Test/Clips/Back.anim"}]}]}]})"}},
                true);
    ResManager::SplitResIndexAsyncAll(nullptr)->MoveNext();
    const ConsoleCapture console;
    EXPECT_TRUE(ResManager::LoadRes(root + "Test/Bare.controller"));
    // Messages is compared as a whole, so any further line, of whatever severity, fails the test.
    EXPECT_THAT(console.Messages(),
                testing::ElementsAre("The controller \"Assets/QuarrixRes/Test/Bare.controller\" plays 4 clips that are "
                                     "not there: \"Assets/QuarrixRes/Test/Clips/Run.anim\" in its state \"Run\", "
                                     "\"Assets/QuarrixRes/Test/Clips/Walk.anim\" in its state \"Walk\", "
                                     "\"Assets/QuarrixRes/Test/Clips/Turn.anim\" in its state \"Turn\" and 1 more; "
                                     "those states play nothing."));
}

// A model that a bundle holds and the reader refuses is one line that names the model and what is wrong with it, and
// loading it again counts that line instead of saying it anew.
TEST(ModelContent, AModelRefusedInABundleIsOneLineNamingItAndTheCause) {
    const std::string athlete = ReadFile(QX_BUILD_DIR "/sample_art/bundled/Game/Models/Players/Athlete/Athlete.glb");
    // A square of 36 bytes of zeros, whose material shows the picture given.
    const auto square = [](const std::string& picture, const std::string& more = {}) {
        // The 48 letters A in base64 carry 6 bits each and decode to 36 zero bytes, which is what
        // three VEC3 positions of 4-byte floats take. Changing the count means changing both byte
        // lengths and the text together. The second argument is put in after the last array, so it
        // must begin with a comma.
        return R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
          "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "material": 0}]}],
          "materials": [{"pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}}],
          "textures": [{"source": 0}], "images": [)" +
               picture + R"(],
          "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}],
          "bufferViews": [{"buffer": 0, "byteLength": 36}],
          "buffers": [{"byteLength": 36, "uri": "data:application/octet-stream;base64,)" +
               std::string(48, 'A') + R"("}])" + more + "}";
    };
    // Each cause is the part of the message that follows the path. The one for Cut.glb stops
    // before the sizes, which depend on the built model.
    const std::pair<std::string, std::string> cases[] = {
        {"Cut.glb", "it is cut short: its header gives"},
        {"Old.gltf", "it is a glTF model of version 1.0, and the reader takes only version 2.0"},
        {"Outside.gltf", "the file \"Textures/kit.png\" of picture 0 was not found"},
        {"Packed.gltf", "it needs the extension EXT_meshopt_compression, which the reader does not support"},
    };
    // Outside.gltf names a picture that is not packed with it. Packed.gltf carries its picture
    // inside, so the extension it requires is what has to be reported.
    PackContent({{"bundled/Test/Cut.glb", athlete.substr(0, athlete.size() / 2)},
                 {"bundled/Test/Old.gltf", R"({"asset": {"version": "1.0"}, "meshes": {"box": {"primitives": []}}})"},
                 {"bundled/Test/Outside.gltf", square(R"({"uri": "Textures/kit.png"})")},
                 {"bundled/Test/Packed.gltf", square(R"({"uri": "data:image/png;base64,AAAA"})",
                                                     R"(, "extensionsRequired": ["EXT_meshopt_compression"])")}},
                true);
    ResManager::SplitResIndexAsyncAll(nullptr)->MoveNext();
    Console::ReportRepeats(); // each cause is said afresh after this
    const ConsoleCapture console;
    for (const auto& [name, cause] : cases) {
        const std::string path = fmt::format("{}Test/{}", root, name);
        EXPECT_FALSE(ResManager::LoadRes(path)) << name;
        // The second load must fail like the first but add no line of its own; the check for
        // exactly one line that names the file comes after both.
        EXPECT_FALSE(ResManager::LoadRes(path)) << name;
        std::vector<std::string> lines;
        for (const std::string& message : console.Messages())
            if (message.find(name) != std::string::npos)
                lines.push_back(message);
        ASSERT_EQ(lines.size(), 1u) << name;
        EXPECT_THAT(lines[0], testing::HasSubstr(fmt::format("{}: {}", path, cause)));
    }
    EXPECT_EQ(console.Errors().size(), std::size(cases)) << "nothing else is said of them";
    // This writes out the repeats held back so far. Each of the four files was refused twice, so
    // there are four lines that say "1 more times: ".
    Console::ReportRepeats();
    EXPECT_EQ(console.Count("1 more times: "), static_cast<int>(std::size(cases))) << "the second loads, counted";
}

}
}
