/*
 * Builds small scenes and checks the match's shadows and crowds in them. The first shadow tests
 * work on a bare manager and read back its ground mesh, its materials or the drawn pixels. The
 * weather tests share a fixture that sets the match weather and the quality level before the
 * players and shadow managers run their first frames, because those two choices decide which kind
 * of shadow is shown. The crowd tests drive goals and match events directly and read the animation
 * frames from the materials. Objects that need their fields at wake-up are built inactive and
 * activated last.
 */
#include "foundation/quality/quality_manager.h"
#include "match/models/dressing/weather_config.h"
#include "match/models/match_base_info.h"
#include "match/models/match_info_model.h"
#include "match/scene/players/player_builder.h"
#include "match/scene/players/player_manager.h"
#include "match/scene/stadium/shadows.h"
#include "match/scene/stadium/spectators.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene/layer_mask.h"
#include "platform/engine/scene/transform.h"
#include "support/frames.h"
#include "support/match_models.h"
#include "support/screen_pixels.h"

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

// The three bits of the index pick the corner: bit 0 gives x, bit 1 the height (0 or 2) and bit 2
// gives z, so index 5 is (0.5, 0, 0.5). All eight corners exist, but the two triangles use just
// corners 0 to 3, the upright face at z = -0.5. The mesh thus has the bounds of a box and draws as
// a single wall, and the expected numbers in the tests below depend on both facts.
Ref<Mesh> Cube() {
    const Ref<Mesh> mesh = New<Mesh>();
    std::vector<Vector3> corners;
    corners.reserve(8);
    for (int i = 0; i < 8; ++i)
        corners.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 2.0f : 0.0f, i & 4 ? 0.5f : -0.5f);
    mesh->vertices(Array<Vector3>(corners));
    mesh->triangles(Array<int>({0, 1, 2, 1, 3, 2}));
    return mesh;
}

// The mesh and renderer are in place before the ShadowHandler is added, since the object is
// already active at that moment. No manager is passed in; the tests find the caster through the
// manager's Casters().
Ref<ShadowHandler> Caster(Vector3 position) {
    const Ref<SceneObject> object = New<SceneObject>("caster");
    object->transform()->position(position);
    object->AddComponent<MeshFilter>()->sharedMesh = Cube();
    object->AddComponent<MeshRenderer>();
    return object->AddComponent<ShadowHandler>();
}

// A point slides along the light until its height is used up. From height 2 with direction (1, -2,
// 0) it takes one full step, so x goes from 1 to 2 and z stays 3. A point already at height 0 does
// not move, whatever the direction.
TEST(Shadows, ProjectAlongTheLight) {
    const Ref<SceneObject> object = New<SceneObject>("Shadows");
    const Ref<ShadowManager> manager = object->AddComponent<ShadowManager>();
    EXPECT_EQ(manager->ProjectToGround(1, 2, 3, {1, -2, 0}), Vector3(2, 0, 3));
    EXPECT_EQ(manager->ProjectToGround(1, 0, 3, {0.3f, -1, 0.2f}), Vector3(1, 0, 3));
}

