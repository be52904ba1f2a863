/*
 * Checks how the stadium is dressed and animated: weather, goal nets, slogans and flags, and
 * reflecting water. Content is supplied as small JSON templates and generated pictures, match
 * models come from Lua scripts, and results are read from the scene, the materials or rendered
 * pixels. The quality level, the stored water quality, the skybox and the fog are shared by the
 * whole process, so tests that change them set them before the object under test wakes and put
 * them back afterwards. Fixtures keep their objects inactive where the component reads its parts
 * on waking.
 */
#include "match/scene/stadium/slogan_and_flag_manager.h"
#include "match/scene/stadium/stadium_manager.h"
#include "match/scene/stadium/water.h"

#include "foundation/quality/quality_manager.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/models/match_info_model.h"
#include "platform/engine/render/render_settings.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/system/preferences.h"
#include "resources/res_manager.h"
#include "support/frames.h"
#include "support/match_models.h"
#include "support/resources_content.h"
#include "support/screen_pixels.h"

#include <fmt/format.h>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using CoreGame::UI::Models::MatchInfoModel;
using CoreGame::UI::Models::WeatherConfig;

// Inside this namespace the name Material now belongs to this function, which is why the type is
// written as Engine::Material further down.
std::string Material(const std::string& shader = "Standard") {
    return R"({"type": "Engine.Material", "shaderName": ")" + shader + R"("})";
}

// A prefab with nothing but a name. Its instances get "(Clone)" appended, and that is the name the
// tests search for.
std::string Template(const std::string& name) {
    return R"({"name": ")" + name + R"("})";
}

// The file names match the names that Preset() puts into its table, so changing one side means
// changing the other. The textures have a ".meta" file beside them that says their bytes are a
// PNG, whatever the extension claims. The ball gets its colour picture but no bump map, which the
// test of the missing texture relies on.
ContentFiles WeatherContent() {
    const std::string png = PlainPng(2, 2, 0xff8000);
    const std::string as = R"({"as": ".png"})";
    const std::string m = "bundled/Game/Models/";
    return {{m + "Scene/Kxw_Stadium/Prefab/LM_Night.prefab", Template("LightMap")},
            {m + "Scene/Effect/Stadium_Light/Stadium_Light.prefab", Template("Beams")},
            {m + "Scene/Effect/Rain/RainScene.prefab", Template("RainScene")},
            {m + "Scene/Effect/Rain/RainScreen.prefab", Template("RainScreen")},
            {m + "Scene/Effect/Snow/SnowPrefab.prefab", Template("Snow")},
            {m + "Scene/Effect/Pitch_Wet.mat", Material()},
            {m + "Scene/Sky/Sky_Night.mat", Material("Skybox/Gradient")},
            {m + "Scene/Public/Textures/Pattern_01.tga", png},
            {m + "Scene/Public/Textures/Pattern_01.tga.meta", as},
            {m + "Scene/Public/Textures/Grass_01.tga", png},
            {m + "Scene/Public/Textures/Grass_01.tga.meta", as},
            {m + "Ball/Textures/soccer_orange.jpg", png},
            {m + "Ball/Textures/soccer_orange.jpg.meta", as}};
}

/// A preset of that name, with every value of the sample's table set.
Ref<WeatherConfig> Preset(const std::string& name) {
    // The name is passed to the script as its argument, and every preset has the same table of
    // values. Two presets therefore differ in nothing but their name, and any difference between
    // two weathers at the same quality level comes from that name.
    return RunMatch(R"(
        local name = ...
        local c = Models.WeatherConfig(name)
        c:ApplyConfig({LightMapName = "LM_Night", LightRotation = {10, 20, 0}, LightColor = {0.5, 0.6, 0.7, 1},
            LightIntensity = 0.7, AmbientLight = {0.2, 0.2, 0.2, 1}, ClothColor = {1, 1, 1, 1},
            SloganColor = {0.4, 0.3, 0.2, 1}, PitchColor = {1, 1, 1, 1}, FogColor = {0.1, 0.2, 0.3, 1},
            ShadowIntensity = 0.5, PitchLineLightness = 1, BloomThreshhold = 0.6, BloomIntensity = 0.9,
            FogEnable = true, ShowLightBeam = true, SkyboxName = "Sky_Night", PitchPatterns = {"Pattern_01"},
            SuperMaterial = "Pitch_Wet", GrassPitch = "Grass_01"})
        return c
    )",
                    {name})
        .As<Ref<WeatherConfig>>();
}

/// The stadium's parts that the weather dresses.
struct Dressing {
    // Every renderer gets a material of its own, so a tint or texture set on one cannot show up on
    // another and make a check pass by accident.
    Dressing() {
        sun = New<SceneObject>("Sun")->AddComponent<Light>();
        bloom = New<SceneObject>("Camera")->AddComponent<Bloom>();
        pitch = New<SceneObject>("Pitch")->AddComponent<MeshRenderer>();
        pitch->sharedMaterial(New<Engine::Material>(Shader::Find(BuiltInShaders::Standard)));
        ball = New<SceneObject>("Ball")->AddComponent<MeshRenderer>();
        ball->sharedMaterial(New<Engine::Material>(Shader::Find(BuiltInShaders::Standard)));
        slogan = New<SceneObject>("Slogan")->AddComponent<MeshRenderer>();
        slogan->sharedMaterial(New<Engine::Material>(Shader::Find(BuiltInShaders::Standard)));
        flag = New<SceneObject>("Flag")->AddComponent<MeshRenderer>();
        flag->sharedMaterial(New<Engine::Material>(Shader::Find(BuiltInShaders::Standard)));
        lightMaps = New<SceneObject>("LightMaps")->transform();
        effects = New<SceneObject>("Effects")->transform();
    }

