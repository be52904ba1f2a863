#include "match/animation/ball/ball_action_executor.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/host/bridge/data_provider.h"
#include "match/scene/players/player_builder.h"
#include "match/scene/players/player_manager.h"
#include "match/scene/stadium/stadium_manager.h"
#include "platform/engine/canvas/surface/canvas.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/physics/cloth.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/render/texture2d.h"
#include "platform/engine/scene/transform.h"
#include "support/frames.h"
#include "support/kept_screen.h"
#include "support/screen_pixels.h"
#include "support/startup_sample.h"

#include <fmt/format.h>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

float Brightness(Color colour) {
    return (colour.r + colour.g + colour.b) / 3;
}

/// The share of the pixels around the point whose strongest channel is that one (0 red, 1 green, 2 blue).
float ShareOfChannel(Vector2 screen, int channel) {
    int strong = 0;
    int all = 0;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            const Color pixel = ReadPixel(static_cast<int>(screen.x) + dx, static_cast<int>(screen.y) + dy);
            const std::array<float, 3> rgb{pixel.r, pixel.g, pixel.b};
            strong += std::max_element(rgb.begin(), rgb.end()) - rgb.begin() == channel;
            ++all;
        }
    return static_cast<float>(strong) / static_cast<float>(all);
}

/// The sample's own match, as its scripts build and dress it: the stadium, 22 athletes in their sides' kits, each
/// with its own collider, the ball, the nets and the sun, at 1280 by 720. Once normal play runs, the interface is
/// put away and the match camera is taken over, so that chosen places can be seen.
class SampleStadium : public testing::Test {
protected:
    /// The sample boots once in a process, so each test sets the stage in a process of its own.
    void SetStage() {
        Screen::SetResolution(1280, 720, false);
        BootSample();
        ASSERT_TRUE(RunUntilShown("menu_kick_off"));
        SceneObject::Find("menu_kick_off")->GetComponent<UI::Button>()->onClick->Invoke();
        ASSERT_TRUE(RunUntil([] {
            const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance();
            const Ref<PlayerManager> manager = PlayerManager::GetInstance();
            if (!(DataProvider::publishedMatchTime > 1 && director && !director->isExecuting && manager &&
                  StadiumManager::GetInstance()))
                return false;
            // Every athlete back on the pitch from the cut-scenes' hiding place.
            for (const Ref<NormalTimePlayerBuilder>& athlete : manager->normalTimeAthletes)
                if (!athlete->sceneObject()->activeInHierarchy() || athlete->transform()->position().y < -1)
                    return false;
            return true;
        }));
        RunFrames(5);
        for (const Ref<EngineObject>& found : EngineObject::FindObjectsOfType(TypeOf<Canvas>()))
            if (const Ref<Canvas> canvas = Cast<Canvas>(found); canvas->isRootCanvas())
                canvas->enabled(false);
        camera = Camera::main();
        ASSERT_TRUE(camera);
        camera->transform()->SetParent(nullptr);
        for (const Ref<NormalTimePlayerBuilder>& builder : PlayerManager::GetInstance()->normalTimeAthletes)
            athletes.push_back(builder->sceneObject());
        ball = SceneObject::Find("Ball");
        ASSERT_TRUE(ball);
    }

    /// Puts the camera there, looking at `target`, and draws a frame, which the projected shadows follow.
    void Film(Vector3 from, Vector3 target) {
        camera->transform()->position(from);
        camera->transform()->LookAt(target);
        RunFrames();
        ReadPixel(0, 0);
    }

    /// The screen point where a world point is drawn.
    Vector2 Seen(Vector3 point) const {
        const Vector3 screen = camera->WorldToScreenPoint(point);
        return {screen.x, screen.y};
    }

    static bool OnScreen(Vector2 point) { return point.x >= 4 && point.x < 1276 && point.y >= 4 && point.y < 716; }

    Ref<Camera> camera;
    std::vector<Ref<SceneObject>> athletes;
    Ref<SceneObject> ball;
};

