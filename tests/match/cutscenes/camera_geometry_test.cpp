/*
 * Checks the camera arithmetic against numbers worked out by hand, without setting up a scene or
 * running a frame. Each test passes literal points to static helpers of CameraCtrlUtils and
 * compares the results within a small tolerance. Some expected angles come from CalcFovByViewWidth
 * itself, whose own results are pinned by the first two rows of the same table. The tests share no
 * changing state, so they can run in any order.
 */
#include "match/cutscenes/camera/camera_ctrl_utils.h"
#include "match/cutscenes/camera/camera_parameters.h"
#include "support/testing.h"

namespace qx {
namespace {

using namespace Engine;
using Utils = CameraCtrlUtils;

// Width over height. A width is divided by it to get the height that the vertical angle spans: 10
// m wide is 5.625 m high, and at 60 m that gives twice atan(2.8125 / 60), about 5.37 degrees.
constexpr float wide = 16.0f / 9;

void ExpectClose(Vector3 found, Vector3 wanted, float tolerance = 1e-4f) {
    EXPECT_NEAR(found.x, wanted.x, tolerance) << found.ToString();
    EXPECT_NEAR(found.y, wanted.y, tolerance) << found.ToString();
    EXPECT_NEAR(found.z, wanted.z, tolerance) << found.ToString();
}

TEST(CameraGeometry, FieldsOfViewShowTheWidthOrHeightAskedForWithinTheirLimits) {
    struct Case {
        const char* what;
        float found;
        float wanted;
    };
    // The limits differ between helpers. 10 m at 1 m would need about 141 degrees and is cut to
    // 60, and 5 m at 200 m about 1.4 and is raised to 2, while the near spot row passes 106 uncut.
    const Case cases[] = {
        {"10 m wide at 60 m", Utils::CalcFovByViewWidth(60, 10, wide), 5.3681f},
        {"10 m wide at 1 m, held to the upper limit", Utils::CalcFovByViewWidth(1, 10, wide), 60},
        {"5 m high at 5 m", Utils::CalcFovByViewHeight(5, 5), 53.1301f},
        {"5 m high at 200 m, held to the lower limit", Utils::CalcFovByViewHeight(200, 5), 2},
        // A point on the view axis has no width: the lower limit.
        {"a point on the axis", Utils::CalcFovByHorizontalInShotPosition({0, 0, 0}, {0, 0, 10}, {0, 0, 20}, wide), 2},
        // 3 m off the axis at 10 m depth: 6 m wide at 10 m.
        {"a point at the edge", Utils::CalcFovByHorizontalInShotPosition({0, 0, 0}, {0, 0, 10}, {3, 0, 10}, wide),
         Utils::CalcFovByViewWidth(10, 6, wide)},
        // Camera 3 m up, look-at 4 m ahead on the ground, near spot under the camera: a sine of 3 * 4 / (5 * 3) = 0.8,
        // and twice its angle.
        {"near spot", Utils::CalcFovByNearSpot({0, 3, 0}, {0, 0, 4}, {0, 0, 0}), 106.2602f},
        // Both spots 45 degrees off the axis: a 90 degree view.
        {"near and far spots", Utils::CalcFovByNearAndFarSpot({0, 0, 0}, {0, 0, 10}, {5, 0, 5}, {-10, 0, 10}), 90},
        // 15 m away: 20 m wide; 50 m away counts as 35 m: 70 m wide.
        {"ropeway near", Utils::CalcFovForRopewayCamera({0, 0, 0}, {0, 0, 15}, wide),
         Utils::CalcFovByViewWidth(15, 20, wide)},
        {"ropeway far", Utils::CalcFovForRopewayCamera({0, 0, 0}, {0, 0, 50}, wide),
         Utils::CalcFovByViewWidth(35, 70, wide)},
        {"save, 30 m out", Utils::CalcSaveOperationFov({0, 0, 25}, CameraParameters::northGate()), 45},
        {"save, 5 m out", Utils::CalcSaveOperationFov({0, 0, -50}, CameraParameters::southGate()), 90},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.found, c.wanted, 1e-3f) << c.what;
}

TEST(CameraGeometry, RotationsAndSidesFollowTheirHandWorkedAxes) {
    // A positive angle turns +x towards +z here, but +y towards +x in RotateYx. The coordinate
    // outside the plane passes through unchanged.
    ExpectClose(Utils::RotateXz({1, 2, 0}, 90), {0, 2, 1});
    ExpectClose(Utils::RotateXz({0, 0, 1}, -90), {1, 0, 0});
    ExpectClose(Utils::RotateYx({1, 0, 3}, 90), {0, -1, 3});
    ExpectClose(Utils::RotateYx({0, 1, 0}, 90), {1, 0, 0});

    // The line runs from the origin along +z; +x lies on its right.
    EXPECT_TRUE(Utils::IsInRightOfVectorXz({1, 0, 5}, {0, 0, 0}, {0, 0, 10}));
    EXPECT_FALSE(Utils::IsInLeftOfVectorXz({1, 0, 5}, {0, 0, 0}, {0, 0, 10}));
    // A point on the line counts as left and as right, so neither answer can be replaced by the
    // negation of the other.
    EXPECT_TRUE(Utils::IsInLeftOfVectorXz({0, 0, 5}, {0, 0, 0}, {0, 0, 10}));
    EXPECT_TRUE(Utils::IsInRightOfVectorXz({0, 0, 5}, {0, 0, 0}, {0, 0, 10}));
    // For a line along +x, a negative value means above.
    EXPECT_FLOAT_EQ(Utils::GetSideJudgeValueYx({0, 1, 0}, {0, 0, 0}, {1, 0, 0}), -1);
    EXPECT_TRUE(Utils::IsAboveVectorYx({0, 1, 0}, {0, 0, 0}, {1, 0, 0}));
    EXPECT_TRUE(Utils::IsBelowVectorYx({0, -1, 0}, {0, 0, 0}, {1, 0, 0}));
    // The heights 5 and -2 drop out, which leaves a 3-4-5 triangle.
    EXPECT_FLOAT_EQ(Utils::Vector3DistanceOnXz({0, 5, 0}, {3, -2, 4}), 5);
}

TEST(CameraGeometry, PlacesCamerasAsTheirRulesSay) {
    ExpectClose(Utils::MapBallPosititionToHotheadCameraPosition({37, 0, 38.5f}, 1), {0.5f, 4, 59});
    ExpectClose(Utils::MapBallPosititionToHotheadCameraPosition({0, 0, -38.5f}, 1), {0, 4, 57});
    // With -1 the camera moves to the opposite end: this ball mirrors the first one, and the x and
    // z of the result change sign while the height stays.
    ExpectClose(Utils::MapBallPosititionToHotheadCameraPosition({-37, 0, -38.5f}, -1), {-0.5f, 4, -59});
    ExpectClose(Utils::MapBallPosititionToRopewayCameraPosition({5, 0, 45}, 1), {0, 12, 33});
    ExpectClose(Utils::MapBallPosititionToRopewayCameraPosition({5, 0, 10}, -1), {0, 12, 16});

    EXPECT_FLOAT_EQ(Utils::CalcCrossPointX({0, 0, 0}, {10, 0, 10}, 5), 5);
    // z = 50 lies beyond both points, so the line is extended and not cut off at its ends.
    EXPECT_FLOAT_EQ(Utils::CalcCrossPointX({2, 0, 0}, {2, 0, 10}, 50), 2);
    // Both points share one z, so there is no single crossing, and the result is 0 instead of a
    // division by zero.
    EXPECT_FLOAT_EQ(Utils::CalcCrossPointX({0, 0, 3}, {10, 0, 3}, 50), 0);

    // 10 m behind (3, 0, 0), away from (3, 0, 20), at 4 m: the input heights play no part.
    ExpectClose(Utils::CalculateCameraBehindPosition({3, 7, 0}, {3, -2, 20}, 10, 4), {3, 4, -10});

    // 2.5 m behind the line the plane drops to 0.03, although the height over tan(30 degrees)
    // would still give 2.1651.
    EXPECT_FLOAT_EQ(Utils::CalcSaveOperationNearClipPanel(60, {0, 1.25f, 57.5f}, CameraParameters::northGate()), 0.03f);
    // 4 m behind the line: height over tan(30 degrees), below the 4 m.
    EXPECT_NEAR(Utils::CalcSaveOperationNearClipPanel(60, {0, 1.25f, 59}, CameraParameters::northGate()), 2.1651f,
                1e-3f);
    // 1.25 / tan(10 degrees) is about 7.09, more than the 4 m to the line, so the distance to the
    // line wins.
    EXPECT_NEAR(Utils::CalcSaveOperationNearClipPanel(20, {0, 1.25f, 59}, CameraParameters::northGate()), 4, 1e-4f);
    // The height is the mean, (12 + 2) / 2 = 7. The 20 takes its sign from the first point's x and
    // the 55 from the second point's z; zero counts as positive, as the next case shows.
    ExpectClose(Utils::CalcSaveOperationMoveControlPos({-40, 12, 0}, {1, 2, -57}), {-20, 7, -55});
    ExpectClose(Utils::CalcSaveOperationMoveControlPos({0, 2, 0}, {1, 2, 0}), {20, 2, 55});
}

TEST(CameraGeometry, SideSpotAreasAndTimesFollowTheSegment) {
    EXPECT_TRUE(Utils::IsInNearSideSpotArea({-30, 0, 54}));
    // The inner edges are not mirrored: -27 is outside the near area, while 27 is inside the far
    // one.
    EXPECT_FALSE(Utils::IsInNearSideSpotArea({-27, 0, 0}));
    EXPECT_FALSE(Utils::IsInNearSideSpotArea({-37, 0, 0}));
    EXPECT_TRUE(Utils::IsInFarSideSpotArea({27, 0, 0}));
    EXPECT_FALSE(Utils::IsInFarSideSpotArea({37, 0, 0}));
    EXPECT_FALSE(Utils::IsInFarSideSpotArea({30, 0, -55}));

    // A pass lets the camera in late and out early, a dribble lets it out late. The flag lets a
    // dribble in at 0 but does not help a pass at 0.85.
    BallSegment pass{.ballActionType = BallAction::BallActionType::Pass, .startTime = 0, .endTime = 2};
    EXPECT_FALSE(Utils::TimeToEnterSideCamera(pass, 0.85f, true));
    EXPECT_TRUE(Utils::TimeToEnterSideCamera(pass, 0.9f, false));
    EXPECT_FALSE(Utils::TimeToExitSideCamera(pass, 0.05f));
    EXPECT_TRUE(Utils::TimeToExitSideCamera(pass, 0.1f));
    BallSegment dribble{.ballActionType = BallAction::BallActionType::Dribble, .startTime = 0, .endTime = 2};
    EXPECT_TRUE(Utils::TimeToEnterSideCamera(dribble, 0, true));
    EXPECT_FALSE(Utils::TimeToEnterSideCamera(dribble, 0.4f, false));
    EXPECT_TRUE(Utils::TimeToEnterSideCamera(dribble, 0.5f, false));
    EXPECT_FALSE(Utils::TimeToExitSideCamera(dribble, 0.85f));
    EXPECT_TRUE(Utils::TimeToExitSideCamera(dribble, 0.9f));
}

TEST(CameraGeometry, SphericalInterpolationTurnsTheDirectionAndScalesTheLength) {
    // Halfway between lengths 2 and 4 is 3, along the direction 45 degrees between the two.
    ExpectClose(Utils::SlerpPositions({2, 0, 0}, {0, 0, 4}, 0.5f), Vector3(0.70710677f, 0, 0.70710677f) * 3);
    // A fraction above 1 is held to 1, so the end point is not overshot.
    ExpectClose(Utils::SlerpPositions({2, 0, 0}, {0, 0, 4}, 2), {0, 0, 4});
    // A zero vector has no direction to turn from, so the result lies along the other one, with a
    // quarter of its length.
    ExpectClose(Utils::SlerpPositions({0, 0, 0}, {0, 0, 4}, 0.25f), {0, 0, 1});
    // Between opposite directions many turning planes are equally good, so the test fixes the
    // length and the right angle to x, not the exact direction.
    const Vector3 across = Utils::SlerpPositions({1, 0, 0}, {-1, 0, 0}, 0.5f);
    EXPECT_NEAR(across.magnitude(), 1, 1e-5f);
    EXPECT_NEAR(across.x, 0, 1e-5f);
}

}
}
