#include "match/animation/team/team_state_manager.h"
#include "match/host/emulator_input.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/record_conversions.h"
#include "match/host/records/wire.h"
#include "match/manual/gesture/finger_test.h"
#include "match/manual/gesture/path_renderer.h"
#include "platform/engine/canvas/events/event_data.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/physics/colliders.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/line_renderer.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene/layer_mask.h"
#include "script/dynamic/script_fixture.h"
#include "support/frames.h"
#include "support/testing.h"
#include "support/uiworld_scripts.h"

#include <cmath>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
namespace Wire = ::CoreGame::Entity;

constexpr float Degree = 0.017453292f;

// A shot record aimed at the pitch point, as the simulation's worker builds it; without a last touch when asked.
Entity::Action ShotAt(Vector2 target, Vector3 lastBall, bool withLastTouch = true) {
    flatbuffers::FlatBufferBuilder b;
    const Wire::Vector2 aim(target.x, target.y);
    Wire::ShootActionBuilder shot(b);
    shot.add_TargetPosition(&aim);
    shot.add_TargetPositionHeight(1);
    const auto shotOffset = shot.Finish();
    Wire::AthleteActionBuilder athlete(b);
    athlete.add_AthleteActionType(Wire::ActionType::Shoot);
    athlete.add_ShootAction(shotOffset);
    const auto athleteOffset = athlete.Finish();
    const Wire::Vector3 ball(lastBall.x, lastBall.y, lastBall.z);
    const auto lastOffset = Wire::CreateBallOffset(b, &ball, 0, 1);
    const Wire::Vector2 origin(0, 0);
    const auto start = Wire::CreateFrame(b, 0, &origin, &origin);
    Wire::ActionBuilder action(b);
    action.add_ActionStartFrame(start);
    action.add_AthleteAction(athleteOffset);
    if (withLastTouch)
        action.add_LastBallOffset(lastOffset);
    return Entity::FinishRecord<Entity::Action>(b, action.Finish());
}

// The user's forward 15 m out with the ball, the goal at z = 55 with its plane, the keeper in front of it and a match
// camera behind the shooter; a HUD rectangle of 1280 x 720 canvas units over the camera's pixels.
struct ShotRig {
    Ref<GameHub> hub = New<SceneObject>("Hub")->AddComponent<GameHub>();
    Ref<Camera> camera;
    Ref<FingerTest> gesture;
    Ref<Transform> ball;
    Ref<Transform> keeper;
    Ref<RectTransform> hud;

