#include "platform/engine/animator/animator.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/physics/cloth.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/quality_settings.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/render/texture2d.h"
#include "platform/engine/scene/scene_manager.h"
#include "resources/res_manager.h"
#include "support/frames.h"
#include "support/kept_screen.h"
#include "support/screen_pixels.h"
#include "support/startup_sample.h"

#include <fmt/format.h>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

constexpr const char* root = "Assets/QuarrixRes/Game/Models/";

Ref<Transform> FindBelow(const Ref<Transform>& top, std::string_view name) {
    if (top->sceneObject()->name() == name)
        return top;
    for (const Ref<Transform>& child : top->Children())
        if (const Ref<Transform> found = FindBelow(child, name))
            return found;
    return nullptr;
}

float Brightness(Color colour) {
    return (colour.r + colour.g + colour.b) / 3;
}

Ref<SceneObject> Place(const std::string& model, Vector3 position, float yaw = 0) {
    const auto source = Cast<SceneObject>(ResManager::LoadRes(root + model, TypeOf<SceneObject>()));
    const Ref<SceneObject> object = Clone(source);
    object->transform()->position(position);
    object->transform()->rotation(Quaternion::Euler(0, yaw, 0));
    return object;
}

/// The sample's stadium, dressed for a match: 22 athletes in red and in blue, the ball, a sun that casts shadows, and
/// a camera on the near touchline, at 1280 by 720.
class SampleStadium : public testing::Test {
public:
    ~SampleStadium() override { QualitySettings::SetQualityLevel(QualitySettings::names().Count() - 1); }

protected:
    /// The sample boots once in a process, so each test sets the stage in a process of its own.
    void SetStage() {
        BootSample();
        EXPECT_TRUE(RunUntilShown("menu_kick_off"));
        for (const Ref<SceneObject>& shown : SceneManager::GetActiveScene()->GetRootObjects())
            shown->SetActive(false);
        Screen::SetResolution(1280, 720, false);
        QualitySettings::SetQualityLevel(QualitySettings::names().Count() - 1);

        Place("Scene/Stadium/Stadium.glb", {});
        const Ref<SceneObject> sun = New<SceneObject>("Sun");
        sun->tag("DirectionalLight");
        sun->transform()->rotation(Quaternion::Euler(50, 30, 0));
        const Ref<Light> light = sun->AddComponent<Light>();
        light->shadows = LightShadows::Soft;
        light->intensity = 1.1f;

        const Ref<SceneObject> eye = New<SceneObject>("Broadcast");
        eye->tag("MainCamera");
        eye->transform()->position({-42, 13, 0});
        eye->transform()->LookAt({0, 0, 0});
        camera = eye->AddComponent<Camera>();
        camera->fieldOfView = 40;
        camera->farClipPlane = 400;

        const auto controller = Cast<RuntimeAnimatorController>(ResManager::LoadRes(
            std::string(root) + "Players/predict_and_run_d_ac.controller", TypeOf<RuntimeAnimatorController>()));
        for (int slot = 0; slot < 22; ++slot) {
            const bool home = slot < 11;
            const int place = slot % 11;
            const int row = place / 4;
            const Vector3 at{-15.0f + (place % 4) * 10 + (home ? 0 : 4), 0, (home ? -1 : 1) * (3.0f + row * 6)};
            const Ref<SceneObject> athlete = Place("Players/Athlete/Athlete.glb", at, home ? 0 : 180);
            athlete->name(fmt::format("{}{}", home ? "player" : "opponent", place + 1));
            const Ref<Renderer> body = athlete->transform()->Find("body")->GetComponent<Renderer>();
            Array<Ref<Material>> materials = body->materials();
            materials[0]->mainTexture(Texture2D::whiteTexture());
            materials[0]->color(home ? Color(0.85f, 0.1f, 0.1f, 1) : Color(0.15f, 0.3f, 0.95f, 1));
            body->materials(materials);
            const Ref<CapsuleCollider> capsule = athlete->AddComponent<CapsuleCollider>();
            capsule->center = {0, 0.9f, 0};
            capsule->radius = 0.3f;
            capsule->height = 1.8f;
            const Ref<Animator> animator = athlete->AddComponent<Animator>();
            animator->runtimeAnimatorController(controller);
            animator->Play(place % 3 ? "Base Layer.B_R001" : "Base Layer.A01", 0, place * 0.1f);
            athletes.push_back(athlete);
        }
        ball = Place("Ball/Ball.glb", {-6, 0.11f, 3});
        RunFrames(10);
    }

    /// The screen point where a world point is drawn.
    Vector2 Seen(Vector3 point) const {
        const Vector3 screen = camera->WorldToScreenPoint(point);
        return {screen.x, screen.y};
    }

    Ref<Camera> camera;
    std::vector<Ref<SceneObject>> athletes;
    Ref<SceneObject> ball;
};

