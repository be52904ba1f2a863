#include "match/animation/layer/action_layer_utils.h"
#include "match/animation/layer/athletes_on_pitch.h"
#include "match/host/hub/game_hub.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/scene/transform.h"
#include "support/process.h"
#include "support/testing.h"

#include <cmath>
#include <set>

namespace qx {
namespace {

using namespace Engine;
using PassType = BallAction::BallPass::BallPassType;
using EventType = Entity::MatchEventType;
using Testing::ConsoleCapture;
using testing::ElementsAre;

void ExpectWithin(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(ActionLayerFlight, InterDribbleLinesAreClampedAtTheirEnds) {
    const struct {
        float distance, angle, acceleration;
    } cases[] = {{0.5f, 12, 0.45f}, {1, 12, 0.45f}, {3, 18.5f, 0.31f}, {5, 25, 0.17f}, {6, 25, 0.1f}, {10, 25, 0.1f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(ActionLayerUtils::CalInterDribbleRotateAngle(c.distance), c.angle, 1e-4f) << c.distance;
        EXPECT_NEAR(ActionLayerUtils::CalInterDribbleAcceleration(c.distance), c.acceleration, 1e-4f) << c.distance;
    }
}

TEST(ActionLayerFlight, ShortPassBetweenDribblesFollowsTheBallsHeight) {
    const struct {
        float from, to;
        PassType expected;
    } cases[] = {{0.3f, 0.2f, PassType::UnloadBall},
                 {0.3f, 0.25f, PassType::PassSimulatedDribble},
                 {0.1f, 0.3f, PassType::Lob},
                 {0.1f, 0.29f, PassType::PassSimulatedDribble},
                 {0.1f, 0.1f, PassType::PassSimulatedDribble}};
    for (const auto& c : cases)
        EXPECT_EQ(ActionLayerUtils::DecideInterDribblePassType({0, c.from, 0}, {3, c.to, 2}), c.expected)
            << c.from << " to " << c.to;
}

TEST(ActionLayerFlight, VerticalSpeedsUnderDragReachTheEndHeight) {
    for (const float duration : {0.3f, 1.0f, 2.5f})
        EXPECT_EQ(ActionLayerUtils::CalShootInitialVerticalSpeed({0, 0.1f, 0}, {5, 0.1f, 9}, duration), 0);
    const float w0 = ActionLayerUtils::CalShootInitialVerticalSpeed({0, 0.1f, 0}, {0, 2, 20}, 1);
    EXPECT_NEAR(w0, (9.8f + 0.95f) / (1 - std::exp(-0.5f)) - 19.6f, 1e-3f);
    EXPECT_NEAR(w0, 7.72f, 0.01f);

    // Integrate dv/dt = -g - v/2 in small steps: the ball must arrive at 2 m after one second, with the end speed.
    float y = 0.1f, v = w0;
    for (int i = 0; i < 10000; ++i) {
        const float a = -9.8f - 0.5f * v;
        y += v * 1e-4f + 0.5f * a * 1e-8f;
        v += a * 1e-4f;
    }
    EXPECT_NEAR(y, 2, 2e-3f);
    EXPECT_NEAR(ActionLayerUtils::CalShootEndVerticalSpeed(w0, 1), v, 2e-3f);
}

TEST(ActionLayerFlight, BounceThresholdStaysBetweenHalfAndNineTenths) {
    const float low = ActionLayerUtils::CalVariablyRetardedVerticalBounceThreshold(0.1f, 0.1f, 1);
    EXPECT_GT(low, 0.5f);
    EXPECT_LE(low, 0.9f);
    // A ball that must end far higher than it bounces can carry needs the bounce as late as the search allows.
    EXPECT_FLOAT_EQ(ActionLayerUtils::CalVariablyRetardedVerticalBounceThreshold(0.1f, 30, 1), 0.9f);
    const float share = ActionLayerUtils::CalWindDragMoveBounceThreshold(2, 0.5f);
    EXPECT_NEAR(share, (std::exp(-0.65f) - 1) / (std::exp(-1.3f) - 1), 1e-5f);
    EXPECT_GT(share, 0.5f);
}

TEST(ActionLayerFlight, CurveOffsetIsCappedAndSidedByCurveIn) {
    ExpectWithin(ActionLayerUtils::CalBezierCureveControlPoint({0, 0, 40}, {3, 0, 0}, false), {4, 0, 24});
    ExpectWithin(ActionLayerUtils::CalBezierCureveControlPoint({0, 0, 40}, {3, 0, 0}, true), {-4, 0, 24});
    ExpectWithin(ActionLayerUtils::CalBezierCureveControlPoint({0, 0, 10}, {0, 2, 0}, false), {0, 0.4f, 6});
}

TEST(ActionLayerGoal, MouthAndPitchTests) {
    const struct {
        Vector3 point;
        bool high, wide, inGoal, inPitch;
    } cases[] = {
        {{0, 2.44f, 55}, false, false, true, true},  {{0, 2.45f, 55}, true, false, false, true},
        {{3.8f, 1, 55}, false, false, true, true},   {{-3.81f, 1, -55}, false, true, false, true},
        {{37, 0, 55}, false, true, false, true}, // the lines belong to the pitch
        {{37.01f, 0, 0}, false, true, false, false}, {{0, 0, -55.01f}, false, false, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ActionLayerUtils::IsShootHigh(c.point.y), c.high) << c.point.ToString();
        EXPECT_EQ(ActionLayerUtils::IsShootWide(c.point.x), c.wide) << c.point.ToString();
        EXPECT_EQ(ActionLayerUtils::IsInGoal(c.point), c.inGoal) << c.point.ToString();
        EXPECT_EQ(ActionLayerUtils::IsInPitch(c.point), c.inPitch) << c.point.ToString();
    }
}

// The main camera looks straight along the pitch at the goal line 20 m away, so that the plane of the goal keeps its
// shape on the screen and the swipes below can be written as points of that plane.
TEST(ActionLayerGoal, ASwipeAimsIntoTheFrameAsTheMainCameraShowsIt) {
    const Ref<SceneObject> eye = New<SceneObject>("Eye");
    eye->tag("MainCamera");
    const Ref<Camera> camera = eye->AddComponent<Camera>();
    eye->transform()->position({0, 1.2f, 35});
    const auto screen = [&](float x, float y) { return camera->WorldToScreenPoint({x, y, 55}); };
    const struct {
        Vector2 from;
        Vector2 to;
        bool aimed;
        const char* warning;
    } cases[] = {
        // From below the frame: steeper than the rays to its bottom corners.
        {{0, -2}, {0.5f, 1.2f}, true, nullptr},
        {{0, -2}, {7, 0.2f}, false, nullptr},
        {{0, -2}, {9, 1}, false, "=== Off X Limit ==="},
        {{0, -2}, {-8.5f, 1}, false, "=== Off X Limit ==="},
        {{0, -2}, {0.5f, 7}, false, "=== Off Y Limit ==="},
        {{0, -2}, {0.5f, -3}, false, nullptr},
        // From the left of the whole frame, and from its right: between the rays to two of its corners.
        {{-10, -1}, {0, 1.2f}, true, nullptr},
        {{-10, -1}, {-6.5f, 4}, false, nullptr},
        {{10, -1}, {0, 1.2f}, true, nullptr},
        {{10, -1}, {6.5f, 4}, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.ToString() + " to " + c.to.ToString());
        const ConsoleCapture console;
        EXPECT_EQ(ActionLayerUtils::IsInGoalAlter(screen(c.from.x, c.from.y), screen(c.to.x, c.to.y), {}, {0, 0, 55}),
                  c.aimed);
        if (c.warning)
            EXPECT_EQ(console.Count(c.warning), 1);
    }
    // An aimed shot ends inside the mouth.
    ExpectWithin(ActionLayerUtils::AdjustGoalEndPosition(screen(0, -2), screen(0.5f, 1.2f), {}, {5, 3, 55}, false),
                 {3.66f, 2.34f, 55});
    EngineObject::Destroy(eye);
}

TEST(ActionLayerGoal, DrawnShotEndsAreAdjustedWithoutACamera) {
    // No main camera: only a forced goal counts as aimed.
    const Vector3 s{100, 100, 0}, e{120, 300, 0};
    EXPECT_FALSE(ActionLayerUtils::IsInGoalAlter(s, e, {}, {0, 1, 55}));
    const struct {
        Vector3 end;
        bool forced;
        Vector3 expected;
    } cases[] = {
        {{5, 3, 55}, true, {3.66f, 2.34f, 55}}, {{0, 0, -55}, true, {0, 0.1f, -55}},
        {{-2, 1, 55}, true, {-2, 1, 55}},       {{-6, -0.3f, 55}, false, {-3.8f, 0, 55}},
        {{0, -0.3f, 55}, false, {3.8f, 0, 55}}, {{-6, 0.5f, 55}, false, {-6, 0.5f, 55}},
    };
    for (const auto& c : cases)
        ExpectWithin(ActionLayerUtils::AdjustGoalEndPosition(s, e, {}, c.end, c.forced), c.expected);
}

TEST(ActionLayerStates, HashSetsHoldTheirStatesOnly) {
    EXPECT_TRUE(ActionLayerUtils::IsRunningForward(-2126081963));
    EXPECT_TRUE(ActionLayerUtils::IsRunningForward(1867051385));
    EXPECT_FALSE(ActionLayerUtils::IsRunningForward(-2103039746));
    EXPECT_TRUE(ActionLayerUtils::IsRunningLeftward(-12634782));
    EXPECT_TRUE(ActionLayerUtils::IsRunningRightward(-16949419));
    EXPECT_FALSE(ActionLayerUtils::IsRunningRightward(-12634782));
    EXPECT_TRUE(ActionLayerUtils::IsDribbleForward(2041086111));
    EXPECT_FALSE(ActionLayerUtils::IsDribbleForward(0));
}

TEST(ActionLayerExtension, VectorHelpersAndTexts) {
    ExpectWithin(ActionLayerExtension::ToVector3({1, 2}), {1, 0, 2});
    EXPECT_EQ(ActionLayerExtension::ToVector2(Vector3{1, 2, 3}), Vector2(1, 3));
    ExpectWithin(ActionLayerExtension::GetProjectOnGround({1, 2, 3}), {1, 0, 3});
    EXPECT_TRUE(ActionLayerExtension::EqualTo({0, 0, 0}, {0.09f, 0, 0}));
    EXPECT_FALSE(ActionLayerExtension::EqualTo({0, 0, 0}, {0.1f, 0.01f, 0}));
    // Forward +x: a point ahead of the athlete lies along +x, one on its left along +z.
    ExpectWithin(ActionLayerExtension::RotateByZ({0, 1, 2}, {1, 0, 0}), {2, 1, 0});
    ExpectWithin(ActionLayerExtension::RotateByZ({-1, 0, 0}, {1, 0, 0}), {0, 0, 1});
    const Vector2 turned = ActionLayerExtension::ToVector2(Quaternion::Euler(0, 90, 0));
    EXPECT_NEAR(turned.x, 1, 1e-5f);
    EXPECT_NEAR(turned.y, 0, 1e-5f);
    EXPECT_EQ(ActionLayerExtension::ToFormatString(Vector3{1, -0.5f, 2.123456f}), "(1.0000, -0.5000, 2.1235)");
    EXPECT_EQ(ActionLayerExtension::ToFormatString(Quaternion::identity()), "(1.00, 0.00, 0.00, 0.00)");
    EXPECT_EQ((ShootPath{{1, 2, 3}, {0, 0, 55}, {}, 1.5f, {}, {}}).ToString(),
              "Shoot Path [ start position: (1.0000, 2.0000, 3.0000), end position: (0.0000, 0.0000, 55.0000), "
              "control point: (0.0000, 0.0000, 0.0000), fly duration: 1.5]");
    EXPECT_EQ((ShootKeyFrame{2.5f, {1, 0.1f, 2}, {1, 0, 1}}).ToString(),
              "[ time: 2.5, ball position on shoot: (1.0, 0.1, 2.0), player position on shoot: (1.0, 0.0, 1.0) ]");
    AnimatorStateInfo info;
    info.normalizedTime = 2.25f;
    EXPECT_FLOAT_EQ(ActionLayerExtension::CalculateNormalizedTimeInScaleOne(info), 0.25f);
}

TEST(ActionLayerExtension, DeadBallEventsAndInterceptedPasses) {
    const std::set<int> live{int(EventType::Invalid), int(EventType::PrepareToKickOff), int(EventType::NormalPlayOn),
                             int(EventType::GameOver)};
    for (int type = 0; type <= int(EventType::PrepareSpecialStart); ++type)
        EXPECT_EQ(ActionLayerExtension::IsDeadBallEvent(EventType(type)), !live.contains(type)) << type;
    EXPECT_TRUE(ActionLayerExtension::IsDeadBallEvent(EventType::TrainingCampNormalPlayOn));

    BallSegment segment{BallAction::BallActionType::Pass, {}, {}, 0, 1, 3, 14};
    EXPECT_TRUE(ActionLayerExtension::IsInterceptedPass(segment));
    segment.nextBallOwner = 5;
    EXPECT_FALSE(ActionLayerExtension::IsInterceptedPass(segment));
    // A pass to nobody is judged as the hub judges rivals: nobody counts as the user's side.
    for (const auto& [owner, next, intercepted] : {std::tuple{15, -1, true}, {3, -1, false}, {-1, 15, true}}) {
        segment.ballOwner = owner;
        segment.nextBallOwner = next;
        EXPECT_EQ(ActionLayerExtension::IsInterceptedPass(segment), intercepted) << owner << " to " << next;
        EXPECT_EQ(GameHub::IsRival(owner, next), intercepted);
    }
    segment = {BallAction::BallActionType::Dribble, {}, {}, 0, 1, 3, 14};
    EXPECT_FALSE(ActionLayerExtension::IsInterceptedPass(segment));
}

TEST(ActionLayerSubstitutions, OnlyRealChangesCount) {
    const Array<int> before{100, 101, 102, 103};
    Array<List<int>> result;
    EXPECT_FALSE(ActionLayerUtils::CheckSubsitutionList(before, before, result));
    ASSERT_EQ(result.Length(), 4);

    // Two athletes swap slots: nobody comes on or goes off.
    EXPECT_FALSE(ActionLayerUtils::CheckSubsitutionList({100, 102, 101, 103}, before, result));
    for (const List<int>& list : result)
        EXPECT_TRUE(list.IsEmpty());

    // 200 comes on in slot 3 for 103, while 101 and 102 swap.
    EXPECT_TRUE(ActionLayerUtils::CheckSubsitutionList({100, 102, 101, 200}, before, result));
    EXPECT_THAT(result[0].Items(), ElementsAre(200));
    EXPECT_THAT(result[1].Items(), ElementsAre(103));
    EXPECT_THAT(result[2].Items(), ElementsAre(3));
    EXPECT_THAT(result[3].Items(), ElementsAre(3));

    // 200 comes on for 101, who moves to slot 2 while 102 goes off.
    EXPECT_TRUE(ActionLayerUtils::CheckSubsitutionList({100, 200, 101, 103}, before, result));
    EXPECT_THAT(result[0].Items(), ElementsAre(200));
    EXPECT_THAT(result[2].Items(), ElementsAre(1));
    EXPECT_THAT(result[1].Items(), ElementsAre(102));
    EXPECT_THAT(result[3].Items(), ElementsAre(2));
}

/// Everybody far away on the other half, facing +z, except those placed.
AthletesOnPitch Pitch() {
    AthletesOnPitch pitch;
    for (int slot = 0; slot < 22; ++slot) {
        pitch.positions[slot] = {slot * 1000.0f, 0, -5000};
        pitch.forwards[slot] = {0, 0, 1};
    }
    return pitch;
}

TEST(ActionLayerAthletes, RivalsAround) {
    AthletesOnPitch pitch = Pitch();
    pitch.positions[3] = {0, 0, 0};
    int target = -1;
    EXPECT_FALSE(pitch.IsAroundRivals(3, 2, target));
    EXPECT_EQ(target, 11);              // none within sqrt(5): the first rival slot
    pitch.positions[15] = {2, 5, 0.9f}; // 2.19 m flat: nearest, but out of range
    EXPECT_FALSE(pitch.IsAroundRivals(3, 2, target));
    EXPECT_EQ(target, 15);
    pitch.positions[18] = {-1.2f, 0, -1.2f};
    pitch.positions[13] = {1.2f, 0, 1.2f}; // as near as 18: the earlier slot wins the tie
    EXPECT_TRUE(pitch.IsAroundRivals(3, 2, target));
    EXPECT_EQ(target, 13);
    EXPECT_TRUE(pitch.IsAroundRivals(13, 2, target)); // an opponent's rivals are the user's team
    EXPECT_EQ(target, 3);
}

TEST(ActionLayerAthletes, TeammatesAheadAndRivalsBehind) {
    AthletesOnPitch pitch = Pitch();
    pitch.positions[5] = {0, 0, 0};
    pitch.positions[7] = {-3, 0, 4}; // ahead on the left (forward +z, left is -x)
    EXPECT_EQ(pitch.ClosestTeammatesAhead(5), (std::array{7, -1}));
    pitch.positions[8] = {2, 0, 2};  // ahead on the right, nearer
    pitch.positions[9] = {1, 0, -1}; // behind: ignored
    EXPECT_EQ(pitch.ClosestTeammatesAhead(5), (std::array{8, 7}));
    pitch.positions[10] = {-40, 0, 1}; // beyond sqrt(1000)
    EXPECT_EQ(pitch.ClosestTeammatesAhead(5), (std::array{8, 7}));

    EXPECT_EQ(pitch.ClosestTeammateAhead(5, 55), 8);
    EXPECT_EQ(pitch.ClosestTeammateAhead(5, -55), -1); // ahead but towards the own goal
    pitch.forwards[5] = {0, 0, -1};
    EXPECT_EQ(pitch.ClosestTeammateAhead(5, -55), 9);

    EXPECT_EQ(pitch.ClosestRivalBehind(5), -1); // the far rivals lie in front
    pitch.positions[16] = {0, 0, 3};            // behind an athlete facing -z
    pitch.positions[20] = {0, 0, -1};           // in front
    EXPECT_EQ(pitch.ClosestRivalBehind(5), 16);
    EXPECT_TRUE(ActionLayerUtils::IsBallComingFromBehind({0, 0, 1}, {1, 0, 0}));
    EXPECT_FALSE(ActionLayerUtils::IsBallComingFromBehind({0, 0, 1}, {0, 0, -1}));
}

TEST(ActionLayerAthletes, WithoutAHubQueriesFindNobody) {
    int target = -1;
    EXPECT_FALSE(ActionLayerUtils::IsAroundRivals(22, 2, target));
    EXPECT_FALSE(ActionLayerUtils::IsAroundRivals(3, 2, target));
    EXPECT_EQ(target, 11);
    EXPECT_THAT(ActionLayerUtils::FindClosestTeammatesAhead(3).Items(), ElementsAre(-1, -1));
    EXPECT_EQ(ActionLayerUtils::FindClosestTeammateAhead(-4), -1);
    EXPECT_EQ(ActionLayerUtils::FindClosestRivalBehind(30), -1);
}

}
}