    ShotRig() {
        // The camera director would move the camera by itself: the gesture gets the camera as Init would give it.
        camera = New<SceneObject>("MainCamera")->AddComponent<Camera>();
        camera->sceneObject()->tag("MainCamera");
        camera->transform()->position(Vector3(0, 4, 30));
        camera->transform()->LookAt(Vector3(0, 1, 55));

        const Ref<SceneObject> ballObject = New<SceneObject>("Ball");
        ballObject->tag("Ball");
        ballObject->layer(LayerMask::NameToLayer("Ball"));
        ballObject->AddComponent<SphereCollider>()->radius = 0.3f;
        ball = ballObject->transform();
        ball->position(Vector3(0, 0.11f, 40));

        const Ref<Transform> goal = New<SceneObject>("Goal1")->transform();
        goal->position(Vector3(0, 0, 55));
        for (const auto& [name, x] : {std::pair{"LowerLeftCorner", -3.66f}, std::pair{"LowerRightCorner", 3.66f}}) {
            const Ref<Transform> corner = New<SceneObject>(name)->transform();
            corner->SetParent(goal);
            corner->position(Vector3(x, 0, 55));
        }
        const Ref<SceneObject> plane = New<SceneObject>("GoalPlane");
        plane->transform()->SetParent(goal);
        plane->transform()->position(Vector3(0, 1.5f, 55));
        plane->AddComponent<BoxCollider>()->size = Vector3(12, 4, 0.02f);
        hub->goal1 = goal;

        const Ref<SceneObject> keeperObject = New<SceneObject>("opponent1");
        keeperObject->layer(LayerMask::NameToLayer("Player"));
        keeperObject->AddComponent<CapsuleCollider>()->height = 2;
        keeper = keeperObject->transform();
        keeper->position(Vector3(0, 1, 53));
        const Ref<Transform> pelvis = New<SceneObject>("Bip001")->transform();
        pelvis->SetParent(keeper);
        pelvis->position(Vector3(0, 1, 53));
        hub->RegisterPlayer(11, keeper, nullptr, nullptr);

        hud = New<SceneObject>("FightMenu")->AddComponent<RectTransform>();
        hud->sizeDelta(Vector2(static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight())));
        const Ref<SceneObject> layer = New<SceneObject>("FingerTest");
        gesture = layer->AddComponent<FingerTest>();
        gesture->lineRenderer = layer->AddComponent<LineRenderer>();
        gesture->fightMenuManagerRectTransform = hud;
        gesture->mainCamera = camera;
        RunFrames();
        EmulatorInput::GetInstance()->SetIsTouchShoot(false);
        EmulatorInput::GetInstance()->SetIsManualSave(false);
    }

    ~ShotRig() { TeamStateManager::GetInstance()->Saver(0); }

    Vector2 Screen(Vector3 world) const {
        const Vector3 point = camera->WorldToScreenPoint(world);
        return {point.x, point.y};
    }

    static Ref<UI::PointerEventData> At(Vector2 screen) {
        const auto event = New<UI::PointerEventData>();
        event->position = screen;
        return event;
    }

    // Presses, drags through the points and lifts at the last one, the stroke taking `seconds` of unscaled time.
    void Stroke(const std::vector<Vector2>& points, float seconds) {
        gesture->OnPointerDown(At(points.front()));
        for (size_t i = 1; i < points.size(); ++i)
            gesture->OnDrag(At(points[i]));
        gesture->touchStartTime = Time::unscaledTime() - seconds;
        gesture->OnPointerUp(At(points.back()));
    }

    void ArmShot() { gesture->OnTouchShootActivated(ShotAt({1, 55}, ball->position()), nullptr); }
};

TEST(PathRenderer, KeepsTheTurnsAndTheFirstCrossingAsPointsCome) {
    const auto path = New<PathRenderer>(New<SceneObject>("Line")->AddComponent<LineRenderer>());
    path->AddPoint(Vector3(0, 0, 0));
    path->AddPoint(Vector3(3, 4, 0) * 0.99f);
    EXPECT_EQ(path->Points.Count(), 1) << "closer than 5 canvas units";
    // A square walked counter-clockwise turns a quarter at each corner; its fifth side crosses the first.
    for (const Vector3 corner : {Vector3(100, 0, 0), Vector3(100, 100, 0), Vector3(0, 100, 0), Vector3(0, 50, 0)})
        path->AddPoint(corner);
    EXPECT_NEAR(path->AccumulatedAngle(), 1.5f * Mathf::PI, 1e-5f);
    EXPECT_FALSE(path->IsSelfIntersect()) << "touching the first point's side is no crossing yet";
    path->AddPoint(Vector3(50, -20, 0));
    EXPECT_TRUE(path->IsSelfIntersect());
    EXPECT_EQ(path->lineRenderer->positionCount(), 0) << "the caller redraws";
    path->UpdateLines();
    EXPECT_EQ(path->lineRenderer->positionCount(), 6);
    EXPECT_EQ(path->lineRenderer->GetPosition(5), Vector3(50, -20, 0));
    // A point that a script moved in place is shown where it now is.
    path->Points[2] = Vector3(90, 10, 0);
    path->UpdateLines();
    EXPECT_EQ(path->lineRenderer->GetPosition(2), Vector3(90, 10, 0));
    path->Reset();
    EXPECT_EQ(path->Points.Count(), 0);
    EXPECT_EQ(path->AccumulatedAngle(), 0);
    EXPECT_FALSE(path->IsSelfIntersect());
    EXPECT_EQ(path->lineRenderer->positionCount(), 0);
}