// Two casters exist before the frames run and a third is added afterwards. The third is registered
// with the manager but takes no part in the ground mesh, so the mesh counts and the caster count
// differ on purpose.
TEST(Shadows, AtHighQualityOneGroundMeshFollowsTheCastersThatCameBeforeIt) {
    RunMatch("build()");
    const Ref<SceneObject> root = New<SceneObject>("Shadows");
    // The manager's camera, light, ground object and material are assigned while its object is
    // inactive, so that it finds them all when it wakes on activation.
    root->SetActive(false);
    const Ref<ShadowManager> manager = root->AddComponent<ShadowManager>();
    manager->Camera = New<SceneObject>("ShadowCamera")->AddComponent<Camera>();
    manager->LightTransform = New<SceneObject>("Sun")->transform();
    manager->LightTransform->localEulerAngles({45, 0, 0});
    manager->ShadowSceneObject = New<SceneObject>("Ground");
    manager->ShadowSceneObject->AddComponent<MeshFilter>();
    manager->ShadowSceneObject->AddComponent<MeshRenderer>();
    manager->ShadowFirstPassMaterial = New<Material>();
    root->SetActive(true);
    Caster({0, 0, 0});
    Caster({10, 0, 0});
    RunFrames(2);
    const Ref<ShadowHandler> late = Caster({20, 0, 0});
    RunFrames(3);

    // Two casters with eight corners each give 16 vertices; the late caster would have made it 24.
    ASSERT_EQ(manager->ShadowVertices().size(), 16u);
    const Ref<Mesh> ground = manager->ShadowSceneObject->GetComponent<MeshFilter>()->sharedMesh;
    ASSERT_TRUE(ground);
    // Sixty indices for two casters are 30 each, far more than the six of the caster's own mesh,
    // so the ground mesh does not copy the caster's triangles.
    EXPECT_EQ(ground->triangles().Count(), 60);
    // Index 30 opens the second caster's block. Its vertices start at 8, so the value 9 is its own
    // corner 1 shifted by 8; without that shift the second shadow would be drawn on top of the
    // first.
    EXPECT_EQ(ground->triangles()[30], 9);
    // The sun falls at 45° towards +z, so the top of a 2 m caster lands 2 m further on, and nothing leaves the ground.
    float farthest = -100;
    for (const Vector3& corner : manager->ShadowVertices()) {
        EXPECT_FLOAT_EQ(corner.y, 0);
        farthest = std::max(farthest, corner.z);
    }
    // The farthest point comes from a top corner at z = 0.5 and height 2: at 45 degrees it moves 2
    // along z, to 2.5.
    EXPECT_NEAR(farthest, 2.5f, 1e-3);
    EXPECT_EQ(manager->Casters().size(), 3u);
    // The casters draw a copy of the first pass each, at the weather's intensity; the late one is left alone.
    const float intensity =
        CoreGame::UI::Models::MatchInfoModel::GetInstance()->MatchBaseInfo()->WeatherInfo()->ShadowIntensity();
    EXPECT_FLOAT_EQ(manager->Casters()[0]->sharedMaterial()->GetFloat("_ShodowIntensity"), intensity);
    EXPECT_NE(late->GetComponent<MeshRenderer>()->sharedMaterial(), manager->Casters()[0]->sharedMaterial());
    EXPECT_TRUE(manager->Camera->targetTexture);
}

// The corners run clockwise as seen from above with x to the right and z up, which faces the
// square towards a camera looking down.
Ref<Mesh> Square(float side) {
    const Ref<Mesh> mesh = New<Mesh>();
    const float h = side / 2;
    mesh->vertices(Array<Vector3>({{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}}));
    mesh->triangles(Array<int>({0, 1, 2, 0, 2, 3}));
    return mesh;
}

