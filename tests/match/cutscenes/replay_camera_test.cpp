#include "match/animation/maths/random.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/cutscenes/camera/camera_ctrl_utils.h"
#include "match/cutscenes/replay/camera_playback_ctrl.h"
#include "match/cutscenes/replay/camera_playback_initializer.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"

#include <map>

namespace qx {
namespace {

using namespace Engine;
using Kind = PlaybackCameraType;
using Init = CameraPlaybackInitializer;
using ActType = BallAction::BallActionType;

/// A goal from open play: the ball starts with athlete 9 at (10, 0, 30), who shoots from (2, 0.1, 35) into the north
/// goal; a pass to him directly precedes the shot when `nonstop`.
PlaybackClip OpenPlayGoal(bool nonstop, Vector3 reset = {10, 0, 30}) {
    PlaybackClip clip;
    BallAction dribble;
    dribble.dribble = {0, 1, reset, reset, 9};
    BallAction pass;
    pass.ballActionType = ActType::Pass;
    pass.pass = {1, 2, reset, {2, 0.1f, 35}, 9, 8, BallAction::BallPass::BallPassType::NormalPass};
    BallAction shot;
    shot.ballActionType = ActType::Shoot;
    shot.shoot.startTime = 2;
    shot.shoot.endTime = 3;
    shot.shoot.startPoint = {2, 0.1f, 35};
    shot.shoot.endPoint = {1, 1.2f, 55.5f};
    shot.shoot.shooterId = 8;
    clip.ballActions = nonstop ? std::vector{dribble, pass, shot} : std::vector{dribble, shot};
    clip.IndexBallActions();
    return clip;
}

TEST(ReplayCameraPresets, PlaceTheCameraWhereItsKindStands) {
    const PlaybackClip clip = OpenPlayGoal(false);
    struct Case {
        CameraInitializer preset;
        Kind kind;
        Vector3 position, lookAt;
        float fov;
    };
    const Case cases[] = {
        {Init::Normal_22Yard_Camera_Init, Kind::TwentyTwoYardCamera, {-61, 18, 38.5f}, {0, 0, 34.25f}, 20},
        {Init::Normal_22Yard_Close_Up_Camera_Init, Kind::TwentyTwoYardCloseUpCamera, {-61, 18, 38.5f}, {10, 0, 35}, 12},
        {Init::Normal_High_Behind_Goal_Camera_Init, Kind::HighBehindGoalCamera, {0, 11, 65}, {5, 0, 37}, 27},
        {Init::Normal_Corner_Camera_Init, Kind::CornerCamera, {-40, 5, 57}, {10, 0, 30}, 12},
        {Init::Normal_Low_Behind_Goal_Camera_Init, Kind::LowBehindGoalCamera, {-9, 1, 59}, {10, 0, 30}, 6},
        {Init::Normal_Main_Spot_Close_Up_Camera_Init, Kind::MainSpotCloseUpCamera, {-40, 12, 0}, {10, 0, 30}, 6},
        {Init::Normal_Mini_Camera_Init, Kind::MiniCamera, {-0.5f, 1.55f, 57.4f}, {5, 0, 42.5f}, 50},
        {Init::Normal_Hothead_Camera_Init,
         Kind::HotheadCamera,
         {5 / 37.0f, 4, 58.5584f},
         {3.0946f, 2.8f, 49.9909f},
         40},
        {Init::Corner_Kick_Init1, Kind::Special, {-50, 10, 45}, {1, 0, 44.8f}, 14},
        {Init::Corner_Kick_Init2, Kind::Special, {-50, 10, 20}, {1, 0, 44.8f}, 14},
        {Init::Goal_Kick_High_Behind_Goal_Camera_Init, Kind::HighBehindGoalCamera, {0, 15, -67}, {0, -15, 0}, 45},
        {Init::Goal_Kick_Main_Spot_Camera_Init, Kind::MainCamera, {-40, 12, 0}, {10, 0, 30}, 27},
    };
    for (const Case& c : cases) {
        const PlaybackCameraStart start = c.preset(clip, 1);
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(start.cameraType, c.kind);
        EXPECT_LT(Vector3::Distance(start.position, c.position), 1e-3f) << start.position.x << " " << start.position.z;
        EXPECT_LT(Vector3::Distance(start.lookAt, c.lookAt), 1e-3f) << start.lookAt.x << " " << start.lookAt.z;
        EXPECT_FLOAT_EQ(start.fov, c.fov);
    }
    // A ball at x = 0 counts as on the positive side.
    EXPECT_EQ(Init::Normal_Corner_Camera_Init(OpenPlayGoal(false, {0, 0, 30}), 1).position.x, -40);
    // The halfway camera stands on the shot's line where it crosses the halfway line.
    EXPECT_NEAR(Init::Normal_Halfway_Close_Up_Camera_Init(clip, 1).position.x, 76 / 20.5f, 1e-4f);
}

TEST(ReplayCameraPresets, GeometryFollowsTheBall) {
    EXPECT_NEAR(CameraCtrlUtils::CalcFovByViewWidth(60, 10, 16 / 9.0f), 5.37f, 0.01f);
    EXPECT_EQ(CameraCtrlUtils::CalcFovByViewWidth(1, 10, 16 / 9.0f), 60);
    EXPECT_NEAR(CameraCtrlUtils::CalcFovByViewHeight(5, 5), 53.13f, 0.01f);
    EXPECT_EQ(CameraCtrlUtils::CalcFovByViewHeight(200, 5), 2);
    EXPECT_EQ(CameraCtrlUtils::MapBallPosititionToHotheadCameraPosition({0, 0, 38.5f}, 1).z, 59);
    EXPECT_EQ(CameraCtrlUtils::MapBallPosititionToHotheadCameraPosition({0, 0, -38.5f}, 1).z, 57);
    EXPECT_EQ(CameraCtrlUtils::MapBallPosititionToRopewayCameraPosition({0, 0, 45}, 1).z, 33);
}

struct ReplayCameraDirector : testing::Test {
    ReplayCameraDirector() {
        const Ref<SceneObject> rig = New<SceneObject>("Camera");
        camera = rig->AddComponent<Camera>();
        director = New<CameraPlaybackCtrl>(rig->transform(), camera);
    }
    ~ReplayCameraDirector() override { MathUtils::Random::RandomSeed(); }

