#include "camera_fixture.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/camera/camera_ctrl_utils.h"
#include "match/cutscenes/camera/camera_parameters.h"
#include "match/host/records/wire.h"
#include "match/scene/effects/image_effects.h"
#include "platform/engine/maths/mathf.h"
#include "platform/engine/scene/running_routine.h"
#include "support/uiworld_scripts.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <optional>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using Entity::MatchEventType;
using Utils = CameraCtrlUtils;

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

Entity::Action ManualOperate(bool isDribble, int times) {
    namespace Wire = ::CoreGame::Entity;
    flatbuffers::FlatBufferBuilder b(128);
    const Wire::Vector2 position(0, 0);
    const Wire::Vector2 facing(0, 1);
    const auto start = Wire::CreateFrame(b, 0, &position, &facing);
    Wire::ManualOperateActionBuilder choice(b);
    choice.add_IsDribbleOperation(isDribble);
    choice.add_ManualOperateTimes(times);
    const auto choiceOffset = choice.Finish();
    Wire::AthleteActionBuilder athlete(b);
    athlete.add_AthleteActionType(Wire::ActionType::ManualOperate);
    athlete.add_ManualOperateAction(choiceOffset);
    const auto athleteOffset = athlete.Finish();
    return Entity::FinishRecord<Entity::Action>(b, Wire::CreateAction(b, 0, 0, start, athleteOffset));
}

BallSegment Segment(BallAction::BallActionType type, Vector3 start, Vector3 end, float time, int owner = 3) {
    return {
        .ballActionType = type, .start = start, .end = end, .startTime = 10, .endTime = 10 + time, .ballOwner = owner};
}

using MatchCameraTest = MatchCamera;

