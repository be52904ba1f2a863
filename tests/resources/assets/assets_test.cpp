/*
 * Drives the resource manager from prepared content to loaded objects: bundle naming, typed and
 * asynchronous loads, distribute flags, index files, downloaded bundles, unloading and scenes. The
 * manager is reached through static calls, so its state can outlive a test; a test that loads
 * something therefore calls UseContent before its first load. Results are read from the returned
 * references, from the captured console and from files in the scratch folder. Scene tests also
 * have to run frames before they look for what a load or a destroy has done.
 */
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/layer_mask.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/runtime/reflection/registry.h"
#include "resources/assets/asset_records.h"
#include "resources/components/dynamic_load_prefab.h"
#include "support/frames.h"
#include "support/resources_content.h"

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;

const std::string root = "Assets/QuarrixRes/";

// Gives "none" both when nothing was loaded and when the asset is of another kind, so a test can
// compare one string without checking for null.
std::string TextOf(const std::string& path) {
    const Ref<TextAsset> asset = TryCast<TextAsset>(ResManager::LoadRes(path));
    return asset ? asset->text() : "none";
}

// The three files form a chain: the scene Hall loads the Card prefab through its component, and
// Card shows Red.png. The tests that look for "Hall/Card" or for the sprite depend on these names
// and paths.
ContentFiles Screens() {
    return {
        {"bundled/Art/Red.png", PlainPng(4, 2, 0xff0000)},
        {"bundled/UI/Card.prefab", R"({"name": "Card", "layer": "UI", "components": [{"type": "Engine.Canvas"},
            {"type": "Engine.UI.Image", "sprite": "Assets/QuarrixRes/Art/Red.png"}]})"},
        {"bundled/Scenes/Hall.vantel", R"({"objects": [{"name": "Hall", "components": [
            {"type": "DynamicLoadPrefab", "Path": "Assets/QuarrixRes/UI/Card.prefab"}]}]})"},
    };
}