    /// The kinds chosen over many replays of the clip, at pass `n` after passes 1 to n - 1.
    std::map<Kind, int> KindsAt(const PlaybackClip& clip, int n, int replays = 300) {
        std::map<Kind, int> kinds;
        director->SetPlaybackClip(clip);
        for (int replay = 0; replay < replays; ++replay) {
            for (int pass = 1; pass <= n; ++pass)
                director->StartPlaybackCamera(pass);
            ++kinds[director->cameraType];
        }
        return kinds;
    }

    Ref<Camera> camera;
    Ref<CameraPlaybackCtrl> director;
};

TEST_F(ReplayCameraDirector, ChoosesByGoalTypeAndPass) {
    MathUtils::Random::RandomSeed(7);
    // A nonstop shot's second pass takes the corner camera whenever the first used the hothead one.
    for (const auto& [kind, count] : KindsAt(OpenPlayGoal(true), 2))
        EXPECT_TRUE(kind == Kind::CornerCamera || kind == Kind::HotheadCamera) << static_cast<int>(kind);
    director->SetPlaybackClip(OpenPlayGoal(true));
    for (int replay = 0; replay < 50; ++replay) {
        director->StartPlaybackCamera(1);
        if (director->cameraType != Kind::HotheadCamera)
            continue;
        director->StartPlaybackCamera(2);
        EXPECT_EQ(director->cameraType, Kind::CornerCamera);
    }
    // Penalties: the ropeway camera two times in three, the hothead one otherwise.
    PlaybackClip penalty = OpenPlayGoal(false);
    penalty.ClipType = PlaybackClipType::Goal_Penalty;
    const std::map<Kind, int> kinds = KindsAt(penalty, 1, 3000);
    EXPECT_NEAR(kinds.at(Kind::RopewayCamera) / 3000.0, 2 / 3.0, 0.04);
    EXPECT_EQ(kinds.at(Kind::RopewayCamera) + kinds.at(Kind::HotheadCamera), 3000);
}

TEST_F(ReplayCameraDirector, ACornerAlternatesItsPairAndASetPieceWithoutAnAthleteKeepsTheCamera) {
    PlaybackClip corner = OpenPlayGoal(false);
    corner.ClipType = PlaybackClipType::Goal_CornerKick;
    director->SetPlaybackClip(corner);
    std::vector<float> depths;
    for (int pass = 1; pass <= 3; ++pass) {
        director->StartPlaybackCamera(pass);
        depths.push_back(director->container->position().z);
    }
    EXPECT_EQ(depths[0], depths[2]);
    EXPECT_NE(depths[0], depths[1]);
    EXPECT_TRUE(depths[0] == 45 || depths[0] == 20);

    PlaybackClip freeKick = corner;
    freeKick.ClipType = PlaybackClipType::Goal_CenterDirectFreeKick;
    freeKick.ballActions.front().dribble.dribbler = 30;
    director->SetPlaybackClip(freeKick);
    director->container->position({1, 2, 3});
    // The near clip plane goes back to the match camera's own, whatever the pass chooses.
    const Ref<SceneObject> eye = New<SceneObject>("MainCamera");
    eye->AddComponent<CameraCtrl>()->DefaultNearClipPanel(0.45f);
    camera->nearClipPlane = 18;
    director->StartPlaybackCamera(1);
    EXPECT_EQ(director->container->position(), Vector3(1, 2, 3));
    EXPECT_EQ(camera->nearClipPlane, 0.45f);
    EngineObject::Destroy(eye);
}

TEST_F(ReplayCameraDirector, StepsMoveTowardTheirTargetsEvenWithoutBallProgress) {
    director->SetPlaybackClip(OpenPlayGoal(false));
    director->InitPlaybackCamera(Kind::CornerCamera, {-40, 5, 57}, {10, 0, 30}, 12);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 12);
    BallSegment segment;
    segment.ballActionType = ActType::Shoot;
    segment.end = {1, 1.2f, 55.5f};
    segment.endTime = 1;
    director->OnBallSegmentStart(segment);
    ASSERT_TRUE(director->lerpLookAt);
    const float before = Vector3::Distance(director->lookAt, segment.end);
    for (int frame = 0; frame < 10; ++frame) {
        Testing::RunFrames();
        director->Update();
    }
    EXPECT_LT(Vector3::Distance(director->lookAt, segment.end), before);
    // The damped step reaches its target and stays there.
    Vector3 velocity;
    Vector3 at(0, 0, 0);
    for (int step = 0; step < 200; ++step)
        at = CameraCtrlUtils::SmoothDamp(at, {10, 0, 0}, velocity, 0.5f, 100, 1 / 30.0f);
    EXPECT_LT(Vector3::Distance(at, {10, 0, 0}), 1e-3f);
    EXPECT_LT(Vector3::Distance(CameraCtrlUtils::SlerpPositions({10, 0, 0}, {0, 0, 20}, 0.5f),
                                Vector3(15 * std::sqrt(0.5f), 0, 15 * std::sqrt(0.5f))),
              1e-3f);
}

TEST(ReplayCameraHandOver, TheMatchCameraRunsTheDirectorEachFrameOfAReplayOnly) {
    const Ref<SceneObject> container = New<SceneObject>("CameraContainer");
    const Ref<SceneObject> eye = New<SceneObject>("MainCamera");
    eye->transform()->SetParent(container->transform());
    const Ref<CameraCtrl> ctrl = eye->AddComponent<CameraCtrl>();
    ctrl->camera = eye->AddComponent<Camera>();
    ctrl->cameraContainerTransform = container->transform();
    PlaybackClip corner = OpenPlayGoal(false);
    corner.ClipType = PlaybackClipType::Goal_CornerKick;
    ctrl->InitPlayback(corner);
    ctrl->StartPlayback(1);
    ASSERT_TRUE(ctrl->playbackCameraCtrl);
    EXPECT_EQ(ctrl->cameraScene, CameraScene::Playback);
    EXPECT_EQ(container->transform()->position().x, -50) << "the corner preset places the container";
    EXPECT_FLOAT_EQ(ctrl->camera->fieldOfView, 14);

    BallSegment segment;
    segment.ballActionType = ActType::Pass;
    segment.end = {-20, 0, 40};
    segment.endTime = 1;
    ctrl->OnBallActionStart(segment);
    const Vector3 before = ctrl->playbackCameraCtrl->lookAt;
    Testing::RunFrames(5);
    const Vector3 moved = ctrl->playbackCameraCtrl->lookAt;
    EXPECT_LT(Vector3::Distance(moved, segment.end), Vector3::Distance(before, segment.end));
    // A segment too short for the match camera is too short for the replay's too.
    BallSegment flick = segment;
    flick.end = {-25, 0, 45};
    flick.endTime = 0.15f;
    ctrl->OnBallActionStart(flick);
    EXPECT_EQ(ctrl->playbackCameraCtrl->segment.end, segment.end);

    // A shake of the goal view holds the frame over the director's own moves.
    ctrl->playbackCameraCtrl->cameraType = Kind::Goal;
    ctrl->playbackCameraCtrl->SetLerpPosition(container->transform()->position(), {30, 20, 0}, 50);
    ctrl->playbackCameraCtrl->SetMoveTime(0.5f);
    const Vector3 shakenFrom = container->transform()->position();
    ctrl->CheckGoalViewCameraShake();
    ASSERT_TRUE(ctrl->isShake);
    Testing::RunFrames(10);
    EXPECT_LE(Vector3::Distance(container->transform()->position(), shakenFrom), 0.3f + 1e-4f);
    ctrl->EndShakeCamera();
    Testing::RunFrames(10);
    EXPECT_GT(Vector3::Distance(container->transform()->position(), shakenFrom), 1) << "then the director goes on";
    const Vector3 afterShake = ctrl->playbackCameraCtrl->lookAt;

    ctrl->OnPlaybackEnds();
    Testing::RunFrames(5);
    EXPECT_EQ(ctrl->playbackCameraCtrl->lookAt, afterShake) << "out of the replay the director rests";
    BallSegment later = segment;
    later.end = {5, 0, 5};
    ctrl->OnBallActionStart(later);
    EXPECT_EQ(ctrl->playbackCameraCtrl->segment.end, segment.end) << "nor does it take ball segments";
    EngineObject::Destroy(container);
}

}
}
