#include "platform/engine/render/box_maths.h"

#include "platform/engine/maths/mathf.h"

#include "perspective_view.h"
#include "support/testing.h"

namespace qx::Engine {
namespace {

bool IsInside(std::span<const Vector4> solid, Vector3 point) {
    return std::ranges::all_of(
        solid, [&](Vector4 half) { return half.x * point.x + half.y * point.y + half.z * point.z + half.w >= -1e-4f; });
}

/// A camera at (0, 12, -30) looking down at 20 degrees with a vertical field of 30 degrees, at 16 by 9.
Matrix4x4 BroadcastView() {
    return Testing::PerspectiveView({0, 12, -30}, 20, 0, 30, 0.3f, 1000);
}

TEST(ShadowVolume, HoldsWhatLiesDownTheLightFromTheBoxAndNothingBesideIt) {
    const Bounds casters({0, 1, 0}, {2, 2, 2});
    for (const Vector3 direction :
         {Vector3(0.3f, -0.8f, 0.5f).normalized(), Vector3(0, -1, 0), Vector3(-0.6f, -0.7f, 0.4f).normalized()}) {
        const ConvexSolid volume = ShadowVolume(casters, direction);
        for (const Vector3 corner : {Vector3(-1, 0, -1), Vector3(1, 2, 1), Vector3(1, 0, -1), Vector3(-1, 2, 1)})
            for (const float along : {0.0f, 1.0f, 50.0f})
                EXPECT_TRUE(IsInside(volume, corner + direction * along));
        EXPECT_FALSE(IsInside(volume, Vector3(0, 1, 0) - direction * 2)) << "toward the light";
        EXPECT_FALSE(IsInside(volume, Vector3(3, 1, 0) + direction * 0.5f));
        EXPECT_FALSE(IsInside(volume, Vector3(0, 1, -3) + direction * 20));
        EXPECT_TRUE(Holds(volume, Bounds(casters.center + direction * 3, {1, 1, 1})));
        EXPECT_FALSE(Holds(volume, Bounds(casters.center + direction * 3, {3, 1, 3})));
        EXPECT_FALSE(Misses(volume, Bounds(casters.center + direction * 3, {3, 1, 3})));
        EXPECT_TRUE(Misses(volume, Bounds(casters.center - direction * 3, {1, 1, 1})));
    }
}

TEST(OutsideView, HoldsOnlyForBoxesWhollyBeyondOneSideOfTheView) {
    const Matrix4x4 view = BroadcastView();
    struct Case {
        Bounds box;
        bool isOutside;
        const char* what;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const auto& [box, isOutside, what] : {
             Case{Bounds({0, 0, 0}, {120, 0, 80}), false, "the pitch"},
             Case{Bounds({0, 12, -30}, {1, 1, 1}), false, "around the camera"},
             Case{Bounds({0, 0, -40}, {2, 2, 2}), true, "behind the camera"},
             Case{Bounds({-25, 0, -3}, {2, 2, 2}), true, "beside the view"},
             Case{Bounds({0, 0, 2000}, {2, 2, 2}), true, "beyond the far plane"},
             Case{Bounds({-25, 0, -3}, {40, 2, 2}), false, "reaching into the view from beside it"},
             Case{Bounds({nan, 0, 0}, {1, 1, 1}), false, "not a box"},
             Case{Bounds({0, 0, 0}, {INFINITY, 1, 1}), false, "without end"},
         })
        EXPECT_EQ(OutsideView(box, view), isOutside) << what;
}

TEST(SeenExtent, IsWhereTheViewShowsTheMeetingOfTheBoxAndTheSolid) {
    const Matrix4x4 view = BroadcastView();
    const Bounds ground({0, 0, 0}, {120, 0, 80});
    const std::optional<Rect> whole = SeenExtent(ground, {}, view);
    ASSERT_HAS_VALUE(whole);
    EXPECT_FLOAT_EQ(whole->x, -1);
    EXPECT_FLOAT_EQ(whole->xMax(), 1);
    EXPECT_FLOAT_EQ(whole->y, -1);
    EXPECT_LT(whole->yMax(), 1) << "the horizon lies below the top";

    // A caster on the ground, lit from above: what the view shows is the box's own place on the ground.
    const Bounds post({-5, 0.9f, -3}, {0.5f, 1.8f, 0.5f});
    const ConvexSolid below = ShadowVolume(post, {0, -1, 0});
    const std::optional<Rect> shadow = SeenExtent(ground, below, view);
    ASSERT_HAS_VALUE(shadow);
    const std::optional<Rect> foot = SeenExtent(Bounds({-5, 0, -3}, {0.5f, 0, 0.5f}), {}, view);
    ASSERT_HAS_VALUE(foot);
    EXPECT_NEAR(shadow->x, foot->x, 1e-4f);
    EXPECT_NEAR(shadow->yMax(), foot->yMax(), 1e-4f);
    const std::optional<Rect> own = SeenExtent(post, below, view);
    ASSERT_HAS_VALUE(own) << "the caster lies in its own volume";
    const std::optional<Rect> alone = SeenExtent(post, {}, view);
    ASSERT_HAS_VALUE(alone);
    for (const auto edge : {&Rect::x, &Rect::y, &Rect::width, &Rect::height})
        EXPECT_NEAR((*own).*edge, (*alone).*edge, 1e-4f);

    EXPECT_FALSE(SeenExtent(Bounds({0, 0, -40}, {2, 2, 2}), {}, view)) << "behind the camera";
    EXPECT_FALSE(SeenExtent(Bounds({-25, 0, -3}, {2, 2, 2}), {}, view)) << "beside the view";
    EXPECT_FALSE(SeenExtent(Bounds({10, 0, 10}, {2, 2, 2}), below, view)) << "out of the shadow";
}

}
}
