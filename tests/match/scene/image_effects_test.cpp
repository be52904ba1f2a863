/*
 * Checks camera image effects by the pixels they leave, and next to them a shader switch by
 * quality level, a mipmap writer and a component that renders a camera into a texture. The camera
 * tests share a fixture whose checkerboard gives a known amount of contrast, so a blur or a
 * dimming shows up as a number. The other tests build bare objects and call the component directly
 * or let frames run. Several results only appear after a frame, so the order of set-up, RunFrames
 * and reading matters throughout.
 */
#include "match/scene/effects/image_effects.h"
#include "match/scene/effects/qrv_render_texture.h"

#include "foundation/quality/quality_manager.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/render/graphics.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/render/sprite_renderer.h"
#include "support/frames.h"
#include "support/screen_pixels.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

/// A screen of 160 by 120 with a camera over a checkerboard of 8-pixel squares, and a white canvas text over that.
class CameraPicture : public testing::Test {
protected:
    CameraPicture() {
        Screen::SetResolution(160, 120, false);
        camera->transform()->position({0, 0, -10});
        camera->orthographic = true;
        camera->orthographicSize = 6;
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::black();
        const auto board = New<Texture2D>(20, 15);
        // Point filtering keeps the edges of the squares hard; blended texels would spread each
        // step and spoil the sharpness measure.
        board->filterMode = FilterMode::Point;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 20; ++x)
                board->SetPixel(x, y, (x + y) % 2 ? Color::white() : Color::black());
        board->Apply();
        const auto squares = New<SceneObject>("Board")->AddComponent<SpriteRenderer>();
        // At 1.25 texels per unit the board is 16 by 12 units, just what the camera shows with a
        // half height of 6. The screen has 10 pixels per unit, so a texel of 0.8 units covers 8
        // pixels.
        squares->sprite = Sprite::Create(board, {0, 0, 20, 15}, {0.5f, 0.5f}, 1.25f);
    }

    /// The mean difference between each pixel and its right and upper neighbours, over the whole screen.
    static double Sharpness() {
        // The frame comes first, so that the pixels read show the effects as they are set now.
        RunFrames();
        const auto picture = New<Texture2D>(160, 120);
        picture->ReadPixels(Rect(0, 0, 160, 120), 0, 0);
        double sum = 0;
        int count = 0;
        // Both loops stop one short of the edge, because the last row and column have no upper or
        // right neighbour.
        for (int y = 0; y + 1 < 120; ++y)
            for (int x = 0; x + 1 < 160; ++x) {
                // Red alone is enough, as the board is black and white.
                const float here = picture->GetPixel(x, y).r;
                sum += std::abs(here - picture->GetPixel(x + 1, y).r) + std::abs(here - picture->GetPixel(x, y + 1).r);
                count += 2;
            }
        return sum / count;
    }

    // Declared below the constructor but initialised before its body runs, so the body can already
    // use it.
    const Ref<Camera> camera = New<SceneObject>("Camera")->AddComponent<Camera>();
};

TEST_F(CameraPicture, TheBlurSoftensTheCameraAndIsGoneWhenDisabled) {
    const double sharp = Sharpness();
    // With 19 steps in 159 columns and 14 in 119 rows the mean is about 0.119. A value under 0.1
    // means that the board was not drawn, and the comparisons below would say nothing.
    ASSERT_GT(sharp, 0.1);
    const auto blur = camera->sceneObject()->AddComponent<RapidBlurEffect>();
    EXPECT_EQ(blur->DownSampleNum, 3);
    EXPECT_EQ(blur->BlurSpreadSize, 6);
    EXPECT_EQ(blur->BlurIterations, 2);
    EXPECT_EQ(blur->color, Color::clear());
    const double blurred = Sharpness();
    EXPECT_LT(blurred, sharp / 4) << "sharp " << sharp;
    blur->enabled(false);
    EXPECT_NEAR(Sharpness(), sharp, 1e-6);
}

TEST_F(CameraPicture, TheBlurLaysItsColourOverByItsAlpha) {
    const auto blur = camera->sceneObject()->AddComponent<RapidBlurEffect>();
    blur->color = Color(1, 0, 0, 0.5f);
    RunFrames();
    const Color seen = ReadPixel(80, 60);
    // A strong blur of the board tends to 0.5 grey. Red at alpha 0.5 over that gives 0.5 + 0.25 =
    // 0.75 in red and 0.25 in green. The tolerance is wide because the blur leaves some of the
    // pattern.
    EXPECT_NEAR(seen.r, 0.5f + 0.5f * 0.5f, 0.08f);
    EXPECT_NEAR(seen.g, 0.5f * 0.5f, 0.08f);
}