TEST_F(SampleStadium, ShowsBothKitsTheBallAndItsShadowAndARayNamesTheAthleteDrawnThere) {
    Testing::InOwnProcess([&] {
        SetStage();
        // High above the near touchline, so that no athlete hides another's chest.
        Film({-60, 45, 0}, {0, 0, 0});
        KeepScreen("stadium.png");
        std::array<int, 2> shown{}, kits{};
        Ref<SceneObject> aimed;
        for (size_t slot = 0; slot < athletes.size(); ++slot) {
            const Ref<SceneObject>& athlete = athletes[slot];
            const Ref<Transform> spine = athlete->transform()->Find("Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1");
            ASSERT_TRUE(spine) << athlete->name();
            const Vector2 chest = Seen(spine->position());
            if (!OnScreen(chest))
                continue;
            // The home side wears red and the away side blue, as the sample's kits paint them.
            const bool isHome = slot < 11;
            ++shown[isHome];
            kits[isHome] += ShareOfChannel(chest, isHome ? 0 : 2) > 0.4f;
            if (!aimed && !isHome)
                aimed = athlete;
        }
        EXPECT_GE(shown[1], 4) << "the camera sees home athletes";
        EXPECT_GE(shown[0], 4) << "and away ones";
        // An arm may swing in front of a chest.
        EXPECT_GE(kits[1] * 4, shown[1] * 3) << "the home kit shows where its athletes stand";
        EXPECT_GE(kits[0] * 4, shown[0] * 3) << "the away kit";

        // A ray from where an athlete's chest is drawn meets the collider that the sample gives the athlete.
        ASSERT_TRUE(aimed);
        const Vector2 aim = Seen(aimed->transform()->position() + Vector3(0, 1.1f, 0));
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay({aim.x, aim.y, 0}), hit));
        EXPECT_EQ(hit.collider->sceneObject()->name(), aimed->name());
        EXPECT_EQ(hit.collider, aimed->GetComponent<Collider>()) << "the athlete's own";

        // Close to the ball, from above and from the side away from the athletes beside it, so that the grass around
        // it is seen.
        const Vector3 at = ball->transform()->position();
        const Vector3 sun = Light::Sun()->transform()->forward();
        const Vector3 away = Vector3(sun.x, 0, sun.z).normalized();
        Vector3 crowd;
        for (const Ref<SceneObject>& athlete : athletes)
            if (const Vector3 stands = athlete->transform()->position(); Vector3::Distance(stands, at) < 3)
                crowd += Vector3(stands.x - at.x, 0, stands.z - at.z);
        const Vector3 side = crowd == Vector3() ? Vector3::back() : -crowd.normalized();
        Film(at + side * 1.2f + Vector3(0, 3.5f, 0), at);
        KeepScreen("stadium_ball.png");
        // Where the frame has put the ball.
        const Vector3 lies = ball->transform()->position();
        const Vector2 ballSeen = Seen(lies);
        ASSERT_TRUE(OnScreen(ballSeen));
        // White with black patches: its middle holds light grey pixels, which the grass has none of.
        int white = 0;
        for (int dx = -6; dx <= 6; ++dx)
            for (int dy = -6; dy <= 6; ++dy) {
                const Color pixel = ReadPixel(static_cast<int>(ballSeen.x) + dx, static_cast<int>(ballSeen.y) + dy);
                const float spread = std::max({pixel.r, pixel.g, pixel.b}) - std::min({pixel.r, pixel.g, pixel.b});
                white += Brightness(pixel) > 0.6f && spread < 0.15f;
            }
        EXPECT_GT(white, 20) << "the ball is drawn where it lies";
        const Vector3 ground(lies.x, 0.02f, lies.z);
        // Around the ball, just beyond it, and farther off.
        const auto brightestAndDarkest = [&](float reach) {
            float darkest = 1, brightest = 0;
            for (int step = 0; step < 16; ++step) {
                const Vector3 way = Quaternion::Euler(0, step * 22.5f, 0) * away;
                const Vector2 spot = Seen(ground + way * reach);
                if (!OnScreen(spot))
                    continue;
                const float seen = Brightness(ReadPixel(int(spot.x), int(spot.y)));
                darkest = std::min(darkest, seen), brightest = std::max(brightest, seen);
            }
            return std::pair(brightest, darkest);
        };
        const float shadowed = std::min(brightestAndDarkest(0.16f).second, brightestAndDarkest(0.2f).second);
        const float grass = brightestAndDarkest(0.6f).first;
        EXPECT_LT(shadowed, grass * 0.7f) << "the ball's shadow beside it is darker than the grass in the sun";
    });
}