TEST(PathRenderer, LeavesOutTheTwoSegmentsBeforeTheNewest) {
    // A zigzag whose newest segment meets only the one two back: not looked at, so no crossing.
    const auto path = New<PathRenderer>(nullptr);
    for (const Vector3 point : {Vector3(0, 0, 0), Vector3(100, 0, 0), Vector3(100, 50, 0), Vector3(50, -50, 0)})
        path->AddPoint(point);
    EXPECT_FALSE(path->IsSelfIntersect());
}

TEST(FingerTest, ControlPointIsTheApexOverTheBase) {
    // A right-angled triangle over 10 units: apex 5 to the side, right of the base for a stroke that bends left.
    const float quarter = Mathf::PI / 4;
    const Vector3 right = FingerTest::CalcControlPoint(Vector3(0, 0, 7), Vector3(10, 0, 0), quarter, quarter, true);
    EXPECT_NEAR(right.x, 5, 1e-4f);
    EXPECT_NEAR(right.y, -5, 1e-4f);
    EXPECT_EQ(right.z, 7);
    const Vector3 left = FingerTest::CalcControlPoint(Vector3(0, 0, 0), Vector3(10, 0, 0), quarter, quarter, false);
    EXPECT_NEAR(left.y, 5, 1e-4f);
    EXPECT_EQ(FingerTest::CalcControlPoint(Vector3(1, 2, 0), Vector3(9, 9, 0), 0, 0, true), Vector3(1, 2, 0));
}

TEST(FingerTest, QuickerStrokesShootFaster) {
    for (const auto& [seconds, speed] :
         {std::pair{0.1f, 40.0f}, {0.25f, 40.0f}, {0.625f, 35.0f}, {1.0f, 30.0f}, {2.0f, 30.0f}})
        EXPECT_FLOAT_EQ(FingerTest::ShotSpeed(seconds), speed) << seconds;
}

