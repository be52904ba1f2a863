#include "scene_fixture.h"

namespace qx::Engine::Testing {
namespace {

/// Compares red, green and blue, allowing for rounding and the filtering of shadow maps.
testing::AssertionResult IsNear(Color found, Color wanted, float tolerance = 0.03f) {
    const Color error = found - wanted;
    if (std::max({std::abs(error.r), std::abs(error.g), std::abs(error.b)}) < tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the pixel is " << found.ToString() << ", not " << wanted.ToString();
}

Color Grey(float value) {
    return {value, value, value, 1};
}

TEST_F(LitScene, TheSunAndTheAmbientLightLightWhatFacesThem) {
    AddMesh(MakeGround(10), {});
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(1, 1), Grey(0.7f)));

    // Thirty degrees above the horizon, the sun gives half its light.
    sun->transform()->eulerAngles({30, 0, 0});
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(1, 1), Grey(0.45f)));

    // Only the first enabled directional light counts.
    const auto second = New<SceneObject>("Second")->AddComponent<Light>();
    second->transform()->eulerAngles({90, 0, 0});
    second->color = Color::red();
    const auto spot = New<SceneObject>("Spot")->AddComponent<Light>();
    spot->type = LightType::Spot;
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(1, 1), Grey(0.45f)));
    sun->enabled(false);
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(1, 1), {1.2f - 0.2f, 0.2f, 0.2f}));
    second->enabled(false);
    RenderSettings::ambientIntensity = 2;
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(1, 1), Grey(0.4f)));
    RenderSettings::ambientIntensity = 1;
}

TEST_F(LitScene, MeshesWithoutNormalsAndUnlitShadersIgnoreTheSunsAngle) {
    AddMesh(MakeGround(4), {-3, 0, 0}, "Unlit/Texture", {0, 1, 0, 1});
    const Ref<Mesh> bare = MakeGround(4);
    bare->normals(nullptr);
    AddMesh(bare, {3, 0, 0});
    sun->transform()->eulerAngles({30, 0, 0});
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(-3, 0), Color::green()));
    EXPECT_TRUE(IsNear(GroundPixel(3, 0), Grey(0.7f)));
}

class Shadows : public LitScene {
protected:
    Shadows() {
        // The sun comes from 45 degrees behind, so the box's shadow falls toward +z.
        sun->transform()->eulerAngles({45, 0, 0});
        sun->shadows = LightShadows::Hard;
        box->sharedMaterial()->color(Color::red());
    }

    /// Where the box's shadow lies, the ground that the sun lights, and the box's top.
    static Color Shadowed() { return GroundPixel(0, 1.5f); }
    static Color Lit() { return GroundPixel(0, -2); }

    static constexpr float LitGround = 0.2f + 0.5f * 0.70710678f;
    const Ref<MeshRenderer> ground = AddMesh(MakeGround(10), {});
    const Ref<MeshRenderer> box = AddMesh(MakeBox(Vector3::one()), {0, 1.5f, 0});
};

TEST_F(Shadows, AnOpaqueBoxShadowsTheGroundBesideIt) {
    RunFrames();
    EXPECT_TRUE(IsNear(Lit(), Grey(LitGround)));
    EXPECT_TRUE(IsNear(Shadowed(), Grey(0.2f)));
    EXPECT_TRUE(IsNear(GroundPixel(3, 1.5f), Grey(LitGround)));
    EXPECT_TRUE(IsNear(GroundPixel(0, 0), {0.2f + 0.5f * 0.70710678f, 0, 0}));

    sun->shadowStrength = 0.5f;
    RunFrames();
    EXPECT_TRUE(IsNear(Shadowed(), Grey(0.2f + 0.5f * (LitGround - 0.2f))));

    sun->shadowStrength = 1;
    sun->shadows = LightShadows::Soft;
    RunFrames();
    EXPECT_TRUE(IsNear(Shadowed(), Grey(0.2f)));
    EXPECT_TRUE(IsNear(Lit(), Grey(LitGround)));
}