TEST_F(MatchCameraTest, PlaysTheOpeningSequenceMoveAfterMove) {
    ExpectNear(Position(), {-45, 3, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
    EXPECT_TRUE(LooksAt({50, 14, 0}));
    const float start = Now();
    RunSeconds(2.5);
    ExpectNear(Position(), {-45 + 5 * (Now() - start) / 5, 3, 0});
    while (Now() - start <= 5) {
        RunFrames(1);
        if (Now() - start <= 5)
            EXPECT_LT(Position().x, -39.99f);
    }
    // The first frame past its time starts the second move.
    ExpectNear(Position(), {0, 9, -68}, 0.05f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50);
    RunSeconds(5.1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
    EXPECT_NEAR(Position().x, 39, 1e-3f);
    // An interpolated move stays exactly at its end with nothing queued after it.
    RunSeconds(8);
    ExpectNear(Position(), {39, 5, -55});
    ExpectNear(ctrl->GetCameraLookAt(), {31, 4, -48});
    EXPECT_FLOAT_EQ(ctrl->DefaultHorizontalFOV(),
                    2 * std::atan(std::tan(27 * 0.017453292f * 0.5f) * 16 / 9) * 57.29578f);
    EXPECT_FLOAT_EQ(ctrl->DefaultNearClipPanel(), 0.3f);
}

/// A first move from (0, 10, 0) to (10, 10, 0) at 30 degrees, looking from (0, 0, 30) to (0, 0, lookEndZ), then a
/// one-second move that holds (0, 20, 0) at 35 degrees.
void QueueTwoMoves(CameraCtrl& ctrl, float firstTime, float lookEndZ) {
    ctrl.EnqueueCameraMoveAction(New<CameraMoveAction>(Vector3(0, 10, 0), Vector3(10, 10, 0), Vector3(0, 0, 30),
                                                       Vector3(0, 0, lookEndZ), firstTime, 0.0f, 30.0f, true));
    ctrl.EnqueueCameraMoveAction(New<CameraMoveAction>(Vector3(0, 20, 0), Vector3(0, 20, 0), Vector3(0, 0, 30),
                                                       Vector3(0, 0, 30), 1.0f, 0.0f, 35.0f, true));
}

TEST_F(MatchCameraTest, AQueuedMoveWaitsUntilThePreviousMoveHasFullyRun) {
    Idle();
    QueueTwoMoves(*ctrl, 1.0f, 30);
    RunFrames(1);
    const float start = Now();
    ExpectNear(Position(), {0, 10, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 30);
    while (Now() - start < 1) {
        RunFrames(1);
        if (Now() - start <= 1)
            EXPECT_FLOAT_EQ(Position().y, 10);
    }
    RunFrames(1);
    ExpectNear(Position(), {0, 20, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 35);
}

TEST_F(MatchCameraTest, AMoveOfNoTimeLandsOnItsEndAtOnceAndLetsTheNextStartOnTheNextFrame) {
    Idle();
    QueueTwoMoves(*ctrl, 0.0f, 40);
    RunFrames(1);
    ExpectNear(Position(), {10, 10, 0});
    ExpectNear(ctrl->GetCameraLookAt(), {0, 0, 40});
    RunFrames(1);
    ExpectNear(Position(), {0, 20, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 35);
}

TEST_F(MatchCameraTest, FramesEachRestartAtItsSpot) {
    struct Case {
        const char* what;
        MatchEventType event;
        Vector3 ball;
        Vector3 position;
        Vector3 lookAt;
        float fov;
        BroadcastSpot spot;
    };
    const float aspect = 16.0f / 9;
    const Vector3 nearWing(-41, 1, 20);
    const Vector3 nearCorner(-41, 1, 55);
    const float nearWingView = Vector3::Distance(nearWing, {0, 1, 44});
    const Case cases[] = {
        {"kick-off", MatchEventType::NontimedKickOff, {}, {-60, 20, 0}, {0, 0, 0}, 27, BroadcastSpot::MainSpot},
        // Play runs towards the north goal without a hub.
        {"penalty", MatchEventType::PenaltyKick, {}, {0, 3, 26}, {0, 0.7f, 49.5f}, 27, BroadcastSpot::Special},
        {"central free kick",
         MatchEventType::CenterDirectFreeKick,
         {0, 0, 25},
         {0, 5, 5},
         {0, 0.7f, 40},
         27,
         BroadcastSpot::Special},
        {"near wing free kick",
         MatchEventType::WingDirectFreeKick,
         {-30, 0, 20},
         nearWing,
         {0, 1, 44},
         Utils::CalcFovByViewWidth(nearWingView, nearWingView * 22 / 37, aspect),
         BroadcastSpot::Special},
        {"far wing free kick",
         MatchEventType::WingDirectFreeKick,
         {30, 0, 20},
         {-40, 12, 0},
         {30, 0, 20},
         Utils::CalcFovByViewWidth(Vector3::Distance({-40, 12, 0}, {30, 0, 20}), 10, aspect),
         BroadcastSpot::Special},
        {"near throw-in",
         MatchEventType::ThrowIn,
         {-36, 0, 10},
         {-55, 12, 10},
         {-30, 0, 10},
         27,
         BroadcastSpot::MainSpot},
        {"far throw-in",
         MatchEventType::ThrowIn,
         {36, 0, -30},
         {-9, 12, -25},
         {23, 0, -30},
         27,
         BroadcastSpot::MainSpot},
        {"near corner",
         MatchEventType::CornerKick,
         {-36, 0, 54.5f},
         nearCorner,
         {0, 1, 44},
         Utils::CalcFovByHorizontalInShotPosition(nearCorner, {0, 1, 44}, {}, aspect),
         BroadcastSpot::Special},
        {"far corner",
         MatchEventType::CornerKick,
         {36, 0, -54.5f},
         {-40, 12, 0},
         {36, 0, -54.5f},
         Utils::CalcFovByViewWidth(Vector3::Distance({-40, 12, 0}, {36, 0, -54.5f}), 10, aspect),
         BroadcastSpot::Special},
        {"shoot-out kick",
         MatchEventType::PenaltyShootOutKick,
         {},
         {0, 9.31f, 20},
         {0, 1.05f, 48.45f},
         27,
         BroadcastSpot::Special},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ball->transform()->position(c.ball);
        ctrl->SetCameraByMatchEvent(c.event, 3);
        RunFrames(1);
        ExpectNear(Position(), c.position);
        ExpectNear(ctrl->GetCameraLookAt(), c.lookAt);
        EXPECT_TRUE(LooksAt(c.lookAt));
        EXPECT_NEAR(camera->fieldOfView, c.fov, 1e-3f);
        EXPECT_EQ(ctrl->broadcastSpot, c.spot);
        EXPECT_EQ(ctrl->cameraScene, CameraScene::NormalMatch);
    }

    // A goal kick rises from behind the kicking side's own line towards the centre spot, at 52 degrees.
    ball->transform()->position({3, 0, -49});
    ctrl->SetCameraByMatchEvent(MatchEventType::GoalKick, 0);
    RunFrames(1);
    EXPECT_EQ(ctrl->broadcastSpot, BroadcastSpot::BaseLineSpot);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 52);
    EXPECT_NEAR(Position().z, -57, 0.01f);
    RunSeconds(12);
    EXPECT_TRUE(Position().z == -57 || std::abs(Position().z + 60) < 0.05f) << Position().ToString();
    EXPECT_GT(Position().y, 2.9f);

    // Another event leaves the camera where the reset left it.
    const Vector3 before = Position();
    ctrl->SetCameraByMatchEvent(MatchEventType::Substitution, 0);
    RunSeconds(1);
    ExpectNear(Position(), before);
}

TEST_F(MatchCameraTest, ASetPieceFramingHandsBackToTheMainSpotOnceItsTimeHasRunAndPlayGoesOn) {
    ball->transform()->position({0, 0.11f, 25});
    ctrl->SetCameraByMatchEvent(MatchEventType::CenterDirectFreeKick, 4);
    RunFrames(1);
    const BallSegment shot = Segment(BallAction::BallActionType::Shoot, {0, 0.11f, 25}, {3, 1.6f, 55}, 1);
    // Within the framing's 3 s the ball's frames leave it alone.
    ctrl->CheckBroadcastSpotSwitch(shot);
    RunSeconds(2);
    EXPECT_EQ(ctrl->broadcastSpot, BroadcastSpot::Special);
    ExpectNear(Position(), {0, 5, 5});
    RunSeconds(1.1);
    ctrl->CheckBroadcastSpotSwitch(shot);
    EXPECT_EQ(ctrl->broadcastSpot, BroadcastSpot::MainSpot);
    RunFrames(1);
    // The move starts from the main spot's place for the ball: 45 m out in x at most down to -55, z within 25.
    ExpectNear(Position(), {-45, 12, 25}, 0.05f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 27);
    EXPECT_LE(ctrl->GetCameraLookAt().x, 23);
}

// The training camp's opening camera stands at its first catcher; a missing module, or a catcher without both
// coordinates, sets none and raises nothing.
TEST_F(MatchCameraTest, TheTrainingCampsOpeningCameraNeedsItsModuleAndBothCoordinates) {
    const ConsoleCapture console;
    UiEnv();
    const auto scenes = [](const char* initPosition) {
        RunUi(fmt::format("package.loaded['emulator.TrainingCampScenesInfo'] = {{{{stateName = "
                          "'TrainingCampNormalPlayOn', activeAthletesInfo = {{player = {{{{catchBallSeq = 2}}, "
                          "{{catchBallSeq = 1, initPosition = {}}}}}}}}}}}",
                          initPosition));
    };
    const struct {
        const char* initPosition;
        bool framed;
    } cases[] = {{nullptr, false}, {"{y = 20}", false}, {"{x = 4}", false}, {"{x = 4, y = 20}", true}};
    for (const auto& [initPosition, framed] : cases) {
        Idle();
        if (initPosition)
            scenes(initPosition);
        else
            RunUi(R"(
                package.loaded["emulator.TrainingCampScenesInfo"] = nil
                table.insert(package.loaders, 1, function(wanted)
                    if wanted == "emulator.TrainingCampScenesInfo" then error("module '" .. wanted .. "' not found", 0) end
                end))");
        ctrl->SetPosAndLookAt({-40, 12, 0}, {0, 0, 0});
        ctrl->SetTrainingCampInitCamera();
        RunSeconds(1.5);
        EXPECT_EQ(Vector3::Distance(Position(), {-40, 12, 0}) > 1, framed)
            << (initPosition ? initPosition : "no module");
    }
    RunUi("table.remove(package.loaders, 1)");
    EXPECT_EQ(console.Count("emulator.TrainingCampScenesInfo"), 1) << "the missing module is told of once";
    EXPECT_TRUE(console.Errors().empty()) << testing::PrintToString(console.Errors());
}

TEST_F(MatchCameraTest, TheFinalWhistleSequenceSweepsItsLookAtOverFifteenSeconds) {
    ctrl->SetGameOverCameraMoveActions();
    RunFrames(1);
    ExpectNear(Position(), {44, 22, -55});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
    const float start = Now();
    RunSeconds(7.5);
    ExpectNear(ctrl->GetCameraLookAt(), {-6, 6, -24 + 32 * (Now() - start) / 15});
    RunSeconds(8);
    ExpectNear(ctrl->GetCameraLookAt(), {-6, 6, 8});
    ExpectNear(Position(), {44, 22, -55});
}

TEST_F(MatchCameraTest, AResetLeavesASideSpotAndRestartsBothCoolDowns) {
    ctrl->broadcastSpot = BroadcastSpot::FarSideSpot;
    ctrl->sideSpotBallOwner = 15;
    RunSeconds(3);
    ctrl->ResetCameraStates();
    EXPECT_EQ(ctrl->broadcastSpot, BroadcastSpot::MainSpot);
    EXPECT_EQ(ctrl->sideSpotBallOwner, -1);
    EXPECT_FLOAT_EQ(ctrl->lastFarSideSpotTime, Now());
    EXPECT_FLOAT_EQ(ctrl->lastNearSideSpotTime, Now());
    // At the main spot leaving a side spot only forgets the watched athlete.
    ctrl->sideSpotBallOwner = 4;
    RunSeconds(1);
    ctrl->TryExitSideSpot();
    EXPECT_EQ(ctrl->sideSpotBallOwner, -1);
    EXPECT_LT(ctrl->lastNearSideSpotTime, Now());
}

TEST_F(MatchCameraTest, ASideSpotTurnsAndZoomsWithoutMovingAndEndsEarlyInAPassToSomeoneElse) {
    Idle();
    // No athlete is watched without a hub: the spot looks at the segment's end.
    BallSegment run = Segment(BallAction::BallActionType::Dribble, {-33, 0, 0}, {-33, 0, 8}, 2, -1);
    ctrl->EnterSideSpot(BroadcastSpot::NearSideSpot, run, 0.5f);
    EXPECT_EQ(ctrl->broadcastSpot, BroadcastSpot::NearSideSpot);
    ExpectNear(Position(), {-41, 1, 8});
    ExpectNear(ctrl->GetCameraLookAt(), {-33, 1, 8});
    EXPECT_TRUE(LooksAt({-33, 1, 8}));
    EXPECT_FLOAT_EQ(ctrl->moveDuration, 1);
    EXPECT_FLOAT_EQ(ctrl->lastNearSideSpotTime, Now());
    // Within the cool-down neither spot opens again.
    EXPECT_FALSE(ctrl->CheckSideSpotEnter(BroadcastSpot::NearSideSpot, run, true, 0));

    ctrl->CheckBroadcastSpotSwitch(run);
    EXPECT_FLOAT_EQ(camera->fieldOfView, Utils::CalcFovByViewHeight(8, 5));
    RunSeconds(0.5);
    ExpectNear(Position(), {-41, 1, 8});

    BallSegment pass = Segment(BallAction::BallActionType::Pass, {-33, 0, 8}, {-20, 0, 20}, 2);
    pass.nextBallOwner = 5;
    ctrl->OnBallActionStart(pass);
    RunSeconds(0.1);
    ctrl->CheckBroadcastSpotSwitch(pass);
    EXPECT_EQ(ctrl->broadcastSpot, BroadcastSpot::NearSideSpot);
    RunSeconds(0.15);
    ctrl->CheckBroadcastSpotSwitch(pass);
    EXPECT_EQ(ctrl->broadcastSpot, BroadcastSpot::MainSpot);
    EXPECT_EQ(ctrl->sideSpotBallOwner, -1);
    RunFrames(1);
    // Back to the main spot: it starts from the place for where the ball is, here still at the centre spot.
    ExpectNear(Position(), {-45, 12, 0}, 0.2f);
}

TEST_F(MatchCameraTest, TakesNoPositionLookAtOrFieldOfViewThatIsNotFinite) {
    Idle();
    ctrl->SetPosAndLookAt({-40, 12, 0}, {0, 0, 0});
    ctrl->ModifyNormalFov(30);
    ctrl->ModifyNormalFov(nan);
    EXPECT_FLOAT_EQ(ctrl->normalFov, 30);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 30);
    ctrl->SetPosAndLookAt({nan, 1, 1}, {infinity, 0, 0});
    ExpectNear(Position(), {-40, 12, 0});
    ExpectNear(ctrl->GetCameraLookAt(), {0, 0, 0});
    EXPECT_TRUE(LooksAt({0, 0, 0}));

    ctrl->EnqueueCameraMoveAction(New<CameraMoveAction>(Vector3(nan, 0, 0), Vector3(0, -infinity, 0),
                                                        Vector3(0, nan, 0), Vector3(0, 0, 0), 1.0f, 0.0f, nan, true));
    ctrl->EnqueueCameraMoveAction(New<CameraMoveAction>(Vector3(-40, 12, 0), Vector3(nan, nan, nan), Vector3(0, 0, 0),
                                                        Vector3(0, 0, 0), 1.0f, 0.0f, 28.0f));
    RunSeconds(3);
    ExpectNear(Position(), {-40, 12, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 28);
    EXPECT_TRUE(LooksAt({0, 0, 0}));

    // A shot or save from nowhere leaves the picture as it was.
    ctrl->OnShootViewStart({nan, 0, 0}, {0, nan, 0}, nullptr);
    RunSeconds(2);
    ExpectNear(Position(), {-40, 12, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 30);
}

TEST_F(MatchCameraTest, TheShotViewArrivesBehindTheShooterOnceAndBacksAwayAfterTheShot) {
    Idle();
    ctrl->SetPosAndLookAt({-40, 12, 0}, {0, 0, 10});
    int arrivals = 0;
    const Vector3 shooter(5, 0, 30);
    ctrl->OnShootViewStart({5, 0.11f, 30.5f}, shooter, CameraCtrl::MoveEndCallback([&] { ++arrivals; }));
    EXPECT_EQ(ctrl->broadcastSpot, BroadcastSpot::Special);
    ExpectNear(ctrl->shootTargetGate, CameraParameters::gate2);
    // Far from the shot: the longest move.
    EXPECT_FLOAT_EQ(ctrl->moveDuration, 1);
    const float start = Now();
    while (Now() - start <= 1) {
        RunFrames(1);
        if (Now() - start <= 1)
            EXPECT_EQ(arrivals, 0);
    }
    EXPECT_EQ(arrivals, 1);
    const Vector3 there = Position();
    RunSeconds(1);
    EXPECT_EQ(arrivals, 1);
    ExpectNear(Position(), there);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 27);

    // Behind the shooter on the line from the goal, above; the shooter and the crossbar in the picture, one above
    // the other.
    const Vector3 fromGoal = Vector3(shooter.x, 0, shooter.z - 55).normalized();
    const Vector3 toCamera = Vector3(there.x - shooter.x, 0, there.z - shooter.z);
    EXPECT_NEAR(Vector3::Dot(toCamera.normalized(), fromGoal), 1, 1e-4f);
    EXPECT_GT(there.y, 1);
    const Vector3 shooterSeen = camera->WorldToViewportPoint(shooter);
    const Vector3 barSeen = camera->WorldToViewportPoint({0, 2.44f, 55});
    EXPECT_NEAR(shooterSeen.x, 0.5f, 1e-3f);
    EXPECT_NEAR(barSeen.x, 0.5f, 1e-3f);
    EXPECT_GT(shooterSeen.y, 0);
    EXPECT_LT(shooterSeen.y, barSeen.y);
    EXPECT_LT(barSeen.y, 1);

    ctrl->OnShootViewEnd();
    RunSeconds(1.1);
    Vector3 back = Vector3(there.x, 0, there.z) + Vector3(there.x, 0, there.z - 55).normalized() * 20;
    back.y = 10;
    ExpectNear(Position(), back);
    EXPECT_TRUE(LooksAt(CameraParameters::gate2));
    EXPECT_FALSE(ctrl->inShootView);
    // A second end, with no view open, does nothing.
    ctrl->OnShootViewEnd();
    RunSeconds(1);
    ExpectNear(Position(), back);
}

TEST_F(MatchCameraTest, TheShotViewArrivesBehindTheShooterFromAnyDistance) {
    // A shooter on the pitch's middle line, the ball at his feet, shooting at the north goal from further and further
    // out. Up to about 47.6 m the framing follows the angle that grows with the distance; from there on the camera
    // stays a metre behind him instead of moving into him or in front of him.
    struct Case {
        float distance;
        std::optional<Vector3> position;
        std::optional<Vector3> target;
    };
    const Case cases[] = {
        {30, Vector3(0, 4.4798f, 5.5990f), Vector3(0, 0.6985f, 33.6116f)},
        {45, Vector3(0, 0.6093f, 5.9233f), Vector3(0, 0.1889f, 13.4845f)},
        {47.6f, {}, {}},
        {60, {}, {}},
        {90, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} m out", c.distance));
        Idle();
        ctrl->SetPosAndLookAt({-40, 12, 0}, {0, 0, 10});
        const Vector3 shooter(0, 0, 55 - c.distance);
        ctrl->OnShootViewStart(shooter + Vector3(0, 0.11f, 0), shooter, nullptr);
        // Within a centimetre: the look-at point lies some 30 m out, and the angles are worked in single precision.
        if (c.position && c.target) {
            ExpectNear(ctrl->destPos, *c.position, 0.01f);
            ExpectNear(ctrl->destLookAtPos, *c.target, 0.01f);
        }
        const Vector3 there = ctrl->destPos;
        const Vector3 target = ctrl->destLookAtPos;
        ASSERT_TRUE(std::isfinite(there.x) && std::isfinite(there.y) && std::isfinite(there.z)) << there.ToString();
        ASSERT_TRUE(std::isfinite(target.x) && std::isfinite(target.y) && std::isfinite(target.z)) << target.ToString();
        EXPECT_NEAR(there.x, 0, 1e-4f);
        EXPECT_LE(there.z, shooter.z - 0.99f);
        EXPECT_GE(there.y, 0);
        // It looks from behind him towards the goal.
        EXPECT_GT(target.z - there.z, 0.99f);
        RunSeconds(1.1);
        ExpectNear(Position(), there);
        EXPECT_TRUE(LooksAt(target));
    }
}

TEST_F(MatchCameraTest, AShakeRunsOutAndHoldsThePictureUntilItIsEnded) {
    Idle();
    ctrl->SetPosAndLookAt({-40, 12, 0}, {0, 0, 0});
    ctrl->StartShakeCamera();
    ctrl->EnqueueCameraMoveAction(New<CameraMoveAction>(Vector3(0, 30, 0), Vector3(0, 30, 0), Vector3(0, 0, 10),
                                                        Vector3(0, 0, 10), 1.0f, 0.0f, 20.0f));
    ctrl->ForceSwitchCamera();
    float moved = 0;
    // 60 frames of 0.005 each, and a last one for what the floats leave over.
    for (int frame = 0; frame < 62; ++frame) {
        RunFrames(1);
        const float off = (Position() - Vector3(-40, 12, 0)).magnitude();
        EXPECT_LE(off, 0.3f + 1e-4f);
        moved = std::max(moved, off);
    }
    EXPECT_GT(moved, 0.01f);
    const Vector3 still = Position();
    RunSeconds(2);
    ExpectNear(Position(), still, 1e-5f);
    ctrl->EndShakeCamera();
    RunFrames(1);
    ExpectNear(Position(), {0, 30, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 20);
}

TEST_F(MatchCameraTest, LeavesTheKickOffFramingForThreeSegmentsAndFollowsThePlayAfter) {
    // A replay's camera may have left the near clip plane far out; the kick-off brings it back.
    camera->nearClipPlane = 18;
    ctrl->SetCameraByMatchEvent(MatchEventType::TimedKickOff, 0);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.3f);
    RunFrames(1);
    const auto dribble = [](Vector3 end, float time) {
        return Segment(BallAction::BallActionType::Dribble, {0, 0, 0}, end, time);
    };
    for (int segment = 0; segment < 3; ++segment) {
        ctrl->OnBallActionStart(dribble({10, 0, 30}, 2));
        RunFrames(3);
        ExpectNear(Position(), {-60, 20, 0});
    }
    // Too short a segment is let go, and so is a short throw from beyond the touchline.
    ctrl->OnBallActionStart(dribble({10, 0, 30}, 0.15f));
    ctrl->OnBallActionStart(Segment(BallAction::BallActionType::Pass, {-37.5f, 0, 0}, {-33.5f, 0, 0}, 2));
    RunFrames(3);
    ExpectNear(Position(), {-60, 20, 0});

    ctrl->OnBallActionStart(dribble({10, 0, 30}, 1));
    RunSeconds(8);
    // Re-centred at 45 m from the ball in x, following it in z up to 25 m, 12 m high.
    ExpectNear(Position(), {-35, 12, 25}, 0.05f);
    const Vector3 look = ctrl->GetCameraLookAt();
    EXPECT_GE(look.x, -23);
    EXPECT_LE(look.x, 23);
}

TEST_F(MatchCameraTest, ASegmentThatStartsWhileTheMatchStandsStillGetsAMoveOfItsOwnLength) {
    Idle();
    Time::timeScale(0);
    ctrl->OnBallActionStart(Segment(BallAction::BallActionType::Dribble, {0, 0, 0}, {10, 0, 30}, 1.5f));
    RunFrames(1);
    EXPECT_FLOAT_EQ(ctrl->moveDuration, 1.5f);
    Time::timeScale(1);
    RunSeconds(10);
    ExpectNear(Position(), {-35, 12, 25}, 0.05f);
}

TEST_F(MatchCameraTest, TheSaveCameraFliesBehindTheGoalCallsBackOnceAndHoldsItsNearClipPlane) {
    Idle();
    ctrl->SetPosAndLookAt({-10, 5, 45}, {0, 0, 50});
    int arrivals = 0;
    // Without a hub shooter and keeper stand at the centre spot: the north goal, 55 m away, at 45 degrees.
    ctrl->StartSaveOperationCamera(14, CameraCtrl::MoveEndCallback([&] { ++arrivals; }));
    EXPECT_EQ(ctrl->broadcastSpot, BroadcastSpot::Special);
    EXPECT_FLOAT_EQ(ctrl->destFov, 45);
    EXPECT_FLOAT_EQ(ctrl->moveDuration, 1);
    const float start = Now();
    RunFrames(6);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    while (Now() - start < 1) {
        RunFrames(1);
        if (Now() - start < 1)
            EXPECT_EQ(arrivals, 0);
    }
    RunFrames(1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(ctrl->inSaveOperationStay);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45);
    const Vector3 there = Position();
    EXPECT_FLOAT_EQ(there.y, 1.25f);
    EXPECT_GT(there.z, 55);
    EXPECT_LE(std::abs(there.x), 1.83f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, ctrl->destNearClipPanel);
    // The posts stand about equally far off the line of sight: the bisector is taken through their feet, so at the
    // camera's height they differ by a fraction of a degree.
    const float west = Vector3::Angle(Forward(), Vector3(-3.66f, 1.25f, 55) - there);
    const float east = Vector3::Angle(Forward(), Vector3(3.66f, 1.25f, 55) - there);
    EXPECT_GT(west, 20);
    EXPECT_NEAR(west, east, 0.2f);
    RunSeconds(2);
    EXPECT_EQ(arrivals, 1);
    ExpectNear(Position(), there, 0);

    ctrl->ResetCameraStates();
    RunSeconds(2.1);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.3f);
    EXPECT_FALSE(ctrl->isRestoreNearClipPanel);
}

TEST_F(MatchCameraTest, TheAttackViewSwingsBehindTheAthleteAndTurnsByFingerWithinItsLimits) {
    Idle();
    ctrl->SetPosAndLookAt({-40, 12, 0}, {0, 0, 0});
    const Vector3 athlete(10, 0, 0);
    ctrl->OnPreManualOperateViewStart(athlete, ManualOperate(true, 1));
    EXPECT_FLOAT_EQ(ctrl->manualOperationViewCameraDist, 8);
    EXPECT_FLOAT_EQ(ctrl->manualOperationViewCameraHeight, 3);
    EXPECT_FLOAT_EQ(ctrl->destFov, 50);
    ctrl->OnManualOperateViewStart(athlete, ManualOperate(true, 1));
    EXPECT_FLOAT_EQ(ctrl->moveDuration, 2);
    RunSeconds(2.1);
    const Vector3 behind = Utils::CalculateCameraBehindPosition(athlete, CameraParameters::gate2, 8, 3);
    ExpectNear(Position(), behind);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50);
    const Vector3 ahead = athlete + (CameraParameters::gate2 - athlete).normalized() * 6;
    EXPECT_TRUE(LooksAt(ahead));

    // 100 pixels to the right turn the view 6 degrees; the camera stays behind the athlete, opposite the look.
    const Vector3 forward = (CameraParameters::gate2 - athlete).normalized() * 6;
    ctrl->OnFingerRotate({100, 0});
    const Vector3 turned = ctrl->destLookAtPos - athlete;
    EXPECT_NEAR(Vector3::Angle({turned.x, 0, turned.z}, {forward.x, 0, forward.z}), 6, 1e-2f);
    ExpectNear(turned, Utils::RotateXz(forward, -6));
    RunFrames(1);
    ExpectNear(Position(), Utils::CalculateCameraBehindPosition(athlete, ctrl->destLookAtPos, 8, 3));
    // A long drag stops at 150 degrees on the side it turned to, either way.
    ctrl->OnFingerRotate({2500, 0});
    ExpectNear(ctrl->destLookAtPos, athlete + Utils::RotateXz(forward, -150));
    ctrl->OnFingerRotate({-1000, 0});
    ctrl->OnFingerRotate({-4500, 0});
    ExpectNear(ctrl->destLookAtPos, athlete + Utils::RotateXz(forward, 150));

    // A later operation, with the choice view open, goes straight there in 0.7 s; a shot prompt stands 15 m back and
    // 12 m up.
    TeamStateManager::GetInstance()->InManualOperateView(true);
    ctrl->OnPreManualOperateViewStart({0, 0, 20}, ManualOperate(false, 2));
    ctrl->OnManualOperateViewStart({0, 0, 20}, ManualOperate(false, 2));
    EXPECT_FLOAT_EQ(ctrl->moveDuration, 0.7f);
    RunSeconds(0.8);
    ExpectNear(Position(), {0, 12, 5});
    TeamStateManager::GetInstance()->InManualOperateView(false);
}

TEST_F(MatchCameraTest, SkillZonesAndDelayedCallsRunOnRealTime) {
    Idle();
    // The skill-zone views run on the steps of a queued move.
    ctrl->EnqueueCameraMoveAction(New<CameraMoveAction>(Vector3(0, 10, 0), Vector3(0, 10, 0), Vector3(0, 0, 20),
                                                        Vector3(0, 0, 20), 0.0f, 0.0f, 27.0f, true));
    RunFrames(1);
    int shown = 0;
    Time::timeScale(0.1f);
    ctrl->OnManualOperateShowSkillZone(CameraCtrl::MoveEndCallback([&] { ++shown; }));
    RunSeconds(0.15);
    EXPECT_EQ(shown, 0);
    RunSeconds(0.1);
    EXPECT_EQ(shown, 1);
    const Vector3 back =
        Vector3(0, 10, 0) + (Vector3(0, 10, 0) - Vector3(0, 0, 20)).normalized() * 18 + Vector3(0, 10, 0);
    ExpectNear(Position(), back);
    int hidden = 0;
    ctrl->OnManualOperateHideSkillZone(CameraCtrl::MoveEndCallback([&] { ++hidden; }));
    RunSeconds(0.3);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(ctrl->isCameraFollowPlayer);
    EXPECT_FALSE(ctrl->isLerpMove);
    Time::timeScale(1);

    int called = 0;
    const Ref<RunningRoutine> cancelled =
        ctrl->StartRoutine(ctrl->DelayedCall(0.5f, CameraCtrl::MoveEndCallback([&] { ++called; })));
    RunSeconds(0.2);
    ctrl->StopRoutine(cancelled);
    RunSeconds(1);
    EXPECT_EQ(called, 0);
}

TEST_F(MatchCameraTest, ATakeOverStopsEveryMoveUntilItIsGivenBack) {
    ctrl->SetIsTakenOver(true);
    EXPECT_EQ(container->transform()->rotation(), Quaternion::identity());
    container->transform()->position({1, 2, 3});
    ctrl->SetKickOffCamera();
    RunSeconds(1);
    ExpectNear(Position(), {1, 2, 3});
    ctrl->SetIsTakenOver(false);
    RunFrames(1);
    ExpectNear(Position(), {-60, 20, 0});
}

TEST_F(MatchCameraTest, BlursAndUnblursItsOwnPicture) {
    ctrl->SetCameraBlur();
    const Ref<RapidBlurEffect> blur = eye->GetComponent<RapidBlurEffect>();
    ASSERT_TRUE(blur);
    EXPECT_TRUE(blur->enabled());
    EXPECT_EQ(blur->DownSampleNum, 3);
    EXPECT_FLOAT_EQ(blur->BlurSpreadSize, 6);
    EXPECT_EQ(blur->BlurIterations, 2);
    blur->BlurIterations = 5;
    ctrl->SetCameraBlurOver();
    EXPECT_FALSE(blur->enabled());
    ctrl->SetCameraBlur();
    EXPECT_TRUE(blur->enabled());
    EXPECT_EQ(blur->BlurIterations, 5);
    EXPECT_EQ(eye->GetComponents(TypeOf<RapidBlurEffect>()).Count(), 1);
}

}
}
