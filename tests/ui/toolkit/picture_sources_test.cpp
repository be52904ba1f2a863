/*
 * Checks components that load a picture, or a mask for one, and put it on an image, judged by the
 * colours drawn and the material in use. The content may come from bytes, from a path or, for a
 * mask, from a sprite. Tests change one of these and usually call `ApplySource` to have it taken
 * up. Each letter from `Ends` is the colour at one end of the area, with k where nothing is drawn.
 */
#include "content_fixture.h"
#include "platform/engine/canvas/graphics/raw_image.h"
#include "ui/toolkit/images/alpha_mask.h"
#include "ui/toolkit/images/bytes_image_source.h"

namespace qx::Engine::UI {
namespace {

using UIExt::BytesImageSource;

class PictureSources : public ContentFixture {
protected:
    static Ref<BytesImageSource> Showing(const Ref<Component>& host, const std::string& name,
                                         bool onlyWhenEmpty = false) {
        return Attach<BytesImageSource>(host, [&](BytesImageSource& source) {
            source.Path = Art(name);
            source.OnlyLoadWhenEmpty = onlyWhenEmpty;
        });
    }
    // Runs frames first, because the renderer gets its material when the canvas is updated.
    static Ref<Material> DrawnMaterial(const Ref<Graphic>& graphic) {
        RunFrames();
        return graphic->canvasRenderer()->GetMaterial();
    }
};

TEST_F(PictureSources, BytesComeBeforeThePathAndAreFreedAgain) {
    const auto image = Add<RawImage>(area);
    const auto source = Showing(image, "Plain");
    EXPECT_EQ(Ends(), "gg");
    source->Source = New<TextAsset>(Png({Color::red(), Color::blue()}));
    source->ApplySource();
    EXPECT_EQ(Ends(), "rb");

    // The second `ApplySource` replaces the texture that the first one made, so both must be gone
    // once the component is.
    const Ref<Texture> first = image->texture();
    source->ApplySource();
    const Ref<Texture> second = image->texture();
    EngineObject::Destroy(source);
    RunFrames(2);
    EXPECT_FALSE(first || second);
}

TEST_F(PictureSources, APictureIsKeptOnlyWhenThatIsAsked) {
    for (const bool onlyWhenEmpty : {true, false}) {
        const auto image = Box(area);
        image->sprite(NamedSprite("own", Stripes({Color::red()})));
        Showing(image, "Plain", onlyWhenEmpty);
        EXPECT_EQ(Ends(), onlyWhenEmpty ? "rr" : "gg");
    }
    const auto late = Showing(Box(area), "Missing");
    EXPECT_TRUE(late->IsImageEmpty());
    // There is no `ApplySource` here: while the image is empty, a new path is picked up by itself.
    late->Path = Art("Kit");
    EXPECT_EQ(Ends(), "rr");
}

TEST_F(PictureSources, TheImageGetsTheSettingsThatItsTypeUses) {
    const auto image = Box(area);
    image->type(ImageType::Filled);
    image->fillMethod(FillMethod::Horizontal);
    image->fillAmount(0.5f);
    const auto source = Showing(image, "Plain");
    EXPECT_EQ(Ends(), "gk");

    // A sliced image has no use for a fill amount, so 0.1 is not passed on and the image keeps
    // 0.5. `SetNativeSize` leaves it covering the area, but shrinks a simple one to the picture's
    // 1 by 1.
    source->ImageType = ImageType::Sliced;
    source->FillAmount = 0.1f;
    source->ApplySource();
    source->SetNativeSize();
    EXPECT_EQ(Ends(), "gg");
    EXPECT_EQ(image->fillAmount(), 0.5f);
    source->ImageType = ImageType::Simple;
    source->SetNativeSize();
    EXPECT_THAT(image->rectTransform()->sizeDelta(), IsAt(1, 1));
}

TEST_F(PictureSources, APackedSpriteGetsThePackedMaterialOrAnAdaptedCopyOfItsOwn) {
    const auto image = Box(area);
    const auto source = Showing(image, "Sheet");
    EXPECT_EQ(ColorsAt({{30, 50}, {90, 50}}), "kb");
    EXPECT_TRUE(source->IsImagePacked());
    EXPECT_EQ(DrawnMaterial(image)->name(), "PackedSpritesDynamic");

    // The custom material itself must stay unaltered. The component draws with a copy, on which it
    // sets `_DynamicLoad` and `_PackedSprites`, and the copy is destroyed when the component is
    // disabled.
    const auto custom =
        New<Material>(New<Shader>("#pragma name Own\nuniform float _DynamicLoad;\nuniform float _PackedSprites = 1;\n"
                                  "vec4 Shade() { return color; }"));
    image->material(custom);
    source->ApplySource();
    const Ref<Material> copy = DrawnMaterial(image);
    EXPECT_EQ(copy->name(), "DynPacked  (Own)");
    EXPECT_EQ(copy->GetFloat("_DynamicLoad"), 1);
    source->enabled(false);
    EXPECT_EQ(DrawnMaterial(image), custom);
    EXPECT_FALSE(copy);
    source->enabled(true);
    EXPECT_EQ(DrawnMaterial(image)->name(), "DynPacked  (Own)");

    source->Path = Art("Plain");
    source->ApplySource();
    EXPECT_EQ(DrawnMaterial(image)->GetFloat("_PackedSprites"), 0);
    EXPECT_EQ(custom->GetFloat("_PackedSprites"), 1);
}

TEST_F(PictureSources, AMaskCutsThePicture) {
    const auto mask = Attach<AlphaMask>(Box(area, Color::red()), [](AlphaMask& made) { made.Path = Art("Fade"); });
    mask->GetComponent<Image>()->sprite(NamedSprite("whole", Texture2D::whiteTexture()));
    EXPECT_EQ(Ends(), "rk");
    // With scale -1 and offset 1 the left end samples 1 and the right end 0, which mirrors the
    // mask.
    mask->MaskTillingAndOffset = {-1, 1, 1, 0};
    mask->SetMaterialDirty();
    EXPECT_EQ(Ends(), "kr");

    mask->Source = New<TextAsset>(Png({Color::clear()}));
    mask->ApplySource();
    EXPECT_EQ(Ends(), "kk");
    // `Source` is still set, so this also shows that a sprite goes before bytes. The sprite fills
    // the right half of its texture, hence `_MaskUV` from (0.5, 0) to (1, 1).
    mask->Sprite = ResManager::LoadRes<Sprite>(Art("Sheet"));
    mask->ApplySource();
    EXPECT_EQ(ColorsAt({{10, 50}, {70, 50}}), "rk");
    const Ref<Material> drawn = DrawnMaterial(mask->GetComponent<Image>());
    EXPECT_EQ(drawn->GetVector("_MaskUV"), Vector4(0.5f, 0, 1, 1));
    EXPECT_EQ(drawn->GetFloat("_DynamicLoadMask"), 0);
}

TEST_F(PictureSources, AMaskReplacesOnlyADefaultOrPackedMaterial) {
    // A material made from the plain UI shader and set by hand counts as the image's own and
    // stays.
    for (const auto& [shader, isReplaced] : {std::pair{"Custom/UI/Packed Sprites", true}, {"UI/Default", false}}) {
        const auto image = Box(area);
        image->material(New<Material>(Shader::Find(shader)));
        Attach<AlphaMask>(image, [](AlphaMask& made) { made.Path = Art("Fade"); });
        EXPECT_EQ(DrawnMaterial(image)->name(), isReplaced ? "DynPacked  (UIAlphaMaskPacked)" : shader);
    }
}

}
}