    // Builds the manager without starting it; the caller runs InitWeather(). The flag is wrapped
    // in a list because a stadium may have several, while the slogan board is a single renderer.
    Ref<WeatherManager> Weather(const Ref<WeatherConfig>& preset) const {
        return New<WeatherManager>(preset, sun, pitch, bloom, lightMaps, effects, ball,
                                   List<Ref<Renderer>>{Ref<Renderer>(flag)}, slogan);
    }

    // Looks at direct children only and compares the whole name, so the "(Clone)" suffix has to be
    // part of it.
    static bool Has(const Ref<Transform>& parent, std::string_view name) {
        for (const Ref<Transform>& child : parent->Children())
            if (child->sceneObject()->name() == name)
                return true;
        return false;
    }

    Ref<Light> sun;
    Ref<Bloom> bloom;
    Ref<MeshRenderer> pitch;
    Ref<MeshRenderer> ball;
    Ref<MeshRenderer> slogan;
    Ref<MeshRenderer> flag;
    Ref<Transform> lightMaps;
    Ref<Transform> effects;
};

TEST(Weather, DressesTheStadiumByPresetAndDeviceQuality) {
    UseContent(WeatherContent());
    // The rows below are filled in by position, so the order of these members matters. Wet pitch
    // and snowy ball follow the weather's name at whatever level is tried; falling snow, rain, fog
    // and flag tint appear in the rows at high quality and not in those below.
    struct Case {
        std::string weather;
        std::string level;
        bool wetPitch;
        bool snowyBall;
        bool snowFalls;
        bool rainFalls;
        bool fog;
        bool sloganTinted;
        bool flagsTinted;
    };
    // "Snowy" is there to show that the name must match as a whole: it begins like "Snow" but gets
    // neither the wet pitch nor the ball nor the snowfall. "Rain" at low still wets the pitch but
    // drops the effects and both tints.
    for (const Case& c : {Case{"Snow", "high", true, true, true, false, true, true, true},
                          Case{"Snow", "middle", true, true, false, false, false, true, false},
                          Case{"NightRain", "high", true, false, false, true, true, true, true},
                          Case{"Snowy", "high", false, false, false, false, true, true, true},
                          Case{"Rain", "low", true, false, false, false, false, false, false}}) {
        SCOPED_TRACE(c.weather + " " + c.level);
        const Ref<WeatherConfig> preset = Preset(c.weather);
        QualityManager::SetLevel(c.level);
        const Dressing stadium;
        // Kept so that a replaced material can be told from the one the pitch started with.
        const Ref<Engine::Material> pitchBefore = stadium.pitch->sharedMaterial();
        // Both settings are global and still hold the previous case's values, so without this
        // reset a case that sets nothing would seem to have set them.
        RenderSettings::skybox(nullptr);
        RenderSettings::fog = false;
        stadium.Weather(preset)->InitWeather();

        EXPECT_TRUE(Dressing::Has(stadium.lightMaps, "LightMap(Clone)"));
        EXPECT_TRUE(Dressing::Has(stadium.effects, "Beams(Clone)"));
        EXPECT_EQ(stadium.sun->intensity, 0.7f);
        EXPECT_EQ(stadium.sun->color, Color(0.5f, 0.6f, 0.7f, 1));
        // Compared with a tolerance because the angles come back out of a rotation, unlike the
        // colour and the intensity, which are stored as given.
        EXPECT_NEAR(stadium.sun->transform()->localEulerAngles().x, 10, 1e-3f);
        EXPECT_EQ(stadium.bloom->threshold, 0.6f);
        EXPECT_EQ(stadium.bloom->intensity, 0.9f);
        ASSERT_TRUE(RenderSettings::skybox());
        EXPECT_EQ(RenderSettings::skybox()->shaderName(), "Skybox/Gradient");
        EXPECT_EQ(RenderSettings::fog, c.fog);

        const Ref<Engine::Material> pitch = stadium.pitch->sharedMaterial();
        // The name is compared by its beginning because a copy of the material may carry a suffix.
        // All three conditions together mean that the pitch was given the wet material and not
        // just a changed version of its own.
        EXPECT_EQ(pitch->shaderName() == "Standard" && pitch != pitchBefore && pitch->name().starts_with("Pitch_Wet"),
                  c.wetPitch)
            << pitch->name();
        // Pattern and grass have to be present in every case, so they must end up on the wet
        // material too when that one takes the pitch's place.
        EXPECT_TRUE(pitch->GetTexture("_PatternTex"));
        EXPECT_TRUE(pitch->GetTexture("_MainTex"));
        const Ref<Engine::Material> ball = stadium.ball->sharedMaterial();
        EXPECT_EQ(static_cast<bool>(ball->GetTexture("_MainTex")), c.snowyBall);
        EXPECT_FALSE(ball->GetTexture("_BumpMap")) << "a texture that is missing clears its property";
        // The snow is searched for in the whole scene because it does not hang under the effects
        // parent, unlike the rain, which the next check looks for there.
        EXPECT_EQ(static_cast<bool>(SceneObject::Find("Snow(Clone)")), c.snowFalls);
        EXPECT_EQ(Dressing::Has(stadium.effects, "RainScene(Clone)"), c.rainFalls);
        const bool sloganTinted =
            stadium.slogan->sharedMaterial()->GetColor("_TintColor") == Color(0.4f, 0.3f, 0.2f, 1);
        EXPECT_EQ(sloganTinted, c.sloganTinted);
        const bool flagTinted = stadium.flag->sharedMaterial()->GetColor("_TintColor") == Color(0.4f, 0.3f, 0.2f, 1);
        EXPECT_EQ(flagTinted, c.flagsTinted);
        // The snow does not belong to any object of this case's stadium. Left in the scene, it
        // would be found again in the next case and turn an expected absence into a failure.
        if (const Ref<SceneObject> snow = SceneObject::Find("Snow(Clone)"))
            EngineObject::DestroyImmediate(snow);
    }
    RenderSettings::skybox(nullptr);
    RenderSettings::fog = false;
    QualityManager::SetLevel("high");
}

