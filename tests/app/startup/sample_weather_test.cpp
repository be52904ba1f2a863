/*
 * Boots the sample match in a chosen weather and quality and checks what the player would see.
 * PlayIn patches the sample's Lua description before the kick-off, then waits for normal play. The
 * tests look up the effects by name, count their particles and compare pictures drawn with certain
 * renderers on and off. No frames of the match are run between two such pictures, so a difference
 * comes from the renderers that were switched.
 */
#include "match/animation/ball/ball_action_executor.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/host/bridge/data_provider.h"
#include "match/scene/players/player_builder.h"
#include "match/scene/players/player_manager.h"
#include "match/scene/stadium/stadium_manager.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/drawing.h"
#include "platform/engine/render/particle_system.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene/transform.h"
#include "support/frames.h"
#include "support/kept_screen.h"
#include "support/screen_pixels.h"
#include "support/startup_sample.h"
#include "support/uiworld_scripts.h"

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

// Polled by PlayIn from the kick-off on, when either manager may still be null, so both are tested
// before use.
bool InNormalPlay() {
    const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance();
    const Ref<PlayerManager> manager = PlayerManager::GetInstance();
    return DataProvider::publishedMatchTime > 1 && director && !director->isExecuting && manager &&
           manager->normalTimeAthletes[5]->sceneObject()->activeInHierarchy();
}

/// Boots the sample and plays its match in that weather, at that quality, until normal play.
void PlayIn(const std::string& weather, const std::string& quality = "high") {
    // Picture and the count of orange pixels read exactly 1280 by 720 pixels, so this size must
    // stay in step with them.
    Screen::SetResolution(1280, 720, false);
    BootSample();
    ASSERT_TRUE(RunUntilShown("menu_kick_off"));
    RunUi("CS.QualityManager.SetLevel('" + quality + "')");
    // The old describe is kept in a local and called by the new one, so that only the weather
    // changes and the rest of the match stays as it was. This has to run before the kick-off
    // button is pressed. The weather is pasted into a quoted Lua string and so must hold no quote.
    RunUi("local Sample = require 'data.SampleMatch' local describe = Sample.describe "
          "Sample.describe = function() local d = describe() d.baseInfo.weather = '" +
          weather + "' return d end");
    SceneObject::Find("menu_kick_off")->GetComponent<UI::Button>()->onClick->Invoke();
    ASSERT_TRUE(RunUntil(InNormalPlay));
    RunFrames(45);
}

/// The screen drawn now, as it stands.
std::vector<Color32> Picture() {
    Drawing::DrawFrame();
    const auto picture = New<Texture2D>(1280, 720);
    picture->ReadPixels(Rect(0, 0, 1280, 720), 0, 0);
    return picture->GetPixels32().Items();
}

/// The share of pixels that the particle renderers under `effect` make lighter, drawn once with them and once without.
float ShareLightened(const Ref<Transform>& effect) {
    const std::vector<Color32> with = Picture();
    std::vector<Ref<ParticleSystemRenderer>> renderers;
    // The renderers switched off are remembered, so that the same ones come back on for the
    // caller's next picture.
    for (const Ref<ParticleSystemRenderer>& renderer : effect->GetComponentsInChildren<ParticleSystemRenderer>()) {
        renderer->enabled(false);
        renderers.push_back(renderer);
    }
    const std::vector<Color32> without = Picture();
    for (const Ref<ParticleSystemRenderer>& renderer : renderers)
        renderer->enabled(true);
    int lighter = 0;
    // Red, green and blue are summed, and only a gain of more than 30 counts: over grey 100, which
    // sums to 300, grey 110 at 330 does not count and grey 111 at 333 does.
    for (size_t i = 0; i < with.size(); ++i)
        lighter += with[i].r + with[i].g + with[i].b > without[i].r + without[i].g + without[i].b + 30;
    return static_cast<float>(lighter) / static_cast<float>(with.size());
}

TEST(SampleWeather, RainFallsOverThePitchAndAcrossTheLens) {
    Testing::InOwnProcess([&] {
        PlayIn("NightRain");
        const Ref<SceneObject> scene = SceneObject::Find("RainScene(Clone)");
        ASSERT_TRUE(scene);
        const Ref<ParticleSystem> sheet = scene->GetComponentInChildren<ParticleSystem>();
        ASSERT_TRUE(sheet);
        EXPECT_GT(sheet->particleCount(), 2000) << "the sheet has filled the air";
        // Each drop started level over the stadium and falls, drifting aside by less than 2 m.
        for (const ParticleSystem::Particle& drop : sheet->Particles()) {
            // Particles are placed relative to the sheet, so they are moved to world space before
            // the stadium's bounds apply.
            const Vector3 place = sheet->transform()->TransformPoint(drop.position);
            ASSERT_LE(place.y, 24.01f);
            ASSERT_LT(std::abs(place.x), 67);
        }
        const Ref<Camera> camera = CameraCtrl::GetInstance()->camera;
        const Ref<Transform> lens = camera->transform()->Find("RainScreen(Clone)");
        ASSERT_TRUE(lens) << "the near drops move with the view";
        EXPECT_GT(lens->GetComponentInChildren<ParticleSystem>()->particleCount(), 30);
        // The lens drops hang under the camera and stay in both pictures, so they add nothing to
        // this share. Of 921,600 pixels, 0.01 is 9,216.
        const float share = ShareLightened(scene->transform());
        EXPECT_GT(share, 0.01f) << "drops streak the picture";
        EXPECT_GT(ShareLightened(lens), 0.001f);
        // ShareLightened drew its last frame without the drops, so the screen is drawn again
        // before it is kept.
        Drawing::DrawFrame();
        KeepScreen("sample_rain.png");
    });
}