TEST(RapidBlur, ClampsItsSettingsAndTakesTheDefaultForNotANumber) {
    const auto blur = New<SceneObject>()->AddComponent<RapidBlurEffect>();
    struct Case {
        int down;
        float spread;
        int iterations;
        int wantedDown;
        float wantedSpread;
        int wantedIterations;
    };
    // The accepted ranges are 0 to 4, 0 to 16 and 0 to 8, and values inside them, such as 5.5,
    // pass unchanged. NaN needs a case of its own: it compares false with both limits, so a plain
    // clamp could let it through. Here it gives the default spread of 6.
    for (const Case& c : {Case{-1, -3, -2, 0, 0, 0}, Case{9, 40, 100, 4, 16, 8}, Case{2, 5.5f, 3, 2, 5.5f, 3},
                          Case{3, std::numeric_limits<float>::quiet_NaN(), 2, 3, 6, 2}}) {
        blur->DownSampleNum = c.down;
        blur->BlurSpreadSize = c.spread;
        blur->BlurIterations = c.iterations;
        EXPECT_EQ(blur->downSample(), c.wantedDown);
        EXPECT_EQ(blur->spread(), c.wantedSpread);
        EXPECT_EQ(blur->iterations(), c.wantedIterations);
    }
}

TEST_F(CameraPicture, TheCopyEffectChangesNothingAndColourAdjustmentNeedsAShader) {
    const double sharp = Sharpness();
    camera->sceneObject()->AddComponent<DummyEffect>();
    EXPECT_NEAR(Sharpness(), sharp, 1e-6);
    // Added without a shader on purpose. The frames that follow let it find that out, and the
    // picture must then be the same as with no effect.
    const auto adjust = camera->sceneObject()->AddComponent<ColorAdjustEffect>();
    RunFrames();
    EXPECT_FALSE(adjust->enabled()) << "without a shader it switches itself off";
    EXPECT_NEAR(Sharpness(), sharp, 1e-6);
}

Ref<Shader> SampleColorAdjustShader() {
    return New<Shader>(ReadFile(QX_SOURCE_DIR "/sample/bundled/Common/Shaders/Effects/ColorAdjust.shader"));
}

TEST(ColorAdjust, TheSampleShaderScalesBrightnessThenSaturationThenContrast) {
    const auto effect = New<SceneObject>()->AddComponent<ColorAdjustEffect>();
    effect->shader = SampleColorAdjustShader();
    ASSERT_TRUE(effect->shader->isSupported());
    const auto source = New<RenderTexture>(3, 1);
    const auto target = New<RenderTexture>(3, 1);
    const auto picture = New<Texture2D>(3, 1);
    picture->filterMode = FilterMode::Point;
    const Color dim(0.25f, 0.25f, 0.25f, 1);
    picture->SetPixels({Color::red(), dim, Color::white()});
    picture->Apply();
    struct Case {
        float brightness, saturation, contrast;
        std::array<Color, 3> wanted;
    };
    // What pure red leaves when saturation is 0: its share of the luminance. The greys keep their
    // value in that case, because all three of their channels are equal.
    const float redGrey = 0.2125f;
    for (const Case& c : {
             // Contrast scales the distance from 0.5. At 0 each pixel becomes mid grey; at 2 the
             // dim 0.25 becomes 0.5 - 0.25 * 2 = 0, while red's 1 and 0 go to 1.5 and -0.5 and are
             // cut back to 1 and 0.
             Case{1, 1, 1, {Color::red(), dim, Color::white()}},
             Case{0.5f, 1, 1, {Color(0.5f, 0, 0, 1), Color(0.125f, 0.125f, 0.125f, 1), Color(0.5f, 0.5f, 0.5f, 1)}},
             Case{1, 0, 1, {Color(redGrey, redGrey, redGrey, 1), dim, Color::white()}},
             Case{1, 1, 0, {Color::gray(), Color::gray(), Color::gray()}},
             Case{1, 1, 2, {Color::red(), Color(0, 0, 0, 1), Color::white()}},
         }) {
        effect->brightness = c.brightness;
        effect->saturation = c.saturation;
        effect->contrast = c.contrast;
        Graphics::Blit(picture, source);
        // Called by hand between two textures, so neither a camera nor a frame takes part and the
        // three pixels can be compared one by one.
        effect->OnRenderImage(source, target);
        // ReadPixel is meant to read the target here. The nullptr after the loop makes the screen
        // active again, for this and later tests.
        RenderTexture::active(target);
        for (int x = 0; x < 3; ++x) {
            const Color seen = ReadPixel(x, 0);
            const Color wanted = c.wanted[x];
            // A lambda, so that the text is only formatted when an expectation fails.
            const auto where = [&] {
                return fmt::format("({}, {}, {}) pixel {}", c.brightness, c.saturation, c.contrast, x);
            };
            EXPECT_NEAR(seen.r, wanted.r, 0.01f) << where();
            EXPECT_NEAR(seen.g, wanted.g, 0.01f) << where();
            EXPECT_NEAR(seen.b, wanted.b, 0.01f) << where();
        }
        RenderTexture::active(nullptr);
    }
}