TEST_F(SampleStadium, ShowsBothKitsTheBallAndShadowsAndARayNamesTheAthleteDrawnThere) {
    Testing::InOwnProcess([&] {
        SetStage();
        KeepScreen("stadium.png");
        int reds = 0, blues = 0;
        for (const Ref<SceneObject>& athlete : athletes) {
            const Vector2 chest = Seen(FindBelow(athlete->transform(), "Bip001 Spine1")->position());
            ASSERT_TRUE(chest.x >= 0 && chest.x < 1280 && chest.y >= 0 && chest.y < 720) << athlete->name();
            const Color seen = ReadPixel(static_cast<int>(chest.x), static_cast<int>(chest.y));
            // By hue: a chest turned from the sun is dark but keeps its colour.
            reds += seen.r > 0.1f && seen.r > seen.g * 3 && seen.r > seen.b * 3;
            blues += seen.b > 0.1f && seen.b > seen.r * 2.5f && seen.b > seen.g * 1.8f;
        }
        // An arm may swing in front of a chest.
        EXPECT_GE(reds, 8) << "the home kit shows where its athletes stand";
        EXPECT_GE(blues, 8) << "the away kit";

        const Vector2 ballSeen = Seen(ball->transform()->position());
        const Color ballColour = ReadPixel(static_cast<int>(ballSeen.x), static_cast<int>(ballSeen.y));
        EXPECT_GT(Brightness(ballColour), 0.45f) << "the ball is light: " << ballColour.ToString();

        // The sun stands high behind the camera's left: an athlete's shadow lies on the grass away from it.
        const Vector3 foot = athletes[0]->transform()->position();
        const Vector3 away = Quaternion::Euler(50, 30, 0) * Vector3::forward();
        const Vector3 shadowSpot = foot + Vector3(away.x, 0, away.z).normalized() * 0.9f;
        const Vector3 sunnySpot = foot + Vector3(-away.x, 0, -away.z).normalized() * 1.6f;
        const Vector2 shaded = Seen(shadowSpot + Vector3(0, 0.02f, 0));
        const Vector2 lit = Seen(sunnySpot + Vector3(0, 0.02f, 0));
        EXPECT_LT(Brightness(ReadPixel(int(shaded.x), int(shaded.y))),
                  Brightness(ReadPixel(int(lit.x), int(lit.y))) * 0.8f)
            << "the shadow beside the athlete is darker than the grass in the sun";

        const Ref<SceneObject> target = athletes[14];
        const Vector2 aim = Seen(target->transform()->position() + Vector3(0, 1.1f, 0));
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay({aim.x, aim.y, 0}), hit));
        EXPECT_EQ(hit.collider->sceneObject()->name(), target->name());
    });
}

TEST_F(SampleStadium, TheNetBulgesWhereTheBallHitsIt) {
    Testing::InOwnProcess([&] {
        SetStage();
        const Ref<SceneObject> found = SceneObject::Find("goalNet1");
        const Ref<Transform> net = found ? found->transform() : nullptr;
        ASSERT_TRUE(net) << "the north net";
        const Ref<SphereCollider> sphere = ball->AddComponent<SphereCollider>();
        sphere->radius = 0.11f;
        const Ref<Cloth> cloth = net->sceneObject()->AddComponent<Cloth>();
        cloth->sphereColliders = Array<Ref<SphereCollider>>{sphere};
        cloth->damping = 0.2f;
        camera->transform()->position({-14, 5, 44});
        camera->transform()->LookAt({0, 1.2f, 55});
        ball->transform()->position({0.5f, 1.2f, 50});
        RunFrames(30);
        const Array<Vector3> still = cloth->vertices();
        // The pixels around where the ball meets the back of the net.
        const Vector2 back = Seen({0.5f, 1.2f, 57.3f});
        const Rect around(back.x - 60, back.y - 40, 120, 80);
        const Ref<Texture2D> before = New<Texture2D>(120, 80);
        before->ReadPixels(around, 0, 0);
        KeepScreen("net_still.png");
        for (int frame = 0; frame < 20; ++frame) {
            ball->transform()->position({0.5f, 1.2f, 54 + frame * 0.23f});
            RunFrames();
        }
        KeepScreen("net_hit.png");
        const Ref<Texture2D> after = New<Texture2D>(120, 80);
        after->ReadPixels(around, 0, 0);

        const Array<Vector3> pushed = cloth->vertices();
        ASSERT_EQ(still.Count(), pushed.Count());
        float deepest = 0;
        Vector3 where;
        for (int vertex = 0; vertex < still.Count(); ++vertex)
            if (const float push = pushed[vertex].z - still[vertex].z; push > deepest)
                deepest = push, where = pushed[vertex];
        EXPECT_GT(deepest, 0.1f) << "the back of the net gives way to the ball";
        EXPECT_LT(Vector3::Distance({where.x, where.y, 0}, {0.5f, 1.2f, 0}), 1.0f) << "around where the ball went in";
        int changed = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x) {
                const Color difference = after->GetPixel(x, y) - before->GetPixel(x, y);
                changed += std::max({std::abs(difference.r), std::abs(difference.g), std::abs(difference.b)}) > 0.1f;
            }
        EXPECT_GT(changed, 150) << "the net is drawn where the cloth has moved it";
    });
}

}
}