// Passes null for the sun, the bloom, both parents and the slogan, and an empty list of flags. The
// pitch and the ball are there, but their assets are not, so both kinds of gap are met in one run
// of InitWeather().
TEST(Weather, MissingPartsAndAssetsSkipTheirStep) {
    UseContent({});
    // Content loaded by earlier tests may still be held by the resource manager. Without unloading
    // it, the assets would be found although the content is empty.
    ResManager::UnloadAllRes(true);
    const Ref<WeatherConfig> preset = Preset("Snow");
    const Dressing stadium;
    const Ref<Engine::Material> pitch = stadium.pitch->sharedMaterial();
    New<WeatherManager>(preset, nullptr, stadium.pitch, nullptr, nullptr, nullptr, stadium.ball, List<Ref<Renderer>>(),
                        nullptr)
        ->InitWeather();
    // The preset asks for the wet material, but with nothing to load the pitch must keep a usable
    // shader.
    EXPECT_EQ(stadium.pitch->sharedMaterial()->shaderName(), pitch->shaderName());
    EXPECT_FALSE(stadium.ball->sharedMaterial()->GetTexture("_MainTex"));
}

// The snow hangs on the camera's container and the rain screen on the camera itself. Both must
// keep the local position stored in their prefab, wherever the parent stands when they are
// attached.
TEST(Weather, TheCamerasEffectsKeepTheirPlaceAboutTheCamera) {
    ContentFiles content = WeatherContent();
    for (auto& [path, text] : content)
        if (path.ends_with("/SnowPrefab.prefab") || path.ends_with("/RainScreen.prefab")) {
            // The two templates are replaced by ones with a position of their own. The doubled
            // braces are how fmt writes a single brace.
            const bool snow = path.ends_with("/SnowPrefab.prefab");
            text =
                fmt::format(R"({{"name": "{}", "components": [{{"type": "Engine.Transform", "localPosition": {}}}]}})",
                            snow ? "Snow" : "RainScreen", snow ? "[0, 9, 14]" : "[0, 4, 6]");
        }
    UseContent(content);
    // The match camera stands away from the origin, looking down, as it starts a match.
    const Ref<Transform> container = New<SceneObject>("Container")->transform();
    // Position and rotation are both far from neutral. With a container at the origin, an effect
    // that kept its world position instead of its local one would pass unnoticed.
    container->position({5, 38, -78});
    container->eulerAngles({26, 10, 0});
    const Ref<CameraCtrl> ctrl = New<SceneObject>("Eye")->AddComponent<CameraCtrl>();
    ctrl->camera = ctrl->sceneObject()->AddComponent<Camera>();
    ctrl->cameraContainerTransform = container;
    // With false the eye takes over the container's pose instead of keeping its place in the
    // world.
    ctrl->transform()->SetParent(container, false);

    for (const auto& [weather, name, parent, local] :
         {std::tuple{"Snow", "Snow(Clone)", container, Vector3(0, 9, 14)},
          std::tuple{"NightRain", "RainScreen(Clone)", ctrl->camera->transform(), Vector3(0, 4, 6)}}) {
        SCOPED_TRACE(weather);
        const Dressing stadium;
        // The controller and its camera have to exist before this call, since the effects are
        // attached to them while the weather is set up.
        stadium.Weather(Preset(weather))->InitWeather();
        const Ref<SceneObject> effect = SceneObject::Find(name);
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->transform()->parent(), parent);
        EXPECT_LT(Vector3::Distance(effect->transform()->localPosition(), local), 1e-4f);
        // The world position is checked as well, with a wider tolerance because it passes through
        // the parent's rotation and an offset of up to 78 units.
        EXPECT_LT(Vector3::Distance(effect->transform()->position(), parent->TransformPoint(local)), 1e-3f);
        EngineObject::DestroyImmediate(effect);
    }
}