// A stroke from the ball that first heads right and then bends left into the goal, far more than 10 degrees off.
// The camera stands 10.73 m from the ball, which caps both curve angles at half that many degrees, 5.36; the control
// point then lies right of the ground line from the ball to the target, sin 5.365 / sin 169.27 = 0.5022 of its
// length out, and the 0.625 s stroke flies at 35 m/s.
TEST(FingerTest, ADrawnShotHandsOverItsTargetCurveAndFlightTime) {
    const ConsoleCapture console;
    ShotRig rig;
    rig.ArmShot();
    const Vector2 ball = rig.Screen(rig.ball->position());
    const Vector3 aim(1, 1, 55);
    const Vector2 end = rig.Screen(aim);
    std::vector<Vector2> stroke{ball};
    for (int i = 1; i <= 10; ++i) {
        const float share = i / 10.0f;
        const Vector2 straight = Vector2::Lerp(ball, end, share);
        stroke.push_back(straight + Vector2(120 * std::sin(share * Mathf::PI), 0));
    }
    rig.Stroke(stroke, 0.625f);
    EXPECT_EQ(console.Count("DataProvider continue on TouchShootComplete"), 1);
    EXPECT_FALSE(rig.gesture->touchable);
    EXPECT_TRUE(rig.gesture->isLeft);
    const float cap = 0.5f * Vector3::Distance(rig.ball->position(), rig.camera->transform()->position());
    ASSERT_NEAR(cap, 5.365f, 1e-3f);
    EXPECT_NEAR(rig.gesture->alpha, cap * Degree, 1e-6f);

    const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
    EXPECT_TRUE(input->GetIsTouchShoot());
    EXPECT_NEAR(input->GetShootTargetPositionX(), 1, 0.02f);
    EXPECT_NEAR(input->GetShootTargetPositionHeight(), 1, 0.02f);
    EXPECT_NEAR(input->GetShootTargetPositionY(), 55 - 0.01f, 0.01f) << "the plane's face towards the camera";
    const Vector2 from(0, 40);
    const Vector2 to(input->GetShootTargetPositionX(), input->GetShootTargetPositionY());
    const Vector2 base = to - from;
    const float angle = cap * Degree;
    const float length = base.magnitude() * std::sin(angle) / std::sin(Mathf::PI - 2 * angle);
    EXPECT_NEAR(length / base.magnitude(), 0.5022f, 1e-4f);
    // The base's unit vector turned clockwise by the angle.
    const Vector2 n = base.normalized();
    const Vector2 turned(n.x * std::cos(angle) + n.y * std::sin(angle), n.y * std::cos(angle) - n.x * std::sin(angle));
    EXPECT_NEAR(input->GetShootControlPointX(), from.x + turned.x * length, 1e-3f);
    EXPECT_NEAR(input->GetShootControlPointY(), from.y + turned.y * length, 1e-3f);
    EXPECT_GT(input->GetShootControlPointX(), 0) << "right of the line to the target";
    EXPECT_NEAR(input->GetFlyDuration(), base.magnitude() / 35, 1e-4f);
    EXPECT_EQ(rig.gesture->shootPath.startPosition, rig.ball->position());
    EXPECT_EQ(rig.gesture->shootPath.ProjectedEndPoint, Vector3(to.x, 0, to.y));

    // Disarmed: a time-out now hands over nothing more.
    rig.gesture->OnTouchShootTimedOut();
    EXPECT_EQ(console.Count("DataProvider continue on"), 1);
}

// Each refused stroke says why, clears the path and leaves the gesture armed for another.
TEST(FingerTest, RefusedStrokesAreLoggedAndMayBeRedrawn) {
    const ConsoleCapture console;
    ShotRig rig;
    rig.ArmShot();
    const Vector2 ball = rig.Screen(rig.ball->position());
    const Vector2 goal = rig.Screen(Vector3(1, 1, 55));
    // A spiral out from the ball never crosses itself and stays too short to be judged for its direction, but
    // winds more than a full turn.
    const Vector2 centre = ball + Vector2(0, 10);
    std::vector<Vector2> spiral;
    for (int i = 0; i <= 40; ++i) {
        const float angle = 1.2f * 2 * Mathf::PI * i / 40;
        const float radius = 10 + 5 * angle;
        spiral.push_back(centre + radius * Vector2(std::sin(angle), -std::cos(angle)));
    }
    // Up towards the goal, back to the right and across the first stretch.
    const std::vector<Vector2> crossing{ball, ball + Vector2(0, 100), ball + Vector2(0, 200), ball + Vector2(100, 150),
                                        ball + Vector2(-50, 50)};
    struct Case {
        const char* line;
        std::vector<Vector2> stroke;
    };
    const std::vector<Case> cases{
        {"Path accumulated angle too large", spiral},
        {"Path is self intersect", crossing},
        {"Path is not in valid range",
         {ball, ball + Vector2(100, -20), ball + Vector2(250, -30), ball + Vector2(400, -40)}},
        {"Path end point not in goal plane", {ball, Vector2::Lerp(ball, goal, 0.5f), goal + Vector2(0, 200)}},
    };
    for (const Case& refused : cases) {
        const int before = console.Count(refused.line);
        rig.Stroke(refused.stroke, 0.5f);
        EXPECT_EQ(console.Count(refused.line), before + 1) << refused.line;
        EXPECT_TRUE(rig.gesture->touchable) << refused.line;
        EXPECT_FALSE(rig.gesture->GetIsValidTouch()) << refused.line;
        EXPECT_EQ(rig.gesture->rawPath->Points.Count(), 0) << refused.line;
    }
    EXPECT_EQ(console.Count("DataProvider continue on"), 0);
    // A touch off the ball starts no stroke.
    rig.Stroke({ball + Vector2(200, 0), goal}, 0.5f);
    EXPECT_EQ(console.Count("Path end point"), 1);
    rig.Stroke({ball, Vector2::Lerp(ball, goal, 0.5f), goal}, 0.5f);
    EXPECT_EQ(console.Count("DataProvider continue on TouchShootComplete"), 1);
}