TEST_F(Shadows, RenderersChooseWhetherTheyCastAndReceive) {
    ground->receiveShadows = false;
    RunFrames();
    EXPECT_TRUE(IsNear(Shadowed(), Grey(LitGround)));
    ground->receiveShadows = true;

    box->shadowCastingMode = ShadowCastingMode::Off;
    RunFrames();
    EXPECT_TRUE(IsNear(Shadowed(), Grey(LitGround)));

    box->shadowCastingMode = ShadowCastingMode::ShadowsOnly;
    RunFrames();
    EXPECT_TRUE(IsNear(Shadowed(), Grey(0.2f)));
    // Where the box would be seen, the ground is.
    EXPECT_TRUE(IsNear(GroundPixel(0, 0), Grey(LitGround)));

    // Transparent things cast none.
    box->shadowCastingMode = ShadowCastingMode::On;
    box->sharedMaterial()->shader(Shader::Find(BuiltInShaders::LitTransparent));
    RunFrames();
    EXPECT_TRUE(IsNear(Shadowed(), Grey(LitGround)));
}

TEST_F(Shadows, FollowTheQualityLevelAndTheLight) {
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(QualitySettings::shadows, ShadowQuality::Disable);
    RunFrames();
    EXPECT_TRUE(IsNear(Shadowed(), Grey(LitGround)));

    QualitySettings::SetQualityLevel(1);
    EXPECT_EQ(QualitySettings::shadows, ShadowQuality::HardOnly);
    sun->shadows = LightShadows::Soft;
    RunFrames();
    EXPECT_TRUE(IsNear(Shadowed(), Grey(0.2f)));

    QualitySettings::SetQualityLevel(2);
    sun->shadows = LightShadows::None;
    RunFrames();
    EXPECT_TRUE(IsNear(Shadowed(), Grey(LitGround)));

    // Beyond the shadow distance of the main camera there is no shadow.
    sun->shadows = LightShadows::Hard;
    QualitySettings::shadowDistance = 5;
    RunFrames();
    EXPECT_TRUE(IsNear(Shadowed(), Grey(LitGround)));
}

TEST_F(LitScene, FogFadesTowardItsColourWithDistance) {
    AddMesh(MakeGround(10), {}, "Unlit/Texture");
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color::blue();
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogStartDistance = 0;
    RenderSettings::fogEndDistance = 20;
    RunFrames();
    // The camera is 10 above the middle and farther from the corners.
    EXPECT_TRUE(IsNear(GroundPixel(0, 0), {0.5f, 0.5f, 1}));
    const float cornerDistance = std::sqrt(100.0f + 2 * 4.5f * 4.5f);
    EXPECT_TRUE(IsNear(GroundPixel(4.5f, 4.5f), Grey(1 - cornerDistance / 20) + Color(0, 0, cornerDistance / 20, 0)));

    const float clear = std::exp(-1.0f);
    for (const FogMode mode : {FogMode::Exponential, FogMode::ExponentialSquared}) {
        RenderSettings::fogMode = mode;
        RenderSettings::fogDensity = 0.1f;
        RunFrames();
        EXPECT_TRUE(IsNear(GroundPixel(0, 0), {clear, clear, 1}));
    }
    RenderSettings::fog = false;
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(0, 0), Color::white()));
}

TEST_F(LitScene, CamerasThatClearToTheSkyDrawTheSkybox) {
    const auto sky = New<Material>(Shader::Find(BuiltInShaders::Skybox));
    sky->SetColor("_GroundColor", Color::green());
    RenderSettings::skybox(sky);
    camera->clearFlags = CameraClearFlags::Skybox;
    AddMesh(MakeGround(2), {}, "Unlit/Texture", Color::red());
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(0, 0), Color::red()));
    EXPECT_TRUE(IsNear(GroundPixel(4, 4), Color::green()));

    camera->transform()->eulerAngles({-90, 0, 0});
    sky->SetColor("_SkyColor", Color::blue());
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(0, 0), Color::blue()));

    camera->clearFlags = CameraClearFlags::SolidColor;
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(0, 0), Color::black()));
    camera->clearFlags = CameraClearFlags::Skybox;
    RenderSettings::skybox(nullptr);
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(0, 0), Color::black()));
}

}
}
