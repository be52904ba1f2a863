/*
 * Draws with the cloth shaders of the sample's own files and compares the pixels read back with
 * colours worked out by hand. The mask and paint shaders are blitted over a one-row target with a
 * pixel for each texel, while the kit shader is drawn on a square before a camera, whose tests
 * change the material and run frames again before they look. One test draws nothing and only
 * searches material files for a shader's path. The active target and the ambient light outlive a
 * test, so the code that changes them sets them back.
 */
#include "platform/engine/render/graphics.h"
#include "scene_fixture.h"

namespace qx::Engine::Testing {
namespace {

const std::filesystem::path Role = QX_SOURCE_DIR "/sample/bundled/Common/Shaders/Models/Role";

// An unsupported shader fails the test here but still yields a material, since a function that
// returns a value cannot use ASSERT_TRUE.
Ref<Material> ClothMaterial(std::string_view file) {
    const auto shader = New<Shader>(ReadFile(Role / file));
    EXPECT_TRUE(shader->isSupported());
    return New<Material>(shader);
}

// Colours run row by row from the bottom one, width to a row. Point filtering keeps neighbouring
// texels from blending, so that a drawn pixel can be compared with a single entry.
Ref<Texture2D> Picture(int width, int height, const std::vector<Color>& colors) {
    const auto picture = New<Texture2D>(width, height);
    picture->SetPixels(Array<Color>(colors));
    picture->filterMode = FilterMode::Point;
    picture->Apply();
    return picture;
}

/// Draws the material over a render texture of one row, and reads that row back.
std::vector<Color> DrawRow(const Ref<Texture>& source, const Ref<Material>& material, int width) {
    const CleanSlate slate;
    const auto target = New<RenderTexture>(width, 1);
    Graphics::Blit(source, target, material);
    // ReadPixel is given a place but no texture, so the target must be active while the row is
    // read, and is released after the last read.
    RenderTexture::active(target);
    std::vector<Color> row;
    row.reserve(width);
    for (int x = 0; x < width; ++x)
        row.push_back(ReadPixel(x, 0));
    RenderTexture::active(nullptr);
    return row;
}

// Compares as many pixels as are wanted, so `found` must hold at least that many. The tolerance of
// 0.02 is about five steps of an eight-bit channel, and the first pixel beyond it is the one
// reported.
testing::AssertionResult AreNear(const std::vector<Color>& found, const std::vector<Color>& wanted) {
    for (size_t i = 0; i < wanted.size(); ++i) {
        const Color error = found[i] - wanted[i];
        if (std::max({std::abs(error.r), std::abs(error.g), std::abs(error.b), std::abs(error.a)}) > 0.02f)
            return testing::AssertionFailure() << "pixel " << i << " is " << found[i].ToString();
    }
    return testing::AssertionSuccess();
}

// The fourth texel is half red and half green, so it takes half of each tint: 0.5 * (1, 1, 0) +
// 0.5 * (0, 0.5, 0.5) = (0.5, 0.75, 0.25).
TEST(ClothShaders, TheMaskTintsEachChannelWithItsColour) {
    const Ref<Material> mask = ClothMaterial("MaskClothBase.shader");
    mask->SetTexture("_Mask", Picture(4, 1, {Color::red(), Color::green(), Color::blue(), {0.5f, 0.5f, 0, 1}}));
    mask->SetColor("_MaskRedChannel", {1, 1, 0, 1});
    mask->SetColor("_MaskGreenChannel", {0, 0.5f, 0.5f, 1});
    mask->SetColor("_MaskBlueChannel", {0.2f, 0.2f, 0.2f, 1});
    EXPECT_TRUE(AreNear(DrawRow(Texture2D::whiteTexture(), mask, 4),
                        {{1, 1, 0, 1}, {0, 0.5f, 0.5f, 1}, {0.2f, 0.2f, 0.2f, 1}, {0.5f, 0.75f, 0.25f, 1}}));
}

// The first texel has an alpha of 0.5 and must come out with its colour unchanged and an alpha of
// 1.
TEST(ClothShaders, APaintedClothIsItsTextureMadeOpaque) {
    const Ref<Material> paint = ClothMaterial("PaintClothBase.shader");
    const Ref<Texture2D> painted = Picture(2, 1, {{0.2f, 0.4f, 0.6f, 0.5f}, Color::red()});
    paint->mainTexture(painted);
    EXPECT_TRUE(AreNear(DrawRow(painted, paint, 2), {{0.2f, 0.4f, 0.6f, 1}, Color::red()}));
}

TEST(ClothShaders, TheKitMaterialsNameTheKitShader) {
    for (const char* file :
         {"Cloth_NormalTime", "Cloth_NormalTime_LongSleeve", "Cloth_DeadBallTime", "Cloth_DeadBallTime_LongSleeve"}) {
        const std::string text =
            ReadFile(std::filesystem::path(QX_SOURCE_DIR "/sample/bundled/Game/ClothMaker/Materials") /
                     (std::string(file) + ".mat"));
        EXPECT_NE(text.find("\"Assets/QuarrixRes/Common/Shaders/Models/Role/KitCloth.shader\""), std::string::npos)
            << file;
    }
}

/// A kit's texture seen whole by a camera, ten pixels to a hundredth of it, lit by white ambient light alone.
class Kit : public testing::Test {
protected:
    Kit() {
        Screen::SetResolution(100, 100, false);
        camera->transform()->position({0, 0, -10});
        camera->orthographic = true;
        camera->clearFlags = CameraClearFlags::SolidColor;
        RenderSettings::ambientLight = Color::white();
        const auto quad = New<Mesh>();
        quad->vertices({{-5, -5}, {-5, 5}, {5, 5}, {5, -5}});
        quad->uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        quad->triangles({0, 1, 2, 0, 2, 3});
        AddMesh(quad, {})->sharedMaterial(kit);
        kit->mainTexture(Picture(1, 1, {Color::blue()}));
        // The atlas has ink in its two lower cells only.
        kit->SetTexture("_NameNumTex", Picture(2, 2, {Color::white(), Color::white(), {}, {}}));
        kit->SetColor("_backNumColor", Color(1, 1, 0, 1));
        kit->SetColor("_trouNumColor", Color::red());
        // Cells and places are x, y, width and height as fractions. These two cells are the lower
        // left and lower right quarters of the atlas, the ones with ink.
        kit->SetVector("_uvwh1", {0, 0, 0.5f, 0.5f});
        kit->SetVector("_uvwh2", {0.5f, 0, 0.5f, 0.5f});
        // With the square filling the 100 by 100 screen, the back's print covers x 25 to 75 and y
        // 50 to 75, and the shorts' covers x 25 to 75 and y 10 to 30.
        kit->SetVector("_backNumPos", {0.25f, 0.5f, 0.5f, 0.25f});
        kit->SetVector("_trouNumPos", {0.25f, 0.1f, 0.5f, 0.2f});
    }

public:
    ~Kit() override {
        // The constructor's white light is a global setting, and would otherwise light the tests
        // that follow.
        RenderSettings::ambientLight = {0.212f, 0.227f, 0.259f, 1};
        DestroyEverything();
    }

protected:
    // Members are made in this order and before the constructor's body, which already uses the
    // camera and the kit; the slate is made first and goes last.
    const CleanSlate slate;
    const Ref<Camera> camera = New<SceneObject>("Camera")->AddComponent<Camera>();
    const Ref<Material> kit = ClothMaterial("KitCloth.shader");
};

// The blue pixels lie between the two prints, left of the back's and right of the shorts'.
TEST_F(Kit, PrintsTheAthletesCellOnTheBackAndItsNumberOnTheShorts) {
    RunFrames();
    EXPECT_TRUE(HasPixel(50, 60, Color(1, 1, 0, 1)));
    EXPECT_TRUE(HasPixel(50, 20, Color::red()));
    EXPECT_TRUE(HasPixel(50, 40, Color::blue()));
    EXPECT_TRUE(HasPixel(10, 60, Color::blue()));
    EXPECT_TRUE(HasPixel(90, 20, Color::blue()));

    // Another athlete's cells hold no ink; a rectangle of no size prints nothing.
    kit->SetVector("_uvwh1", {0, 0.5f, 0.5f, 0.5f});
    // The shorts' cell still has ink, so only the empty rectangle can turn that pixel blue.
    kit->SetVector("_trouNumPos", {});
    RunFrames();
    EXPECT_TRUE(HasPixel(50, 60, Color::blue()));
    EXPECT_TRUE(HasPixel(50, 20, Color::blue()));

    // The kit is lit as any other surface.
    RenderSettings::ambientLight = {0.5f, 0.5f, 0.5f, 1};
    RunFrames();
    EXPECT_TRUE(HasPixel(50, 60, {0, 0, 0.5f}));
}

TEST_F(Kit, ReadsTheAtlasOnceAndPrintsAsWhenItReadItForEachPrintApart) {
    // The kit's prints as two reads of the atlas made them, each apart.
    const std::string text = ReadFile(Role / "KitCloth.shader");
    // The size is checked before it divides. With the fixture's values, uv (0.5, 0.6) lies at
    // (0.5, 0.4) within the back's place, and so reads the atlas at (0.25, 0.2).
    const std::string shade = R"(
float PrintApart(vec2 uv, vec4 place, vec4 cell) {
    if (place.z <= 0.0 || place.w <= 0.0)
        return 0.0;
    vec2 inside = (uv - place.xy) / place.zw;
    if (any(lessThan(inside, vec2(0))) || any(greaterThan(inside, vec2(1))))
        return 0.0;
    return texture(_NameNumTex, cell.xy + inside * cell.zw).a;
}

vec4 Shade() {
    vec3 cloth = MainTexel(uv0).rgb * color.rgb;
    cloth = mix(cloth, _backNumColor.rgb, PrintApart(uv0, _backNumPos, _uvwh1) * _backNumColor.a);
    cloth = mix(cloth, _trouNumColor.rgb, PrintApart(uv0, _trouNumPos, _uvwh2) * _trouNumColor.a);
    return Lit(vec4(cloth, 1));
}
)";
    // Everything before Shade is taken from the file, so both shaders share their declarations.
    // The file must contain that exact text: without it, find gives npos and substr keeps the
    // whole file.
    const auto apart = New<Shader>(text.substr(0, text.find("vec4 Shade()")) + shade);
    ASSERT_TRUE(apart->isSupported());
    // An atlas of soft ink, read through its mipmaps where the kit is drawn small and askew.
    std::vector<Color> ink;
    // The remainder runs from 0 to 63, so alpha spans 0 to 1 and steps by 7/63 along a row until
    // it wraps: a read at a slightly different place or mipmap gives a different colour.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ink.emplace_back(1, 1, 1, (x * 7 + y * 13) % 64 / 63.0f);
    const auto atlas = New<Texture2D>(64, 64, TextureFormat::RGBA32, true);
    atlas->SetPixels(Array<Color>(ink));
    atlas->Apply();
    kit->SetTexture("_NameNumTex", atlas);
    kit->SetColor("_backNumColor", {1, 1, 0, 0.8f});
    const auto screen = [] {
        RunFrames();
        const auto picture = New<Texture2D>(Screen::width(), Screen::height());
        picture->ReadPixels(Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())), 0,
                            0);
        return picture->GetPixels32().Items();
    };
    // Held here because the loop replaces the kit's shader, and its second round needs this one
    // again.
    const Ref<Shader> once = kit->shader();
    camera->transform()->eulerAngles({0, 0, 30});
    for (const float size : {10.0f, 3.0f}) {
        camera->orthographicSize = size;
        kit->shader(once);
        const std::vector<Color32> readOnce = screen();
        kit->shader(apart);
        const std::vector<Color32> readApart = screen();
        int differing = 0;
        int printed = 0;
        for (size_t i = 0; i < readOnce.size(); ++i) {
            const Color32 a = readOnce[i];
            const Color32 b = readApart[i];
            differing += a.r != b.r || a.g != b.g || a.b != b.b;
            printed += b.r > 0;
        }
        EXPECT_EQ(differing, 0) << size;
        EXPECT_GT(printed, 100) << "the prints that were compared";
    }
}

}
}