/// A stadium with two nets whose cloth is a hanging sheet of its own, started without a match model.
struct Nets : testing::Test {
    // A grid of four by four corners, half a unit apart, hanging from y = 2 down to 0.5. The
    // colours differ only in alpha: 0 on the top row and 255 below, which sets the row the sheet
    // hangs by apart from the rest.
    static Ref<Mesh> Sheet() {
        std::vector<Vector3> corners;
        std::vector<Color32> pins;
        std::vector<int> triangles;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                corners.emplace_back(x * 0.5f, 2 - y * 0.5f, 0);
                pins.push_back({255, 255, 255, static_cast<uint8_t>(y == 0 ? 0 : 255)});
            }
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                // The index of the cell's first corner in rows of four. For x = 1, y = 1 it is 5,
                // and the cell's triangles are (5, 6, 9) and (6, 10, 9). Three by three cells give
                // 18 triangles.
                const int at = y * 4 + x;
                triangles.insert(triangles.end(), {at, at + 1, at + 4, at + 1, at + 5, at + 4});
            }
        const auto mesh = New<Mesh>();
        mesh->vertices(Array<Vector3>(corners));
        mesh->colors32(Array<Color32>(pins));
        mesh->triangles(Array<int>(triangles));
        return mesh;
    }

    // The stadium gets its cloths and renderers while inactive, so they are assigned when it
    // wakes. It does not start until a frame runs, and each test decides when that happens.
    Nets() {
        const auto holder = New<SceneObject>("Stadium");
        holder->SetActive(false);
        stadium = holder->AddComponent<StadiumManager>();
        for (int i = 0; i < 2; ++i) {
            const auto net = New<SceneObject>("goalNet" + std::to_string(i + 1));
            renderers[i] = net->AddComponent<SkinnedMeshRenderer>();
            // Each net has its own mesh and, on the next line, its own material. The fading test
            // depends on this, as it changes the second net alone.
            renderers[i]->sharedMesh(Sheet());
            renderers[i]->sharedMaterial(New<Engine::Material>(Shader::Find(BuiltInShaders::LitTransparent)));
            cloths[i] = net->AddComponent<Cloth>();
        }
        stadium->goalNet1 = cloths[0];
        stadium->goalNet2 = cloths[1];
        stadium->goalNet1SkinMesh = renderers[0];
        stadium->goalNet2SkinMesh = renderers[1];
        holder->SetActive(true);
    }

    // Not the opposite of Still(): with one cloth on and the other off both are false, so a net
    // left behind fails either check.
    bool Moving() const { return cloths[0]->enabled() && cloths[1]->enabled(); }
    bool Still() const { return !cloths[0]->enabled() && !cloths[1]->enabled(); }

    Ref<StadiumManager> stadium;
    std::array<Ref<Cloth>, 2> cloths;
    std::array<Ref<SkinnedMeshRenderer>, 2> renderers;
};

// The stadium is awake here but has not had its first frame. Calls made this early must change
// nothing, and the cloths are still enabled as they were created; the first frame registers the
// instance and stops them.
TEST_F(Nets, DoNothingBeforeTheStadiumStarts) {
    stadium->EnableGoalNet();
    stadium->TransparentizeGoalNet();
    EXPECT_TRUE(Moving()) << "as the scene left them";
    EXPECT_FALSE(stadium->CheckGoalNetIsTransparent());
    RunFrames();
    EXPECT_EQ(StadiumManager::GetInstance(), stadium);
    EXPECT_TRUE(Still()) << "still once started";
}

// The hits come at 0 and 1 second. At 2.1 seconds the nets still move, and by 2.7 they are still,
// which is less than two seconds after the second hit. So a second hit during the movement does
// not put off the end set by the first.
TEST_F(Nets, BillowAndFadeStillTwoSecondsAfterEachHit) {
    RunFrames();
    stadium->EnableGoalNet();
    EXPECT_TRUE(Moving());
    // The hit also gives the cloth a random push along all three axes; enabling it alone would
    // just let it hang.
    EXPECT_EQ(cloths[0]->randomAcceleration, Vector3(50, 50, 50));
    RunSeconds(1);
    stadium->EnableGoalNet();
    RunSeconds(1.1);
    EXPECT_TRUE(Moving()) << "fading out after the first hit";
    RunSeconds(0.6);
    EXPECT_TRUE(Still());
    stadium->EnableGoalNet();
    // Stopping by hand works at once, without a fade. The three seconds that follow outlast the
    // usual movement, so anything still pending from the hit would show by switching the cloth
    // back on.
    stadium->DisableGoalNet();
    EXPECT_TRUE(Still()) << "at once";
    RunSeconds(3);
    EXPECT_TRUE(Still());
}