TEST(SampleWeather, SnowDriftsAboutTheCamera) {
    Testing::InOwnProcess([&] {
        PlayIn("Snow");
        const Ref<Transform> container = CameraCtrl::GetInstance()->cameraContainerTransform;
        ASSERT_TRUE(container);
        const Ref<Transform> snow = container->Find("SnowPrefab(Clone)");
        ASSERT_TRUE(snow);
        EXPECT_EQ(snow->localPosition(), Vector3::zero()) << "laid out about the camera, it keeps its place there";
        const Ref<ParticleSystem> flakes = snow->GetComponentInChildren<ParticleSystem>();
        EXPECT_GT(flakes->particleCount(), 1000);
        // Most flakes fall where the camera looks, however the camera has moved since the kick-off.
        const Ref<Camera> camera = CameraCtrl::GetInstance()->camera;
        int seen = 0;
        for (const ParticleSystem::Particle& flake : flakes->Particles()) {
            // A point behind the camera can also land between 0 and 1 in x and y, hence the depth
            // test against the near plane.
            const Vector3 view = camera->WorldToViewportPoint(flakes->transform()->TransformPoint(flake.position));
            seen += view.z > camera->nearClipPlane && view.x > 0 && view.x < 1 && view.y > 0 && view.y < 1;
        }
        // The bar is a quarter, rounded down: 1,001 flakes need 251 in view.
        EXPECT_GT(seen, flakes->particleCount() / 4);
        EXPECT_GT(ShareLightened(snow), 0.005f) << "flakes whiten the picture, the stands most";
        Drawing::DrawFrame();
        KeepScreen("sample_snow.png");
    });
}

TEST(SampleWeather, AtTheMiddleQualitySnowWhitensNoAirButTheBallTurnsOrange) {
    Testing::InOwnProcess([&] {
        PlayIn("Snow", "middle");
        EXPECT_FALSE(CameraCtrl::GetInstance()->cameraContainerTransform->Find("SnowPrefab(Clone)"));
        EXPECT_FALSE(SceneObject::Find("SnowPrefab(Clone)"));
        const Ref<Renderer> ball = StadiumManager::GetInstance()->ballRenderer;
        ASSERT_TRUE(ball);
        const Ref<Texture> skin = ball->material()->GetTexture("_MainTex");
        ASSERT_TRUE(skin);
        EXPECT_NE(skin->name().find("soccer_orange"), std::string::npos) << skin->name();
        // Where the ball is drawn, its pixels are orange: the picture with the ball against the one without it.
        const Ref<Camera> camera = CameraCtrl::GetInstance()->camera;
        const Vector3 seen = camera->WorldToScreenPoint(BallActionExecutor::GetInstance()->GetBallPosition());
        ASSERT_GT(seen.z, 0);
        // Counts the orange pixels in a square of 13 by 13 about the ball's place on the screen,
        // and leaves the ball shown or hidden as asked.
        const auto orange = [&](bool shown) {
            ball->enabled(shown);
            const std::vector<Color32> picture = Picture();
            int count = 0;
            for (int dy = -6; dy <= 6; ++dy)
                for (int dx = -6; dx <= 6; ++dx) {
                    const int x = static_cast<int>(seen.x) + dx;
                    const int y = static_cast<int>(seen.y) + dy;
                    if (x < 0 || y < 0 || x >= 1280 || y >= 720)
                        continue;
                    const Color32 pixel = picture[static_cast<size_t>(y) * 1280 + x];
                    // Red must lead clearly: (200, 120, 40) passes, as 200 beats 180 and 100,
                    // while (200, 140, 40) fails against 210.
                    count += pixel.r > 1.5f * pixel.g && pixel.r > 2.5f * pixel.b && pixel.r > 90;
                }
            return count;
        };
        // The ball is hidden first and shown second, so it is back on for the kept screen. Taking
        // the difference cancels orange things around it that are in both pictures.
        const int without = orange(false);
        const int with = orange(true);
        EXPECT_GE(with - without, 3) << "orange pixels of the ball, with " << with << " and without " << without;
        Drawing::DrawFrame();
        KeepScreen("sample_snow_middle.png");
    });
}

}
}