::testing::AssertionResult Near(Color found, float grey, float tolerance = 0.03f) {
    // The largest difference of the three colour channels decides, and it must be strictly below
    // the tolerance. Alpha is not compared.
    if (std::max({std::abs(found.r - grey), std::abs(found.g - grey), std::abs(found.b - grey)}) < tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the pixel is " << found.ToString();
}

Ref<Material> SampleShadowMaterial(std::string_view file) {
    const auto shader =
        New<Shader>(ReadFile(std::string(QX_SOURCE_DIR "/sample/bundled/Common/Shaders/Shadow/") + std::string(file)));
    // An EXPECT is used because a fatal assertion cannot stand in a function that returns a value.
    // An unsupported shader is therefore reported by its file name and the test goes on with the
    // material.
    EXPECT_TRUE(shader->isSupported()) << file;
    return New<Material>(shader);
}

// Checks the drawn picture instead of the mesh. The main camera and the shadow camera get the same
// pose and size through place(), so that a spot of the pitch lies at the same place in both
// pictures.
TEST(Shadows, TheSamplesProjectedShadowDarkensTheGroundWhereTheSunThrowsTheCastersAndNowhereElse) {
    RunMatch("build()");
    Screen::SetResolution(100, 100, false);
    // A white pitch seen straight down, 10 m by 10 m, with +z at the top of the screen.
    const auto place = [](const Ref<Camera>& camera) {
        camera->transform()->position({0, 10, 0});
        camera->transform()->eulerAngles({90, 0, 0});
        camera->orthographic = true;
        // The size is half the visible height, so 10 m fill the 100 pixels of the screen: ten
        // pixels to a metre.
        camera->orthographicSize = 5;
    };
    const Ref<Camera> main = New<SceneObject>("Main")->AddComponent<Camera>();
    place(main);
    main->clearFlags = CameraClearFlags::SolidColor;
    main->backgroundColor = Color::black();
    // The main camera leaves out the layer "Shadow", where the caster ends up, so the wall itself
    // never covers a pixel that is read. The last check on the layer confirms that this mask
    // applies to the caster.
    main->cullingMask = ~(1 << LayerMask::NameToLayer("Shadow"));
    const Ref<SceneObject> pitch = New<SceneObject>("Pitch");
    pitch->AddComponent<MeshFilter>()->sharedMesh = Square(10);
    pitch->AddComponent<MeshRenderer>()->sharedMaterial(New<Material>(Shader::Find(BuiltInShaders::Unlit)));

    const Ref<SceneObject> root = New<SceneObject>("Shadows");
    root->SetActive(false);
    const Ref<ShadowManager> manager = root->AddComponent<ShadowManager>();
    manager->Camera = New<SceneObject>("ShadowCamera")->AddComponent<Camera>();
    place(manager->Camera);
    manager->Camera->sceneObject()->SetActive(false);
    manager->LightTransform = New<SceneObject>("Sun")->transform();
    manager->LightTransform->localEulerAngles({45, 0, 0});
    manager->ShadowSceneObject = New<SceneObject>("Ground");
    manager->ShadowSceneObject->AddComponent<MeshFilter>();
    manager->ShadowSceneObject->AddComponent<MeshRenderer>()->sharedMaterial(
        SampleShadowMaterial("ProjectedShadow.shader"));
    manager->ShadowFirstPassMaterial = SampleShadowMaterial("ShadowFirstPass.shader");
    root->SetActive(true);
    // A wall 1 m wide and 2 m high at z = -0.5: the sun at 45 degrees lays its shadow from z = -0.5 to 1.5.
    const Ref<ShadowHandler> caster = Caster({0, 0, 0});
    RunFrames(3);
    ASSERT_EQ(manager->Casters().size(), 1u);
    // Replaces the intensity that came from the weather, so the result does not hang on the sample
    // match. White ground darkened by 0.6 leaves 1 - 0.6 = 0.4, the grey expected inside the
    // shadow.
    manager->SetShadowIntensity(0.6f);
    RunFrames();

    // The origin is the middle pixel (50, 50), so ground(0, 1) reads pixel (50, 60) and ground(0,
    // -2) reads (50, 30).
    const auto ground = [](float x, float z) { return ReadPixel(50 + Truncate(x * 10), 50 + Truncate(z * 10)); };
    EXPECT_TRUE(Near(ground(0, 1), 0.4f, 0.05f));
    EXPECT_TRUE(Near(ground(0, 0.2f), 0.4f, 0.05f));
    EXPECT_TRUE(Near(ground(0, -2), 1)) << "the sun's side";
    EXPECT_TRUE(Near(ground(2, 1), 1)) << "beside it";
    // The projected box of eight corners reaches as far as z = 2.5, but the wall that is really
    // drawn throws its shadow to 1.5. This point must stay white although it lies at the edge of
    // the box's projection.
    EXPECT_TRUE(Near(ground(0, 2.5f), 1)) << "past the top's shadow";
    EXPECT_EQ(caster->sceneObject()->layer(), LayerMask::NameToLayer("Shadow"));

    // The shadow follows its caster.
    caster->transform()->position({3, 0, 0});
    RunFrames();
    // The shadow is 1 m wide, so with the caster at x = 3 it covers x from 2.5 to 3.5. The second
    // check makes sure that the old place at x = 0 is white again and no trail is left.
    EXPECT_TRUE(Near(ground(3, 1), 0.4f, 0.05f));
    EXPECT_TRUE(Near(ground(0, 1), 1));
}

/// The shadow managers and a player manager with one model of each kind, in the sample match's weather.
struct ShadowWeather : ::testing::Test {
    Ref<ShadowManager> shadows;
    Ref<NightShadowManager> night;
    Ref<DeadBallTimePlayerBuilder> deadBall;
    Ref<NormalTimePlayerBuilder> normal;

    // Call it once at the start of a test. The match with its weather and the quality level come
    // first, because the managers choose the kind of shadow from them; the frames at the end let
    // that choice take effect before a test looks.
    void Start(std::string_view quality, std::string_view weather) {
        RunMatch("description.baseInfo.weather = ... build()", {std::string(weather)});
        QualityManager::SetLevel(std::string(quality));
        const Ref<SceneObject> players = New<SceneObject>("Players");
        // Inactive until both model arrays are filled, so that the player manager does not wake
        // with empty arrays.
        players->SetActive(false);
        const Ref<PlayerManager> manager = players->AddComponent<PlayerManager>();
        deadBall = Model<DeadBallTimePlayerBuilder>();
        normal = Model<NormalTimePlayerBuilder>();
        manager->deadBallTimeAthletes = Array<Ref<DeadBallTimePlayerBuilder>>({deadBall});
        manager->normalTimeAthletes = Array<Ref<NormalTimePlayerBuilder>>({normal});
        const Ref<SceneObject> root = New<SceneObject>("Stadium");
        root->SetActive(false);
        shadows = New<SceneObject>("Shadows")->AddComponent<ShadowManager>();
        night = New<SceneObject>("Night")->AddComponent<NightShadowManager>();
        // The blob is assigned after the component was added to an active object, so it has to be
        // set before the first frame runs. It is inactive itself, and the copies that a test sees
        // active were switched on by the manager.
        night->nightShadowGo = New<SceneObject>("Blob");
        night->nightShadowGo->SetActive(false);
        players->SetActive(true);
        root->SetActive(true);
        RunFrames(2);
    }

    // Each model gets a child called "shadow", parented before the builder is added. ShadowShown()
    // finds it by that name, so the two must agree.
    template <class Builder>
    static Ref<Builder> Model() {
        const Ref<SceneObject> model = New<SceneObject>("model");
        New<SceneObject>("shadow")->transform()->SetParent(model->transform(), false);
        return model->AddComponent<Builder>();
    }

    // Reads the child's own flag, not whether it is active in the scene, so an inactive parent
    // does not count as a hidden shadow.
    static bool ShadowShown(const Ref<PlayerBuilder>& model) {
        return model->transform()->Find("shadow")->sceneObject()->activeSelf();
    }
};

// At this level neither manager stays active. The dead ball model's shadow is switched off while
// the normal time model keeps its own, so the two kinds of model must not be treated alike.
TEST_F(ShadowWeather, AtLowQualityByDayTheDeadBallModelsLoseTheirOwnShadows) {
    Start("low", "SummerSunny");
    EXPECT_FALSE(shadows->sceneObject()->activeSelf());
    EXPECT_FALSE(night->sceneObject()->activeSelf());
    EXPECT_FALSE(ShadowShown(deadBall));
    EXPECT_TRUE(ShadowShown(normal));
}

TEST_F(ShadowWeather, AtMiddleQualityEveryModelKeepsItsShadow) {
    Start("middle", "SummerSunny");
    EXPECT_FALSE(shadows->sceneObject()->activeSelf());
    EXPECT_TRUE(ShadowShown(deadBall));
    EXPECT_TRUE(ShadowShown(normal));
}

// Night shadows replace the models' own ones: both "shadow" children go off and one blob per model
// takes over.
TEST_F(ShadowWeather, OnASummerNightBlobsStandUnderEveryAthleteAboveTheGround) {
    Start("high", "SummerNight");
    EXPECT_FALSE(shadows->sceneObject()->activeSelf());
    ASSERT_TRUE(night->sceneObject()->activeSelf());
    ASSERT_EQ(night->DeadBallTimeShadows().size(), 1u);
    ASSERT_EQ(night->NormalTimeShadows().size(), 1u);
    EXPECT_FALSE(ShadowShown(deadBall));
    EXPECT_FALSE(ShadowShown(normal));
    normal->transform()->position({4, 0, 7});
    // A height of -3 puts the athlete below the ground, which hides its blob. At height 0 the blob
    // is back, so standing exactly on the ground counts as visible.
    deadBall->transform()->position({0, -3, 0});
    RunFrames();
    const Ref<Transform> blob = night->NormalTimeShadows()[0].second;
    EXPECT_TRUE(blob->sceneObject()->activeSelf());
    // The blob takes x and z from the athlete but lies at 0.02, slightly above the pitch, so that
    // the two surfaces do not coincide.
    EXPECT_EQ(blob->position(), Vector3(4, 0.02f, 7));
    EXPECT_FALSE(night->DeadBallTimeShadows()[0].second->sceneObject()->activeSelf());
    deadBall->transform()->position({0, 0, 0});
    RunFrames();
    EXPECT_TRUE(night->DeadBallTimeShadows()[0].second->sceneObject()->activeSelf());
}

// The tag is the only link between the sun and the model here, so it is set before the control
// exists. Turned 90 degrees about x, the light points straight down, hence the y of -1.
TEST(PerModelShadows, TakeTheSunAndTheTintAsItStands) {
    const Ref<SceneObject> sun = New<SceneObject>("Sun");
    sun->tag("DirectionalLight");
    sun->transform()->localEulerAngles({90, 0, 0});
    const Ref<SceneObject> model = New<SceneObject>("model");
    const Ref<SceneObject> shadow = New<SceneObject>("shadow");
    shadow->transform()->SetParent(model->transform(), false);
    shadow->AddComponent<MeshRenderer>()->sharedMaterial(New<Material>());
    const Ref<PlayerShadowCtrl> control = model->AddComponent<PlayerShadowCtrl>();
    RunFrames();
    const Ref<Material> material = shadow->GetComponent<MeshRenderer>()->sharedMaterial();
    // The tint's channels go far above 1 and reach the material unscaled; dividing them by 255
    // would break this expectation.
    EXPECT_EQ(material->GetColor("_MainTint"), Color(22, 32, 19, 1));
    EXPECT_NEAR(material->GetVector("_LightDirection").y, -1, 1e-5);
    EXPECT_EQ(control->shadowMaterial, material);
}

/// A low-detail crowd with a material for each side.
Ref<LowLevelSpectators> LowCrowd() {
    const Ref<LowLevelSpectators> crowd = New<SceneObject>("Crowd")->AddComponent<LowLevelSpectators>();
    crowd->homeSpectatorsMaterial = New<Material>();
    crowd->awaySpectatorsMaterial = New<Material>();
    crowd->spectatorsState = Dictionary<std::string, LowLevelSpectators::SpectatorsState>();
    // Pairs of first and last frame. A goal steps through the single frames 5 and 6 and then loops
    // 7 to 16, while 1 to 4 is the calm loop. The tests expect speed 0 for the single frame 5 and
    // 6 for the loops.
    crowd->sequence = {{5, 5}, {6, 6}, {7, 16}, {1, 4}};
    return crowd;
}

// Follows one side through a goal, a second goal, a replay, resumed play and a third goal. The
// other side is calmed at once, before any time passes, while the cheering side needs about half a
// second to reach its loop.
TEST(LowDetailCrowd, CheersOnceForAGoalAndCalmsTheOtherSide) {
    const Ref<LowLevelSpectators> crowd = LowCrowd();
    const auto frames = [&](const char* side) {
        const Ref<Material> material =
            side == std::string("home") ? crowd->homeSpectatorsMaterial : crowd->awaySpectatorsMaterial;
        return std::tuple(material->GetFloat("_StartFrame"), material->GetFloat("_EndFrame"),
                          material->GetFloat("_Speed"));
    };
    crowd->OnGoal("home");
    EXPECT_EQ(frames("away"), std::tuple(1.0f, 4.0f, 6.0f));
    RunSeconds(0.2);
    EXPECT_EQ(frames("home"), std::tuple(5.0f, 5.0f, 0.0f));
    RunSeconds(0.35);
    EXPECT_EQ(frames("home"), std::tuple(7.0f, 16.0f, 6.0f));
    // Already cheering: no second sequence starts over the loop.
    crowd->OnGoal("home");
    // If the second goal had restarted the sequence, the material would show frame 5 at speed 0
    // now, as it did 0.2 seconds after the first goal.
    RunSeconds(0.2);
    EXPECT_EQ(frames("home"), std::tuple(7.0f, 16.0f, 6.0f));
    // A replay shows calm without changing the record; play resuming calms the cheering side.
    crowd->PlaySpectatorsCalmAnimation();
    EXPECT_EQ(crowd->spectatorsState.GetOr("home", {}), LowLevelSpectators::SpectatorsState::CHEER);
    crowd->OnMatchEvent();
    EXPECT_EQ(crowd->spectatorsState.GetOr("home", {}), LowLevelSpectators::SpectatorsState::CALM);
    // The state is CALM again, so this goal may start the sequence anew; 0.6 seconds are enough to
    // pass the two single frames.
    crowd->OnGoal("home");
    RunSeconds(0.6);
    EXPECT_EQ(frames("home"), std::tuple(7.0f, 16.0f, 6.0f));
}

/// A crowd that counts the calls of its destruction.
class CountedCrowd final : public Spectators {
public:
    int destroyed = 0;
    void OnSpectatorsDestroy() override { ++destroyed; }
};

// The counter is read after the destruction, which works because the reference keeps the
// component's memory alive. Exactly one call is expected; a second one would make the count 2.
TEST(Crowd, HearsOnceOfItsDestructionWithItsSceneObject) {
    const Ref<SceneObject> stand = New<SceneObject>("Crowd");
    const Ref<CountedCrowd> crowd = stand->AddComponent<CountedCrowd>();
    EngineObject::DestroyImmediate(stand);
    EXPECT_EQ(crowd->destroyed, 1);
}

// No model of the crowd is supplied, so initialising leaves the spectators empty. The three calls
// that follow have no result to compare: the test passes if they return without touching the empty
// reference.
TEST(Crowd, WithoutItsModelTheStadiumHasNoCrowdAndEveryCallDoesNothing) {
    const Ref<SpectatorsManager> manager = New<SpectatorsManager>();
    manager->InitSpectators(2, New<SceneObject>("Stadium")->transform());
    EXPECT_FALSE(manager->spectators);
    manager->OnGoal("home");
    manager->OnMatchEvent();
    manager->PlaySpectatorsCalmAnimation();
}

}
}