TEST(FingerTest, ADrawnSaveHandsOverTheSavePointAndTheKeepersPoint) {
    const ConsoleCapture console;
    ShotRig rig;
    TeamStateManager::GetInstance()->Saver(11);
    int ended = 0;
    rig.gesture->OnSaveOperationActivated(ShotAt({1, 55}, Vector3(0, 0.11f, 40)),
                                          FingerTest::DeactivatedCallback([&] { ++ended; }));
    const Vector2 keeper = rig.Screen(Vector3(0, 1, 53));
    // Below the ground line the save point is raised to the grass.
    const Vector2 low = rig.Screen(Vector3(-2.5f, -0.2f, 55));
    rig.Stroke({keeper, Vector2::Lerp(keeper, low, 0.5f), low}, 0.3f);
    EXPECT_EQ(console.Count("DataProvider continue on SaveOperationComplete"), 1);
    EXPECT_EQ(ended, 1);
    const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
    EXPECT_TRUE(input->GetIsManualSave());
    EXPECT_NEAR(input->GetSavePositionX(), -2.5f, 0.05f);
    EXPECT_EQ(input->GetSavePositionHeight(), 0);
    EXPECT_NEAR(input->GetSavePositionY(), 55, 0.02f);
    // The keeper's own point is where the camera sees his pelvis on the goal plane, behind him.
    EXPECT_NEAR(input->GetGoalkeeperPositionX(), 0, 1e-3f);
    EXPECT_NEAR(input->GetGoalkeeperPositionY(), 55, 0.02f);
    EXPECT_GT(input->GetGoalkeeperPositionHeight(), 0.5f);
    EXPECT_LT(input->GetGoalkeeperPositionHeight(), 1);
    EXPECT_FALSE(rig.gesture->touchable);
    rig.gesture->OnSaveOperationTimedOut();
    EXPECT_EQ(console.Count("DataProvider continue on"), 1) << "one answer per arming";
}

TEST(FingerTest, AnIdleSaveOrShotTimesOutOnce) {
    const ConsoleCapture console;
    ShotRig rig;
    TeamStateManager::GetInstance()->Saver(11);
    rig.gesture->OnSaveOperationActivated(ShotAt({1, 55}, Vector3(0, 0.11f, 40)), nullptr);
    // A touch beside the keeper starts nothing; a time-out then answers.
    rig.Stroke({rig.Screen(Vector3(3, 1, 53)), rig.Screen(Vector3(1, 1, 55))}, 0.3f);
    EXPECT_EQ(console.Count("DataProvider continue on"), 0);
    rig.gesture->OnTouchShootTimedOut();
    EXPECT_EQ(console.Count("DataProvider continue on"), 0) << "the shot's time-out leaves a save alone";
    rig.gesture->OnSaveOperationTimedOut();
    rig.gesture->OnSaveOperationTimedOut();
    EXPECT_EQ(console.Count("DataProvider continue on SaveOperationTimeOut"), 1);
    EXPECT_FALSE(EmulatorInput::GetInstance()->GetIsManualSave());

    // The automatic shot: at height 0 or 1 on the lower-left corner's goal line, flying the ground distance at 30.
    const Vector3 lastBall(2, 0.11f, 38);
    rig.gesture->OnTouchShootActivated(ShotAt({1, 54}, lastBall), nullptr);
    rig.gesture->OnTouchShootTimedOut();
    EXPECT_EQ(console.Count("DataProvider continue on TouchShootTimeout"), 1);
    const ShootPath& path = rig.gesture->shootPath;
    const Vector3 from = Entity::ActionExtension::GetLastBallPosition(ShotAt({1, 54}, lastBall));
    EXPECT_EQ(path.startPosition, from);
    EXPECT_EQ(path.endPosition.x, 1);
    EXPECT_TRUE(path.endPosition.y == 0 || path.endPosition.y == 1);
    EXPECT_EQ(path.endPosition.z, 55);
    EXPECT_FLOAT_EQ(path.flyDuration, Vector2::Distance(Vector2(from.x, from.z), Vector2(1, 55)) / 30);
    EXPECT_FALSE(EmulatorInput::GetInstance()->GetIsTouchShoot());

    // A record without its last touch is answered all the same, from where the ball is.
    rig.gesture->OnTouchShootActivated(ShotAt({1, 54}, lastBall, false), nullptr);
    rig.gesture->OnTouchShootTimedOut();
    EXPECT_EQ(console.Count("DataProvider continue on TouchShootTimeout"), 2);
    EXPECT_EQ(rig.gesture->shootPath.startPosition, rig.ball->position());
}