TEST_F(CameraPicture, ColourAdjustmentDimsTheCameraPictureAndStopsWhenDisabled) {
    const auto adjust = camera->sceneObject()->AddComponent<ColorAdjustEffect>();
    // Set before the first frame, since without a shader the effect would switch itself off there.
    adjust->shader = SampleColorAdjustShader();
    adjust->brightness = 0.5f;
    RunFrames();
    ASSERT_TRUE(adjust->enabled());
    const auto brightest = [] {
        float most = 0;
        // Steps of 5 pixels are shorter than the 8-pixel squares, so no square is stepped over and
        // white ones are surely among the samples.
        for (int y = 2; y < 120; y += 5)
            for (int x = 2; x < 160; x += 5)
                most = std::max(most, ReadPixel(x, y).r);
        return most;
    };
    EXPECT_NEAR(brightest(), 0.5f, 0.01f) << "the white squares at half brightness";
    adjust->enabled(false);
    RunFrames();
    EXPECT_NEAR(brightest(), 1, 0.01f);
}

TEST(BuildingShader, OnlyALowDeviceSwitchesToThePlainShader) {
    for (const auto& [level, changed] : {std::pair{"middle", false}, std::pair{"low", true}}) {
        QualityManager::SetLevel(level);
        const auto building = New<SceneObject>()->AddComponent<MeshRenderer>();
        building->sharedMaterial(New<Material>(Shader::Find(BuiltInShaders::Standard)));
        // Held before the component is added, to show that a low level gives the building another
        // material and does not change the shared one, which other buildings may use.
        const Ref<Material> shared = building->sharedMaterial();
        building->sceneObject()->AddComponent<BuildingShaderLOD>();
        RunFrames();
        EXPECT_EQ(building->sharedMaterial()->shader()->name() == BuiltInShaders::MobileDiffuse, changed) << level;
        EXPECT_EQ(shared->shader()->name(), BuiltInShaders::Standard) << "the shared material stays";
    }
    // The level is global; left at "low" it would reach the tests that run after this one.
    QualityManager::SetLevel("high");
}

/// A picture of one colour.
Ref<Texture2D> Plain(int width, int height, Color colour) {
    const auto picture = New<Texture2D>(width, height);
    // The cast comes before the product, so the pixel count is computed in size_t and not in int.
    picture->SetPixels(Array<Color>(std::vector<Color>(static_cast<size_t>(width) * height, colour)));
    return picture;
}

TEST(MipmapTool, WritesEachLevelFromItsPictureAndSaysHowThatWent) {
    const auto tool = New<SceneObject>()->AddComponent<GenerateMipmap>();
    tool->textError = New<SceneObject>()->AddComponent<UI::Text>();
    const auto target = New<Texture2D>(2, 2, TextureFormat::RGBA32, true);
    ASSERT_EQ(target->mipmapCount(), 2);
    // Entry 0 is the texture to write to, and entry i is the picture for its level i. The 4 by 4
    // picture would be for level 2, which a 2 by 2 texture does not have; it must not turn the
    // success into an error.
    tool->mipmapList = List<Ref<Texture2D>>{target, Plain(1, 1, Color::red()), Plain(4, 4, Color::blue())};
    RunFrames();
    ASSERT_EQ(tool->texture, target);
    target->SetPixels(Array<Color>(std::vector<Color>(4, Color::white())), 0);
    tool->Generate();
    EXPECT_EQ(tool->textError->text(), "generate success!");
    EXPECT_EQ(target->GetPixels(0)[3], Color::white()) << "level 0 from the texture itself";
    EXPECT_EQ(target->GetPixels(1)[0], Color::red());

    // Two pixels for a level that holds one: the message names level 1 and picture 1, and the
    // level keeps the red of the earlier run.
    tool->mipmapList[1] = Plain(2, 1, Color::green());
    tool->Generate();
    EXPECT_EQ(tool->textError->text(), "第1级mipmap和第1张贴图像素数量不相等");
    EXPECT_EQ(target->GetPixels(1)[0], Color::red());

    // With no picture besides the texture itself there is no level to fill, and the success text
    // is a different one.
    tool->mipmapList = List<Ref<Texture2D>>{target};
    tool->Generate();
    EXPECT_EQ(tool->textError->text(), "生成成功");
}