TEST(Assets, BundleNamesFollowThePath) {
    // An ordinary asset is named after its folder, while a .vantel scene gets a name of its own:
    // the prefix "s/" and its file name without the extension. Backslashes and an upper-case
    // extension must make no difference.
    const std::pair<const char*, const char*> cases[] = {
        {"Assets/QuarrixRes/Game/UI/a.png", "res/Game/UI"},
        {"Assets\\QuarrixRes\\Game\\Menu.vantel", "s/res/Game/Menu"},
        {"Assets/Other/Menu.VANTEL", "s/a/Other/Menu"},
        {"Menu.vantel", "s/n/Menu"},
        {"Elsewhere/a.png", "Common"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(ResManager::EncodeBundleName(path), name);
}

TEST(Assets, ATemplateBringsItsDependenciesAndAPictureIsBothKinds) {
    UseContent(Screens());
    const Ref<SceneObject> card = ResManager::LoadRes<SceneObject>(root + "UI/Card.prefab");
    const Ref<Sprite> sprite = card->GetComponent<UI::Image>()->sprite();
    // Asked for without a type, a picture gives its sprite; asked for as Texture2D, it gives the
    // texture which that same sprite uses.
    EXPECT_EQ(ResManager::LoadRes(root + "Art/Red.png"), sprite);
    EXPECT_EQ(ResManager::LoadRes<Texture2D>(root + "Art/Red.png"), sprite->texture());
    EXPECT_EQ(sprite->texture()->width(), 4);
    EXPECT_FALSE(ResManager::LoadRes(root + "Art/Blue.png"));
    EXPECT_FALSE(ResManager::LoadRes<TextAsset>(root + "Art/Red.png"));
}

TEST(Assets, TheLastFlagWinsAndFlagsAreRemembered) {
    // Of the flags in "en<hd" the later one has precedence. Text/a.txt has no hd variant, so the
    // en one is taken over the plain file, and the fr variant is ignored until fr is added.
    UseContent({{"builtin/DistributeFlags.txt", "en<hd"},
                {"builtin/Note.txt", "built in"},
                {"builtin/distribute/en/Note.txt", "built in, en"},
                {"bundled/Text/a.txt", "plain"},
                {"bundled/distribute/en/Text/a.txt", "en"},
                {"bundled/distribute/hd/Text/b.txt", "hd"},
                {"bundled/distribute/fr/Text/a.txt", "fr"}});
    EXPECT_EQ(TextOf(root + "Text/a.txt"), "en");
    EXPECT_EQ(TextOf("?Resources:Note"), "built in, en");

    EXPECT_THAT(ResManager::AddDistributeFlag("fr").Items(), ElementsAre("en", "hd", "fr"));
    EXPECT_THAT(ResManager::RemoveDistributeFlag("en").Items(), ElementsAre("hd", "fr"));
    // The built-in file still says "en<hd", so getting "hd", "fr" back shows that the changed list
    // was stored and outranks that file.
    EXPECT_THAT(ResManager::ReloadDistributeFlags().Items(), ElementsAre("hd", "fr"));
    // The text loaded earlier has to be dropped and the index split again before the new flags are
    // seen. One MoveNext is all that the test runs of the split, and the next load already gives
    // the fr text.
    ResManager::UnloadAllRes();
    ResManager::SplitResIndexAsyncAll(nullptr)->MoveNext();
    EXPECT_EQ(TextOf(root + "Text/a.txt"), "fr");
    // The list goes from "hd", "fr" to "en" alone: fr, which stood after the replaced flag, goes
    // as well.
    EXPECT_THAT(ResManager::ChangeDistributeFlag("hd", "en").Items(), ElementsAre("en"));
}

TEST(Assets, AnIndexNamesAssetsAndCannotWriteOutsideItsFolder) {
    // An index line gives the asset's name, its path, its bundle, a number and its kind, split by
    // bars. The second name tries to climb two folders up, and the third points to a bundle that
    // does not exist.
    UseContent({{"bundled/Text/a.txt", "plain"},
                {"assets/res/index.txt", "alias|assets/quarrixres/text/a.txt|res_text|0|TextAsset\n"
                                         "../../escaped|x|res_text|0|TextAsset\nlost|x|res_none|0|TextAsset\n"}});
    const ConsoleCapture console;
    EXPECT_EQ(ResManager::LoadRes<TextAsset>("alias")->text(), "plain");
    EXPECT_EQ(TextOf("lost"), "none");
    EXPECT_EQ(console.Count("Unable to load assetbundle: 5 res_none"), 1);

    ResManager::SplitResIndex("res/index.txt");
    // From data/res, the name "../../escaped" would lead to the scratch folder itself, so this is
    // where a description file would appear if the name were followed.
    EXPECT_FALSE(exists(ScratchFolder() / "escaped.desc.txt"));
    EXPECT_EQ(ReadFile(ScratchFolder() / "data/res/index.txt"), "");
    ResManager::UnloadAllRes();
    ResManager::SplitResIndexAsyncAll(nullptr)->MoveNext();
    EXPECT_EQ(TextOf("alias"), "plain");
}

TEST(Assets, ADownloadedBundleWinsAndDamageLoadsNothing) {
    // The packed bundle is read into memory before UseContent sets up the shipped files, because
    // both contents have a res_text bundle and the test needs the bytes of the first.
    PackContent({{"bundled/Text/a.txt", "downloaded"}});
    const std::string bundle = ReadFile(ScratchFolder() / "package/assets/res/res_text.ab");
    UseContent({{"bundled/Text/a.txt", "shipped"},
                {"bundled/Cut/a.txt", "whole"},
                {"bundled/Bad/a.prefab", R"({"nam": 1})"},
                {"bundled/Bad/a.wav", "no sound"}});
    WriteFile(ScratchFolder() / "data/res/res_text.ab", bundle);
    // Half a bundle stands in the data folder under the name of the shipped Cut bundle. The load
    // must give nothing, without falling back to the shipped "whole".
    WriteFile(ScratchFolder() / "data/res/res_cut.ab", bundle.substr(0, bundle.size() / 2));
    const ConsoleCapture console;
    EXPECT_EQ(TextOf(root + "Text/a.txt"), "downloaded");
    EXPECT_EQ(TextOf(root + "Cut/a.txt"), "none");
    EXPECT_FALSE(ResManager::LoadRes(root + "Bad/a.prefab"));
    EXPECT_FALSE(ResManager::LoadRes(root + "Bad/a.wav"));
    // Three of the loads above give nothing, but two errors are expected, so an empty result does
    // not always come with an error.
    EXPECT_THAT(console.Errors(), testing::SizeIs(2));
}

TEST(Assets, AsynchronousLoadsOfOnePathShareTheirRequest) {
    UseContent(Screens());
    const auto request = ResManager::LoadResAsync(root + "Art/Red.png");
    // The request is still open because no frame has run since it was made; a second call
    // meanwhile must return the same object. Once the asset is loaded, a new call is finished at
    // once.
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(ResManager::LoadResAsync(root + "Art/Red.png"), request);
    RunFrames(2);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->asset(), ResManager::LoadRes(root + "Art/Red.png"));
    EXPECT_TRUE(ResManager::LoadResAsync(root + "Art/Red.png")->isDone());
}

TEST(Assets, ALoadRequestCannotBeMadeToWaitForItself) {
    using Request = ResManager::LoadResAsyncRequest;
    const auto first = New<Request>(Ref<EngineObject>());
    const auto second = New<Request>(Ref<EngineObject>());
    // With second waiting for first, making first wait for second would close a loop, as would
    // making it wait for itself. Both are refused and leave first as it was, still done. Once
    // second lets go, the same assignment is accepted.
    second->asyncOp(first);
    EXPECT_THROW(first->asyncOp(first), ArgumentException);
    EXPECT_THROW(first->asyncOp(second), ArgumentException);
    EXPECT_TRUE(first->isDone());
    second->asyncOp(nullptr);
    first->asyncOp(second);
    EXPECT_TRUE(first->isDone());
    first->asyncOp(nullptr);
    // The registry must not show this field even when asked for any access.
    EXPECT_FALSE(TypeOf<Request>()->FindField("operation", Type::Access::Any));
}

TEST(Assets, UnloadingSparesWhatIsPermanent) {
    UseContent({{"bundled/A/a.txt", "a"}, {"bundled/B/b.txt", "b"}});
    // The mark is set by path, before the asset is loaded. A plain unload then spares it, and only
    // the unload with true takes it.
    ResManager::MarkPermanent(root + "A/a.txt");
    const auto kept = ResManager::LoadRes(root + "A/a.txt");
    const auto dropped = ResManager::LoadRes(root + "B/b.txt");
    ResManager::UnloadAllRes();
    // A reference tests false once its object is destroyed, even though the variable still holds
    // it; that is how the test tells kept from dropped.
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(TextOf(root + "B/b.txt"), "b");
    ResManager::UnloadAllRes(true);
    EXPECT_FALSE(kept);
}

TEST(Scenes, LoadByPathAndLeaveNothingBehind) {
    UseContent(Screens());
    const Ref<Camera> camera = ResManager::GetUIMainCamera();
    std::vector<int64_t> counts;
    for (int round = 0; round < 10; ++round) {
        ResManager::LoadScene(root + "Scenes/Hall.vantel");
        RunFrames(5);
        ASSERT_TRUE(SceneObject::Find("Hall/Card"));
        ResManager::DestroyAll();
        RunFrames(3);
        ASSERT_FALSE(SceneObject::Find("Hall"));
        counts.push_back(Object::LiveCount());
    }
    // What a test before this one left to other threads may still go meanwhile (a download's last callbacks, say):
    // the count may fall, and what each round left behind would raise it.
    EXPECT_LE(counts[9], counts[1]);
    // The camera was made before the rounds and outlives each DestroyAll; DestroyAllHard takes it
    // too, after a frame has run.
    EXPECT_TRUE(camera);
    ResManager::DestroyAllHard();
    RunFrames();
    EXPECT_FALSE(camera);
}

/// A static value of the manager, read through the registry as scripts read it.
Value Kept(std::string_view name) {
    const Field* field = TypeOf<Quarrix::VantelFramework::ResManager>()->FindField(name);
    if (!field)
        throw InvalidOperationException(std::string(name) + " is not a value of the manager");
    // The field is static, so there is no instance to read it from and an empty value is passed in
    // its place.
    Value none;
    return field->Get(none);
}

TEST(Scenes, TheManagersListsAndLayersReadAsLiveValues) {
    UseContent(Screens());
    // The list is fetched once, before the scene is loaded. Its count has to grow by itself
    // afterwards, which a copied list would not do.
    const auto scenes = Kept("RunningScene").As<List<Ref<ResManager::AssetInfo>>>();
    const int before = scenes.Count();
    ResManager::LoadScene(root + "Scenes/Hall.vantel", true);
    RunFrames(3);
    ASSERT_EQ(scenes.Count(), before + 1);
    EXPECT_TRUE(scenes[0]);

    const Ref<SceneObject> kept = New<SceneObject>("kept");
    ResManager::DontDestroyOnLoad(kept);
    // The object is entered in both lists, and DestroyAll must take it out of this one.
    ResManager::CanDestroyAll(kept);
    EXPECT_TRUE(Kept("DontDestroyOnLoadObjs").As<List<Ref<EngineObject>>>().Contains(kept));
    EXPECT_TRUE(Kept("CanDestroyAllObjs").As<List<Ref<EngineObject>>>().Contains(kept));
    ResManager::DestroyAll();
    RunFrames(3);
    EXPECT_FALSE(Kept("CanDestroyAllObjs").As<List<Ref<EngineObject>>>().Contains(kept));

    EXPECT_EQ(Kept("Scene_Obj_Layer").As<int>(), LayerMask::NameToLayer("UI"));
    EXPECT_EQ(Kept("Dialog_Obj_Layer").As<int>(), LayerMask::NameToLayer("Dialog"));
    EXPECT_EQ(Kept("Scene_Cache_Obj_Layer").As<int>(), ResManager::SceneCacheObjLayer());
    EXPECT_EQ(Kept("Dialog_Cache_Obj_Layer").As<int>(), ResManager::DialogCacheObjLayer());
    EXPECT_NE(ResManager::SceneCacheObjLayer(), LayerMask::NameToLayer("UI"));
}

TEST(Scenes, AParkedScreenIsSwitchedOffAndComesBack) {
    UseContent(Screens());
    const Ref<SceneObject> card = Clone(ResManager::LoadRes<SceneObject>(root + "UI/Card.prefab"));
    // The second argument parks the screen or brings it back. The third decides whether parking
    // also deactivates the object: with false it stays active but its canvas is disabled and it
    // moves to the cache layer.
    ResManager::SetCacheActive(card, true, false);
    EXPECT_TRUE(card->activeSelf());
    EXPECT_FALSE(card->GetComponent<Canvas>()->enabled());
    EXPECT_EQ(card->layer(), ResManager::SceneCacheObjLayer());
    ResManager::SetCacheActive(card, false, false);
    EXPECT_TRUE(card->GetComponent<Canvas>()->enabled());
    EXPECT_EQ(card->layer(), LayerMask::NameToLayer("UI"));
    ResManager::SetCacheActive(card, true, true);
    EXPECT_FALSE(card->activeSelf());
}

}
}
