/*
 * Checks images that take their sprites from asset paths: alpha companions, sprites replaced in a
 * reskinned build, polygon hit areas, the flow light and the path helpers. The pictures of the
 * fixture have known colours, so the two letters from `Ends` tell which sprite is drawn and with
 * which alpha.
 */
#include "content_fixture.h"
#include "platform/engine/frame/time.h"
#include "support/uiworld_scripts.h"
#include "ui/toolkit/effects/set_flow_tex_material.h"
#include "ui/toolkit/images/quarrix_image_plus.h"
#include "ui/toolkit/images/ui_atlas_utility.h"

namespace qx::Engine::UI {
namespace {

using AtlasImages = ContentFixture;

TEST_F(AtlasImages, ACompanionGivesTheAlphaAndChoosesTheMaterial) {
    const auto image = Add<QuarrixImage>(area);
    Testing::RunUi("local image, path = ... image:SetAtlasSprite(path)", {image, Art("Kit")});
    // The companion is black and then white, so the left half is clear and shows the black behind
    // it, and the right half shows Kit's red. A path with no picture leaves this as it was.
    EXPECT_EQ(Ends(), "kr");
    EXPECT_EQ(image->material()->name(), "UIETC1");
    image->SetAtlasSprite(Art("Missing"));
    EXPECT_EQ(Ends(), "kr");

    image->SetAtlasOverrideSprite(Art("Plain"));
    EXPECT_EQ(Ends(), "gg");
    EXPECT_EQ(image->material(), image->defaultMaterial());
    image->overrideSprite(nullptr);
    EXPECT_EQ(Ends(), "kr");
    image->sprite(nullptr);
    EXPECT_EQ(Ends(), "ww");

    const auto custom = New<Material>(image->defaultMaterial());
    image->material(custom);
    // A material set by hand outlasts both kinds of sprite. Plain comes last and has no companion,
    // so no alpha texture remains.
    for (const char* name : {"Kit", "Plain"}) {
        image->SetAtlasOverrideSprite(Art(name));
        EXPECT_EQ(image->material(), custom);
    }
    EXPECT_FALSE(image->activeAlphaTexture());
}

TEST_F(AtlasImages, AReskinnedBuildReplacesSpritesOnWaking) {
    // The sprite is set before the image wakes, as the replacement happens on waking. It shows up
    // as the override, while `sprite` keeps the original.
    const auto shownFor = [&](const char* name) {
        const auto image = Attach<QuarrixImage>(Add(area), [&](QuarrixImage& made) { made.sprite(NamedSprite(name)); });
        EXPECT_EQ(image->sprite()->name(), name);
        return image->overrideSprite()->name();
    };
    // Names pair with paths by index. The second "a" wins and gives Plain; the empty name is not
    // replaced; "c" has an empty path and "b" has none, so both keep their own sprite.
    QuarrixImage::SetVestBag(true, {"a", "", "c", "a", "b"}, {Art("Kit"), Art("Kit"), "", Art("Plain")});
    EXPECT_EQ(shownFor("a") + "," + shownFor("") + "," + shownFor("b") + "," + shownFor("c"), "Plain,,b,c");
    QuarrixImage::SetVestBag(true, {"a"}, nullptr);
    EXPECT_TRUE(QuarrixImage::IsVestBag());
    EXPECT_EQ(shownFor("a"), "a");
    QuarrixImage::SetVestBag(false, {"a"}, {Art("Kit")});
    EXPECT_EQ(shownFor("a"), "a");
}

TEST_F(AtlasImages, APlusImageIsHitInItsPolygonAndKnowsItsPlaceInTheSprite) {
    const auto collider = Add<PolygonCollider2D>(area);
    // Around the centre (50, 50) the points become (0, 0), (50, 50), (100, 0) and (50, 100); the
    // offset does not count. So (50, 30) falls in the notch, while at x = 25 the polygon spans 25
    // to 50, which holds (25, 35).
    collider->points = {{-50, -50}, {0, 0}, {50, -50}, {0, 50}};
    collider->offset = {30, 30};
    const auto image = collider->sceneObject()->AddComponent<QuarrixImagePlus>();
    image->SetAtlasSprite(Art("Sheet"));
    const auto stream = Drawn(image);
    EXPECT_THAT(stream[0].uv0, IsAt(0.5f, 0));
    EXPECT_THAT(stream[0].uv1, IsAt(0, 0));
    EXPECT_THAT(stream[2].uv1, IsAt(1, 1));
    for (const auto& [point, isHit] :
         {std::pair{Vector2(50, 70), true}, {{50, 30}, false}, {{10, 90}, false}, {{25, 35}, true}})
        EXPECT_EQ(GraphicRaycaster::RaycastAll(point).size(), isHit) << point.ToString();
}

TEST_F(AtlasImages, AFlowLightSweepsTheSpritesPartOfItsAtlas) {
    // The sweep keeps to the game time since the process started.
    Testing::InOwnProcess([&] {
        const auto image = Box(area, Color::black());
        image->sprite(NamedSprite("part", New<Texture2D>(64, 32, TextureFormat::RGB24), Rect(16, 0, 8, 4)));
        Attach<SetFlowTexMaterial>(image, [](SetFlowTexMaterial& light) {
            light.length = 0.8f;
            light.skewRadio = -1;
            light.heightRateScale = 2;
            light.power = 1;
        });
        RunFrames();
        // The sprite is 8 by 4 at (16, 0) in a texture of 64 by 32: width 8/64 = 0.125, height
        // 4/32 times the scale 2 = 0.25, offset 16/64 = 0.25. A length of 0.8 and a skew of -1
        // arrive as 0.5 and 0.
        const std::pair<const char*, float> parameters[] = {{"_WidthRate", 0.125f}, {"_HeightRate", 0.25f},
                                                            {"_XOffset", 0.25f},    {"_Lengthlitandlar", 0.5f},
                                                            {"_SkewRadio", 0},      {"_YOffset", 0}};
        for (const auto& [name, value] : parameters)
            EXPECT_EQ(image->material()->GetFloat(name), value) << name;
        RunFrames(RoundToEven((1 - Time::time()) * 30) - 1);
        EXPECT_EQ(ColorsAt({{25, 50}, {50, 50}, {75, 50}}), "kyk");

        Add<SetFlowTexMaterial>(area);
        RunFrames();
    });
}

TEST(AtlasPaths, GoInAndOutOfTheTextureFolder) {
    // Both forms give the same two results, so a path already in the folder does not get it twice.
    for (const std::string path : {"Assets/a/b.png", "Assets/UITextures/a/b.png"}) {
        EXPECT_EQ(UIAtlasUtility::GetAssetPathWithUITextures(path), "Assets/UITextures/a/b.png");
        EXPECT_EQ(UIAtlasUtility::GetAssetPathWithoutUITextures(path), "Assets/a/b.png");
    }
    EXPECT_THROW(UIAtlasUtility::GetAssetPathWithUITextures("a"), ArgumentException);
}

}
}