TEST(MipmapTool, AnEmptyListLeavesNoTextureAndGenerateSaysNothing) {
    const auto tool = New<SceneObject>()->AddComponent<GenerateMipmap>();
    tool->textError = New<SceneObject>()->AddComponent<UI::Text>();
    tool->textError->text("before");
    tool->mipmapList = List<Ref<Texture2D>>();
    RunFrames();
    EXPECT_FALSE(tool->texture);
    // Without a texture Generate must return before it touches the label or the result string.
    tool->Generate();
    EXPECT_EQ(tool->textError->text(), "before");
    EXPECT_EQ(tool->resultStr, "");
}

/// A component on an inactive object, set up before it wakes.
template <class T>
Ref<T> Prepared(const std::function<void(T&)>& setUp) {
    const auto holder = New<SceneObject>();
    // On an active object AddComponent would wake the component at once, before setUp could fill
    // its fields. It is returned still asleep, so the caller has to activate the object.
    holder->SetActive(false);
    const Ref<T> component = holder->AddComponent<T>();
    setUp(*component);
    return component;
}

TEST(RenderTextureView, MakesItsTextureAsAskedAndHooksItUpAtTheEndOfTheFrame) {
    const auto camera = New<SceneObject>("Eye")->AddComponent<Camera>();
    const auto screen = New<SceneObject>("Screen");
    const auto renderer = screen->AddComponent<MeshRenderer>();
    renderer->sharedMaterial(New<Material>(Shader::Find(BuiltInShaders::Unlit)));
    const auto view = Prepared<QrvRenderTexture>([&](QrvRenderTexture& v) {
        v.CurrCamera = camera;
        v.RenderToObj = screen;
        v.TargetMeshRenderer = renderer;
        // The size is cut and not rounded: 512.7 gives 512, where rounding would give 513.
        v.m_TexelSize = {512.7f, 256.2f};
        v.m_depthBuffer = QrvRenderTexture::DepthBuffer::AtLeast24;
        v.m_AntiAliasing = QrvRenderTexture::AntiAliasing::A4;
    });
    view->sceneObject()->SetActive(true);
    // Between waking and the end of the frame the texture exists, but the camera and the screen
    // object are held off. They come on together with the hook-up checked after RunFrames.
    EXPECT_FALSE(camera->enabled());
    EXPECT_FALSE(screen->activeSelf());
    const Ref<RenderTexture> texture = view->renderTexture();
    ASSERT_TRUE(texture) << "made as it wakes";
    EXPECT_EQ(texture->width(), 512);
    EXPECT_EQ(texture->height(), 256);
    EXPECT_EQ(texture->depth(), 24);
    EXPECT_EQ(texture->antiAliasing, 4);
    EXPECT_EQ(texture->name(), "QrvRenderTexture");
    RunFrames();
    EXPECT_TRUE(camera->enabled());
    EXPECT_EQ(camera->targetTexture, texture);
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_EQ(renderer->sharedMaterial()->mainTexture(), texture);

    // Destroying the view also destroys its texture. The local reference then tests false although
    // it still stands here, and the camera lets go of the texture.
    EngineObject::DestroyImmediate(view);
    EXPECT_FALSE(camera->targetTexture);
    EXPECT_FALSE(texture);
}

TEST(RenderTextureView, AManualOneWaitsForInit) {
    const auto camera = New<SceneObject>()->AddComponent<Camera>();
    const auto view = Prepared<QrvRenderTexture>([&](QrvRenderTexture& v) {
        v.CurrCamera = camera;
        v._isInitType = QrvRenderTexture::InitType::Manually;
        v.RenderTextureName = "Card";
    });
    view->sceneObject()->SetActive(true);
    RunFrames(3);
    // Frames alone make no texture in manual mode, yet the camera is already held off and stays so
    // until Init has run and a frame has passed.
    EXPECT_FALSE(view->renderTexture());
    EXPECT_FALSE(camera->enabled());
    view->Init();
    const Ref<RenderTexture> texture = view->renderTexture();
    view->Init();
    EXPECT_EQ(view->renderTexture(), texture) << "made once";
    EXPECT_EQ(texture->name(), "Card");
    RunFrames();
    EXPECT_TRUE(camera->enabled());
}

}
}
