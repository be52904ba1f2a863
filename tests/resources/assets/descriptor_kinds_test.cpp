/*
 * Loads assets whose index entries describe how to build them: packed sheets, byte pictures,
 * sprite parts and redirects. The fixture lays out the files first and then parses the
 * descriptions that refer to them. Each test runs twice, once with direct loads and once with
 * requests driven by frames, and must give the same results both ways.
 */
#include "platform/engine/render/sprite.h"
#include "resources/assets/asset_records.h"
#include "support/frames.h"
#include "support/resources_content.h"

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

/// The parameter says whether the loads are asynchronous.
struct DescriptorKinds : testing::TestWithParam<bool> {
    DescriptorKinds() {
        UseContent({{"bundled/Art/Sheet.png", PlainPng(16, 8, 0xff0000)},
                    {"bundled/Art/Sheet.png.meta", R"({"sprites": [{"name": "kit*boot", "rect": [0, 0, 2, 2]},
                        {"name": "ball_1", "rect": [0, 0, 3, 3]}]})"},
                    {"bundled/Art/Photo.bytes", PlainPng(8, 8, 0)},
                    {"bundled/Art/Part.asset", R"({"type": "BytesImagePartInfo",
                        "MainSprite": {"SpriteName": "flag", "PackPath": "photo", "Region": [1, 1, 4, 4]}})"}});
        // The fields are name, source, bundle, data and kind. For photo the data 5,6 sets the
        // sprite's size, so its width is 5 although the picture is 8 wide. The flag entry leads to
        // a part whose PackPath is photo, so it depends on that entry.
        ResManager::ParseAssetsDesc("boot|boot|Assets/QuarrixRes/Art/Sheet.png|0|kit*home,PackedTex\n"
                                    "ball|ball|Assets/QuarrixRes/Art/Sheet.png|0|NewPackedTex\n"
                                    "cone|cone|Assets/QuarrixRes/Art/Sheet.png|0|NewPackedTex\n"
                                    "photo|?|Assets/QuarrixRes/Art/Photo.bytes|5,6|DynTex\n"
                                    "flag|assets/quarrixres/art/part.asset|res_art|0|DynSprite\n"
                                    "moved|Assets/QuarrixRes/Art/Sheet.png|Res/Art|0|Redirect\n");
    }

    static Ref<EngineObject> Load(const std::string& path, const Type* type = nullptr) {
        if (!GetParam())
            return ResManager::LoadRes(path, type);
        const auto request = ResManager::LoadResAsync(path, type);
        // EXPECT is used because ASSERT returns without a value, which does not compile in a
        // function that returns one.
        EXPECT_TRUE(RunUntil([&] { return request->isDone(); }));
        return request->asset();
    }
};
INSTANTIATE_TEST_SUITE_P(Loads, DescriptorKinds, testing::Bool());

TEST_P(DescriptorKinds, EachGivesItsSpriteAndKeepsIt) {
    const std::tuple<const char*, const char*, float> cases[] = {
        {"boot", "kit*boot", 2}, {"ball", "ball_1", 3},    {"photo", "Photo", 5},
        {"flag", "flag", 4},     {"moved", "kit*boot", 2},
    };
    for (const auto& [path, name, width] : cases) {
        const Ref<Sprite> sprite = TryCast<Sprite>(Load(path));
        ASSERT_TRUE(sprite) << path;
        EXPECT_EQ(sprite->name(), name);
        EXPECT_EQ(sprite->rect().width, width) << path;
        // This load is direct in both runs, so an asynchronous load must leave its sprite where a
        // direct one finds it.
        EXPECT_EQ(ResManager::LoadRes(path), sprite) << path;
    }
    // The sheet has no sprite that fits cone, so the load gives null instead of some other sprite.
    EXPECT_FALSE(Load("cone"));
}

TEST_P(DescriptorKinds, BytesAreDecodedOnceAndAgainAfterTheTextureIsGone) {
    const Ref<Texture2D> texture = Cast<Texture2D>(Load("photo", TypeOf<Texture2D>()));
    EXPECT_EQ(texture->width(), 8);
    EXPECT_EQ(Cast<Sprite>(Load("photo"))->texture(), texture);
    // The manager must notice that its texture is destroyed and decode the bytes again, instead of
    // returning the dead one.
    EngineObject::DestroyImmediate(texture);
    EXPECT_EQ(Cast<Texture2D>(Load("photo", TypeOf<Texture2D>()))->width(), 8);
}

}
}