// A training shot goes to the match world's scripts as "train_start_shoot" with its six values, and neither to the
// menus' scripts nor to the simulation.
TEST(FingerTest, ATrainingShotGoesToTheMatchWorldsScripts) {
    const ConsoleCapture console;
    ShotRig rig;
    const BridgeState world;
    world.Expect({{"clr.LuaExt.LuaEvent.Init(coroutine.create(function() end)) shots = {} "
                   "return luaevt.reg('train_start_shoot', function(_, ...) shots[#shots + 1] = {...} end)",
                   "1"}});
    RunUi(R"(
        menuShots = 0
        luaevt.reg("train_start_shoot", function() menuShots = menuShots + 1 end)
    )");
    rig.gesture->OnTrainTouchShootActivated(rig.hub->goal1);
    const Vector2 ball = rig.Screen(rig.ball->position());
    // Released just wide of the post, in the frame's reach, so the end is pulled to the post.
    const Vector2 wide = rig.Screen(Vector3(5, 1, 55));
    rig.Stroke({ball, Vector2::Lerp(ball, wide, 0.5f), wide}, 0.25f);
    EXPECT_EQ(console.Count("DataProvider continue on"), 0);
    EXPECT_FALSE(rig.gesture->touchable);
    EXPECT_TRUE(rig.gesture->isTraining);
    EXPECT_EQ(RunUi("return menuShots").As<int>(), 0);
    const ShootPath& path = rig.gesture->shootPath;
    EXPECT_EQ(path.endPosition.x, ActionLayerUtils::GoalWidth);
    // Start, end and control point, the flight time, then the start and the end on the ground.
    const auto point = [](Vector3 p) { return fmt::format("{:.2f} {:.2f} {:.2f}", p.x, p.y, p.z); };
    world.Expect({{"local shot = shots[1] local function p(v) return string.format('%.2f %.2f %.2f', v.x, v.y, v.z) "
                   "end return #shots, select('#', unpack(shot)), p(shot[1]), p(shot[2]), p(shot[3]), "
                   "string.format('%.3f', shot[4]), p(shot[5]), p(shot[6])",
                   fmt::format("1, 6, {}, {}, {}, {:.3f}, {}, {}", point(path.startPosition), point(path.endPosition),
                               point(path.controlPoint), path.flyDuration, point(path.ProjectedStartPoint),
                               point(path.ProjectedEndPoint))
                       .c_str()}});
    EXPECT_NEAR(path.flyDuration,
                Vector3::Distance(path.ProjectedStartPoint, path.ProjectedEndPoint) / FingerTest::ShotSpeed(0.25f),
                1e-5f);
}

}
}