// Fading sets the coefficient to 0.05, and that value counts as transparent while 0.06 does not.
// Either net is enough, so the second part changes the second net alone after both were restored.
TEST_F(Nets, FadeForTheGoalViewAndCountAsFadedFromEitherNet) {
    RunFrames();
    stadium->TransparentizeGoalNet();
    EXPECT_EQ(renderers[0]->sharedMaterial()->GetFloat("_AlphaCoefficient"), 0.05f);
    EXPECT_TRUE(stadium->CheckGoalNetIsTransparent());
    stadium->UndoTransparentizeGoalNet();
    EXPECT_FALSE(stadium->CheckGoalNetIsTransparent());
    renderers[1]->sharedMaterial()->SetFloat("_AlphaCoefficient", 0.05f);
    EXPECT_TRUE(stadium->CheckGoalNetIsTransparent());
    renderers[1]->sharedMaterial()->SetFloat("_AlphaCoefficient", 0.06f);
    EXPECT_FALSE(stadium->CheckGoalNetIsTransparent());
}

/// The slogan's template: an orthographic camera over a world canvas whose background is the kit's first colour.
ContentFiles SloganContent() {
    // A "#" refers to an object of the same template by name. The camera's size of 2.56 is half
    // the visible height, so it sees exactly the board of 5.12 by 5.12, and a picture of 512
    // pixels has 100 to a unit. The base shader paints the left half in the first colour and the
    // right half in the second, which the pixel test reads back.
    return {{"bundled/Game/Models/Scene/Slogan/SloganGenerator.prefab", R"({
        "name": "SloganGenerator",
        "components": [{"type": "SloganGenerator", "rendererCamera": "#Camera", "baseTex": "#Base",
                        "captainName": "#Captain", "forwardNum": "#Number", "badgeList": ["#Badge"]}],
        "children": [
            {"name": "Camera", "components": [
                {"type": "Engine.Transform", "localPosition": [0, 0, -5]},
                {"type": "Engine.Camera", "orthographic": true, "orthographicSize": 2.56, "farClipPlane": 20,
                 "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0, 1]}]},
            {"name": "Board", "components": [
                {"type": "Engine.RectTransform", "sizeDelta": [5.12, 5.12]},
                {"type": "Engine.Canvas", "renderMode": "WorldSpace"}],
             "children": [
                {"name": "Base", "components": [
                    {"type": "Engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    {"type": "Engine.UI.Image", "material": "Assets/QuarrixRes/Game/Models/Scene/Slogan/Base.mat"}]},
                {"name": "Badge", "components": [
                    {"type": "Engine.RectTransform", "sizeDelta": [1, 1]}, {"type": "Engine.UI.Image"}]},
                {"name": "Captain", "components": [{"type": "Engine.RectTransform"}, {"type": "Engine.UI.Text"}]},
                {"name": "Number", "components": [{"type": "Engine.RectTransform"}, {"type": "Engine.UI.Text"}]}]}]
    })"},
            {"bundled/Game/Models/Scene/Slogan/Base.mat",
             R"({"type": "Engine.Material", "shader": "Assets/QuarrixRes/Common/Shaders/Slogan/Base.shader"})"},
            {"bundled/Common/Shaders/Slogan/Base.shader", R"(#pragma name Slogan/Base
uniform vec4 _FirstColor = 0, 0, 0, 1;
uniform vec4 _SecondColor = 0, 0, 0, 1;
vec4 Shade() { return uv0.x < 0.5 ? _FirstColor : _SecondColor; }
)"}};
}

/// The stadium's boards, flags and badges, made inactive so that the test can set them before they wake.
struct Banners {
    Banners() {
        const auto holder = New<SceneObject>("Slogans");
        holder->SetActive(false);
        manager = holder->AddComponent<SloganAndFlagManager>();
        // Gives every board a separate material, so a texture found on one was put on that one.
        const auto renderer = [](const std::string& name) {
            const auto r = New<SceneObject>(name)->AddComponent<MeshRenderer>();
            r->sharedMaterial(New<Engine::Material>(Shader::Find(BuiltInShaders::Standard)));
            return r;
        };
        manager->staticSloganRenderer = renderer("Static");
        manager->dynamicSloganRenderer = renderer("Dynamic");
        manager->playerBadgeRenderer = renderer("PlayerBadge");
        manager->opponentBadgeRenderer = renderer("OpponentBadge");
        const Ref<MeshRenderer> flag = renderer("Flag");
        manager->flagRenderers = List<Ref<Renderer>>{Ref<Renderer>(flag)};
        // Goes through the addresses of the manager's members in order to fill them in place. All
        // five objects start inactive, so whatever a test finds active was switched on by the
        // manager.
        for (auto* go : {&manager->flagGo, &manager->sloganGo, &manager->dynamicSloganGo, &manager->playerBadgeGo,
                         &manager->opponentBadgeGo}) {
            *go = New<SceneObject>();
            (*go)->SetActive(false);
        }
    }
    // Set the quality level and the match before calling this, because the manager decides what to
    // show once it becomes active. The frame lets it finish starting.
    void Begin() const {
        manager->sceneObject()->SetActive(true);
        RunFrames();
    }
    // Empty until the manager gives the flag a texture, because the plain material comes without
    // one.
    Ref<Texture> FlagTexture() const { return manager->flagRenderers[0]->sharedMaterial()->mainTexture(); }

    Ref<SloganAndFlagManager> manager;
};

// Each level removes something more: high shows slogans and flags, middle drops the flags, and low
// drops both. Every case needs new banners, since the choice is made when they start.
TEST(Slogans, AreRenderedInTheHomeKitAndShownByQuality) {
    UseContent(SloganContent());
    const auto model = RunMatch("return build()").As<Ref<MatchInfoModel>>();
    struct Case {
        std::string level;
        bool slogans;
        bool flags;
    };
    for (const Case& c : {Case{"high", true, true}, Case{"middle", true, false}, Case{"low", false, false}}) {
        SCOPED_TRACE(c.level);
        QualityManager::SetLevel(c.level);
        const Banners banners;
        banners.Begin();
        EXPECT_EQ(banners.manager->isSupportSlogan(), c.slogans);
        EXPECT_EQ(banners.manager->sloganGo->activeSelf(), c.slogans);
        EXPECT_EQ(banners.manager->dynamicSloganGo->activeSelf(), c.slogans);
        EXPECT_EQ(banners.manager->flagGo->activeSelf(), c.flags);
        EXPECT_EQ(static_cast<bool>(banners.FlagTexture()), c.flags);
        // Asking for the badge is not enough: at low it stays hidden, because badges go with the
        // support for slogans. Hiding, on the other hand, works at every level.
        banners.manager->ShowDynamicBadge(true);
        EXPECT_EQ(banners.manager->playerBadgeGo->activeSelf(), c.slogans);
        banners.manager->ShowDynamicSlogan(false);
        EXPECT_FALSE(banners.manager->dynamicSloganGo->activeSelf());
        // Without slogans there is no generated texture, and the checks below would fail on an
        // empty reference.
        if (!c.slogans)
            continue;
        const auto slogan = Cast<Texture2D>(banners.manager->staticSloganRenderer->sharedMaterial()->mainTexture());
        ASSERT_TRUE(slogan);
        EXPECT_EQ(slogan->name(), "SloganTextureEx(AutoGenerated)");
        EXPECT_EQ(slogan->width(), 512);
        // The fixed and the moving board share a single texture, so the slogan is generated once
        // and used twice.
        EXPECT_EQ(banners.manager->dynamicSloganRenderer->sharedMaterial()->mainTexture(), slogan);
        // The pixels are not kept for reading, which is why the next test has to draw the texture
        // before it can look at it.
        EXPECT_FALSE(slogan->isReadable());
    }
    QualityManager::SetLevel("high");
    EXPECT_TRUE(model);
}

// Red and blue are put into the info by hand, so the expected colours do not depend on the kit of
// the sample match.
TEST(Slogans, PhotographTheKitColoursOfTheHomeSide) {
    UseContent(SloganContent());
    const auto model = RunMatch("return build()").As<Ref<MatchInfoModel>>();
    const Ref<SloganInfo> info = New<SloganInfo>(model->HomeTeam());
    info->maskRedChannel = Color::red();
    info->maskGreenChannel = Color::blue();
    // The picture is there when the call returns, without a frame being run, and the copy of the
    // template has been removed by then.
    const Ref<Texture2D> slogan = SloganGenerator::GenerateSloganTex(info);
    ASSERT_TRUE(slogan);
    EXPECT_FALSE(SceneObject::Find("SloganGenerator(Clone)")) << "the copy is gone";
    // Unreadable once made: draw it to read it back.
    const auto target = New<RenderTexture>(512, 512);
    Graphics::Blit(slogan, target);
    // ReadPixels reads from the active render texture, so the target has to be active first. It is
    // released again afterwards, or later drawing would go into it.
    RenderTexture::active(target);
    const auto picture = New<Texture2D>(512, 512);
    picture->ReadPixels(Rect(0, 0, 512, 512), 0, 0);
    RenderTexture::active(nullptr);
    // Pixel 100 lies at about 0.2 of the width and pixel 400 at about 0.78, one on each side of
    // the shader's border at 0.5. Both keep away from the middle, where the badge takes up about
    // 100 pixels.
    EXPECT_EQ(picture->GetPixel(100, 256), Color::red());
    EXPECT_EQ(picture->GetPixel(400, 256), Color::blue());
}

// The captain's number 999 belongs to nobody in the squad, which has to give an empty name and not
// an error.
TEST(Slogans, AOneColourKitAndASideWithoutCaptain) {
    const auto model = RunMatch(R"(
        description.player.captain = 999
        return build()
    )")
                           .As<Ref<MatchInfoModel>>();
    const Ref<SloganInfo> info = New<SloganInfo>(model->HomeTeam());
    EXPECT_EQ(info->captainName, "");
    model->HomeTeam()->CurrentUseShirt()->CheckChanel(1);
    // A new info is made because the colours are taken from the shirt when it is built; the one
    // above was made before the shirt changed. With one colour, the second channel repeats the
    // first.
    EXPECT_EQ(New<SloganInfo>(model->HomeTeam())->maskGreenChannel,
              model->HomeTeam()->CurrentUseShirt()->MaskRedChannel());
}

// Two situations that are easily confused. Without a template the slogans are still supported and
// their boards are shown, just without a texture; in a training camp they are not supported at
// all.
TEST(Slogans, ATrainingCampShowsNoneAndAMissingTemplateGivesEmptyBoards) {
    UseContent({});
    // Drops a slogan template that an earlier test may have left loaded, since it would fill the
    // boards.
    ResManager::UnloadAllRes(true);
    RunMatch("return build()");
    const Banners banners;
    banners.Begin();
    EXPECT_TRUE(banners.manager->isSupportSlogan());
    EXPECT_TRUE(banners.manager->sloganGo->activeSelf());
    EXPECT_FALSE(banners.manager->staticSloganRenderer->sharedMaterial()->mainTexture());
    // An empty table is enough to make the match a training camp. The model is built again before
    // the second set of banners, as the first set has already made its choice.
    RunMatch(R"(
        description.baseInfo.trainingCampScenesInfo = {}
        description.baseInfo.trainingCampHasReward = false
        return build()
    )");
    const Banners camp;
    camp.Begin();
    // Explicit requests must not bring the slogan or the badge back in a training camp.
    camp.manager->ShowDynamicSlogan(true);
    camp.manager->ShowDynamicBadge(true);
    EXPECT_FALSE(camp.manager->isSupportSlogan());
    EXPECT_FALSE(camp.manager->dynamicSloganGo->activeSelf());
    EXPECT_FALSE(camp.manager->playerBadgeGo->activeSelf());
}

/// A water surface on the layer "Water" under a camera, at the stored quality.
struct WaterSurface : testing::Test {
    // A method and not a constructor, because a test must store the quality before the water
    // exists, and one of them makes several surfaces in turn. The water is added last, when the
    // mesh, the material and the tagged main camera are in place.
    void Make() {
        Screen::SetResolution(200, 100, false);
        const auto eye = New<SceneObject>("Eye");
        eye->tag("MainCamera");
        eye->transform()->position({3, 5, -10});
        eye->transform()->LookAt({0, 0, 0});
        camera = eye->AddComponent<Camera>();
        const auto surface = New<SceneObject>("Water");
        // The layer is set by its index, 4, which is the one named "Water".
        surface->layer(4);
        const auto renderer = surface->AddComponent<MeshRenderer>();
        surface->AddComponent<MeshFilter>()->sharedMesh = ground;
        renderer->sharedMaterial(New<Engine::Material>(Shader::Find(BuiltInShaders::Unlit)));
        water = surface->AddComponent<Water>();
    }

    Ref<Camera> camera;
    Ref<Water> water;
    // Built once per test and shared by all surfaces that Make() creates: a flat square of ten by
    // ten units at height 0.
    Ref<Mesh> ground = [] {
        const auto mesh = New<Mesh>();
        mesh->vertices(Array<Vector3>{{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}});
        mesh->triangles(Array<int>{0, 1, 2, 0, 2, 3});
        return mesh;
    }();
};

TEST_F(WaterSurface, ReflectsAtTheStoredQualityAndFollowsTheCamera) {
    // Stored levels 0 and 1 make no reflection texture, written as size 0, and differ in the
    // shader's level of detail. From 3 to 4 the texture doubles from 512 to 1024 while the level
    // of detail stays at 400.
    struct Case {
        int stored;
        int size;
        int level;
    };
    for (const Case& c : {Case{1, 0, 300}, Case{4, 1024, 400}, Case{3, 512, 400}, Case{0, 0, 200}}) {
        // Stored before Make(), because the surface takes its quality from there when it starts.
        Preferences::SetInt("Water", c.stored);
        Make();
        RunFrames();
        // Headless, a frame is drawn when its pixels are read.
        ReadPixel(0, 0);
        EXPECT_EQ(water->reflectionTexture() ? water->reflectionTexture()->width() : 0, c.size) << c.stored;
        EXPECT_EQ(water->material()->shader()->maximumLOD, c.level);
        // The water moves below the camera at (3, 5, -10): it takes x and z and keeps its own
        // height of 0.
        EXPECT_EQ(water->transform()->position(), Vector3(3, 0, -10));
        // Both objects go before the next case. A second main camera or an older surface would
        // otherwise take part in its drawing.
        EngineObject::DestroyImmediate(camera->sceneObject());
        EngineObject::DestroyImmediate(water->sceneObject());
    }
    Preferences::DeleteKey("Water");
}

// Two cameras need two mirrored views, but they are drawn into the same texture. The second round
// of drawing must reuse that texture and not allocate another.
TEST_F(WaterSurface, GivesEachCameraItsOwnMirrorAndSharesOneTexture) {
    Make();
    const auto other = New<SceneObject>("Other")->AddComponent<Camera>();
    other->transform()->position({0, 3, -8});
    other->transform()->LookAt({0, 0, 0});
    RunFrames();
    ReadPixel(0, 0);
    EXPECT_EQ(water->reflectionCameraCount(), 2);
    const Ref<RenderTexture> texture = water->reflectionTexture();
    RunFrames();
    ReadPixel(0, 0);
    EXPECT_EQ(water->reflectionTexture(), texture);
    EXPECT_EQ(water->material()->GetTexture("_ReflectionTex"), nullptr) << "the plain shader has no such property";
    // The holder's name is made of the water's and the camera's instance ids, so mirrors of
    // different cameras can be told apart. The last mirror test finds its camera by this name as
    // well.
    EXPECT_TRUE(SceneObject::Find("Mirror Refl Camera id" + std::to_string(water->GetInstanceID()) + " for " +
                                  std::to_string(camera->GetInstanceID())));
    // Disabling removes the mirrors and destroys the texture: the reference held here tests false
    // although it was never reset.
    water->enabled(false);
    EXPECT_EQ(water->reflectionCameraCount(), 0);
    EXPECT_FALSE(texture);
}

// Without a stored value the quality is 3. While no surface exists, setting it writes the
// preference; once one exists, the call changes that surface and the stored value stays 1. A test
// that wants a stored level must therefore set it before Make().
TEST_F(WaterSurface, TheQualityIsStoredOnlyWhileNoSurfaceExists) {
    Preferences::DeleteKey("Water");
    EXPECT_EQ(Water::GetQuality(), 3);
    Water::SetQuality(Water::Quality::Low);
    EXPECT_EQ(Water::GetQuality(), 1);
    Make();
    Water::SetQuality(Water::Quality::Uber);
    EXPECT_EQ(water->quality, Water::Quality::Uber);
    EXPECT_EQ(Water::GetQuality(), 1);
    Preferences::DeleteKey("Water");
}

TEST_F(WaterSurface, TheMirrorDrawsOnlyThePartOfItsPictureThatTheSurfaceReads) {
    Preferences::SetInt("Water", 3);
    Make();
    // Otherwise the surface would move below the camera, and the corners used further down would
    // no longer be its own.
    water->keepUnderCamera = false;
    // Shrinks the square of ten units to two, so its corners lie at -1 and 1 on both axes.
    water->transform()->localScale({0.2f, 1, 0.2f});
    RunFrames();
    ReadPixel(0, 0);
    const Ref<SceneObject> holder = SceneObject::Find("Mirror Refl Camera id" + std::to_string(water->GetInstanceID()) +
                                                      " for " + std::to_string(camera->GetInstanceID()));
    ASSERT_TRUE(holder);
    const Ref<Camera> mirror = holder->GetComponent<Camera>();
    // The mirror's rectangle is the part of the texture it draws. For such a small surface it must
    // cover less than a tenth of the picture, otherwise most of the drawing would be wasted.
    EXPECT_LT(mirror->rect.width * mirror->rect.height, 0.1f) << "a square of two units seen from eleven";
    // The surface reads the reflection where it lies on the screen: each point of it lies at the same place of the
    // mirror's whole picture as of the screen.
    for (const Vector3 corner : {Vector3(-1, 0, -1), Vector3(-1, 0, 1), Vector3(1, 0, 1), Vector3(1, 0, -1)}) {
        const Vector3 onScreen = camera->WorldToViewportPoint(corner);
        const Vector3 inMirror = mirror->WorldToViewportPoint(corner);
        // Turns a position within the mirror's rectangle into one in the whole texture. With x =
        // 0.4 and a width of 0.2, the middle of the mirror's view, 0.5, becomes 0.4 + 0.5 * 0.2 =
        // 0.5. The corners lie in the mirror plane and are their own reflections, which is why
        // both cameras must see them at the same place.
        const float u = mirror->rect.x + inMirror.x * mirror->rect.width;
        const float v = mirror->rect.y + inMirror.y * mirror->rect.height;
        EXPECT_NEAR(u, onScreen.x, 1e-4f) << corner.x << ", " << corner.z;
        EXPECT_NEAR(v, onScreen.y, 1e-4f) << corner.x << ", " << corner.z;
        // No corner may fall outside the part that was drawn, or the surface would read pixels the
        // mirror never filled.
        EXPECT_TRUE(mirror->rect.Contains({u, v}));
    }
    Preferences::DeleteKey("Water");
}

TEST(WaterMaths, TheReflectionMirrorsInThePlane) {
    // The plane is given by its normal and an offset, so (0, 1, 0, -2) is the plane y = 2. A point
    // at height 5 lies 3 above it and lands 3 below, at -1.
    const Matrix4x4 mirror = Water::CalculateReflectionMatrix({0, 1, 0, -2});
    EXPECT_EQ(mirror.MultiplyPoint3x4({1, 5, 3}), Vector3(1, -1, 3));
    // The normal has length 1, since 0.36 + 0.64 = 1. Mirroring twice must lead back to the start:
    // (1, 2, 3) goes to (-1.64, -1.52, 3) and returns, with a small tolerance for rounding.
    const Matrix4x4 slanted = Water::CalculateReflectionMatrix({0.6f, 0.8f, 0, 0});
    const Vector3 back = slanted.MultiplyPoint3x4(slanted.MultiplyPoint3x4({1, 2, 3}));
    EXPECT_NEAR((back - Vector3(1, 2, 3)).magnitude(), 0, 1e-5f);
}

}
}