// Seen from the pitch, each corner of the stadium is as solid as its stands: the camera clears to a colour that
// nothing in the stadium has, and none of it shows around the corner's middle, where the two stands meet.
TEST_F(SampleStadium, NoCornerLetsTheSkyThrough) {
    Testing::InOwnProcess([&] {
        SetStage();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color(1, 0, 1, 1);
        for (const float x : {-1.0f, 1.0f})
            for (const float z : {-1.0f, 1.0f}) {
                // Low over the pitch, towards a point of the corner 8 m up and as far beyond each wall as the
                // fourth step, below its tread.
                const Vector3 corner(x * 55, 7, z * 75);
                Film({x * 20, 6, z * 30}, corner);
                const Vector2 middle = Seen(corner);
                ASSERT_TRUE(middle.x >= 40 && middle.x < 1240 && middle.y >= 40 && middle.y < 680);
                const auto around = New<Texture2D>(81, 81);
                around->ReadPixels(Rect(middle.x - 40, middle.y - 40, 81, 81), 0, 0);
                int background = 0;
                for (int row = 0; row < 81; ++row)
                    for (int column = 0; column < 81; ++column) {
                        const Color pixel = around->GetPixel(column, row);
                        background += pixel.r > 0.8f && pixel.b > 0.8f && pixel.g < 0.35f;
                    }
                EXPECT_EQ(background, 0) << "at the corner at x " << x * 47 << ", z " << z * 65;
                if (x > 0 && z > 0)
                    KeepScreen("stadium_corner.png");
            }
    });
}

TEST_F(SampleStadium, TheNetBulgesWhereTheBallHitsIt) {
    Testing::InOwnProcess([&] {
        SetStage();
        const Ref<StadiumManager> stadium = StadiumManager::GetInstance();
        const Ref<Cloth> cloth = stadium->goalNet1;
        ASSERT_TRUE(cloth) << "the north net";
        // The ball is the test's to move from now on.
        EngineObject::DestroyImmediate(ball->GetComponent<BallActionExecutor>());
        stadium->EnableGoalNet();
        ball->transform()->position({0.5f, 1.2f, 50});
        Film({-14, 5, 44}, {0, 1.2f, 55});
        RunFrames(30);
        const Array<Vector3> still = cloth->vertices();
        // The pixels around where the ball meets the back of the net.
        const Vector2 back = Seen({0.5f, 1.2f, 57.3f});
        const Rect around(back.x - 60, back.y - 40, 120, 80);
        ReadPixel(0, 0);
        const Ref<Texture2D> before = New<Texture2D>(120, 80);
        before->ReadPixels(around, 0, 0);
        KeepScreen("net_still.png");
        for (int frame = 0; frame < 20; ++frame) {
            ball->transform()->position({0.5f, 1.2f, 54 + frame * 0.23f});
            RunFrames();
        }
        ReadPixel(0, 0);
        KeepScreen("net_hit.png");
        const Ref<Texture2D> after = New<Texture2D>(120, 80);
        after->ReadPixels(around, 0, 0);

        const Array<Vector3> pushed = cloth->vertices();
        ASSERT_EQ(still.Count(), pushed.Count());
        // The deepest push, and the middle of what gave way, weighed by how far.
        float deepest = 0;
        float pushes = 0;
        Vector3 where;
        for (int vertex = 0; vertex < still.Count(); ++vertex) {
            const float push = pushed[vertex].z - still[vertex].z;
            deepest = std::max(deepest, push);
            if (push > 0.05f)
                where += pushed[vertex] * push, pushes += push;
        }
        EXPECT_GT(deepest, 0.1f) << "the back of the net gives way to the ball";
        ASSERT_GT(pushes, 0);
        where = where / pushes;
        EXPECT_LT(Vector3::Distance({where.x, where.y, 0}, {0.5f, 1.2f, 0}), 0.8f)
            << "around where the ball went in: " << where.ToString();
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
