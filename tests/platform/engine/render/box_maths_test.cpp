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
    // A solid that holds the whole box, as the view does, leaves it as it is seen alone.
    const std::optional<Rect> held = SeenExtent(post, ShadowVolume(Bounds(post.center, {8, 8, 8}), {0, -1, 0}), view);
    ASSERT_HAS_VALUE(held);
    for (const auto edge : {&Rect::x, &Rect::y, &Rect::width, &Rect::height})
        EXPECT_NEAR((*held).*edge, (*alone).*edge, 1e-4f);

    EXPECT_FALSE(SeenExtent(Bounds({0, 0, -40}, {2, 2, 2}), {}, view)) << "behind the camera";
    EXPECT_FALSE(SeenExtent(Bounds({-25, 0, -3}, {2, 2, 2}), {}, view)) << "beside the view";
    EXPECT_FALSE(SeenExtent(Bounds({10, 0, 10}, {2, 2, 2}), below, view)) << "out of the shadow";
}

// A post lit from above throws its shadow on its own foot: wherever the view shows the foot, at the sides of the view,
// behind the camera and beyond the ground's edge, it shows the shadow there, and nowhere else.
TEST(SeenExtent, ShowsAShadowWhereverItShowsWhereTheShadowFalls) {
    const Matrix4x4 view = BroadcastView();
    const Bounds ground({0, 0, 0}, {120, 0, 80});
    int shown = 0;
    int hidden = 0;
    for (const float z : {-45.0f, -29.0f, -20.0f, 10.0f, 39.0f, 41.0f})
        for (float x = -59.5f; x <= 0; x += 0.25f) {
            SCOPED_TRACE(testing::Message() << "at " << x << ", " << z);
            const Bounds post({x, 0.9f, z}, {0.5f, 1.8f, 0.5f});
            const std::optional<Rect> foot = SeenExtent(Bounds({x, 0, z}, {0.5f, 0, 0.5f}), {}, view);
            const std::optional<Rect> shadow = SeenExtent(ground, ShadowVolume(post, {0, -1, 0}), view);
            const bool isOnTheGround = std::abs(z) < 40;
            ASSERT_EQ(shadow.has_value(), foot.has_value() && isOnTheGround);
            if (!shadow || !foot) {
                ++hidden;
                continue;
            }
            ++shown;
            EXPECT_NEAR(shadow->x, foot->x, 1e-3f);
            EXPECT_NEAR(shadow->y, foot->y, 1e-3f);
            EXPECT_NEAR(shadow->xMax(), foot->xMax(), 1e-3f);
            EXPECT_NEAR(shadow->yMax(), foot->yMax(), 1e-3f);
        }
    EXPECT_GT(shown, 100);
    EXPECT_GT(hidden, 100);
}

/// Adds the twelve triangles of a box from `least` to `most`.
void AddBox(std::vector<Vector3>& points, std::vector<uint32_t>& indices, Vector3 least, Vector3 most) {
    const auto first = static_cast<uint32_t>(points.size());
    for (int bits = 0; bits < 8; ++bits)
        points.emplace_back(bits & 1 ? most.x : least.x, bits & 2 ? most.y : least.y, bits & 4 ? most.z : least.z);
    for (const uint32_t corner :
         {0, 1, 3, 0, 3, 2, 4, 5, 7, 4, 7, 6, 0, 2, 6, 0, 6, 4, 1, 3, 7, 1, 7, 5, 0, 1, 5, 0, 5, 4, 2, 3, 7, 2, 7, 6})
        indices.push_back(first + corner);
}

bool HoldsPoint(const Bounds& box, Vector3 point) {
    const Vector3 least = box.min() - Vector3::one() * 1e-4f;
    const Vector3 most = box.max() + Vector3::one() * 1e-4f;
    return point.x >= least.x && point.y >= least.y && point.z >= least.z && point.x <= most.x && point.y <= most.y &&
           point.z <= most.z;
}

bool Meet(const Bounds& a, const Bounds& b) {
    const Vector3 apart = a.center - b.center;
    const Vector3 reach = a.extents + b.extents;
    return std::abs(apart.x) < reach.x && std::abs(apart.y) < reach.y && std::abs(apart.z) < reach.z;
}

/// Points spread over each triangle, `steps` along each side and its corners among them, each lie in one of the boxes.
void ExpectEachTriangleIn(std::span<const Vector3> points, std::span<const uint32_t> indices,
                          const std::vector<Bounds>& boxes, int steps) {
    const auto share = [&](int part) { return static_cast<float>(part) / static_cast<float>(steps); };
    for (size_t first = 0; first + 3 <= indices.size(); first += 3)
        for (int a = 0; a <= steps; ++a)
            for (int b = 0; a + b <= steps; ++b) {
                const Vector3 point = points[indices[first]] * share(steps - a - b) +
                                      points[indices[first + 1]] * share(a) + points[indices[first + 2]] * share(b);
                EXPECT_TRUE(std::ranges::any_of(boxes, [&](const Bounds& box) { return HoldsPoint(box, point); }))
                    << "triangle " << first / 3;
            }
}

// A stadium's stands and masts in one mesh, added round the stadium: its triangles fall into boxes that each hold
// whole triangles and keep the parts apart, where one box around them all covers the pitch.
TEST(BoxesOfGroups, HoldEveryTriangleAndKeepPartsThatLieApartInBoxesOfTheirOwn) {
    std::vector<Vector3> points;
    std::vector<uint32_t> indices;
    for (const float sign : {-1.0f, 1.0f}) {
        AddBox(points, indices, {47 * sign, 0, -62}, {69 * sign, 15, 62});
        AddBox(points, indices, {-46, 0, 65 * sign}, {46, 12, 87 * sign});
        for (const float x : {-62.0f, 62.0f}) {
            AddBox(points, indices, {x - 0.4f, 0, 80 * sign - 0.4f}, {x + 0.4f, 34, 80 * sign + 0.4f});
            AddBox(points, indices, {x - 3, 34, 80 * sign - 0.6f}, {x + 3, 37, 80 * sign + 0.6f});
        }
    }
    // A step on a stand, which as a box of its own spares nothing.
    AddBox(points, indices, {47, 15, -62}, {49, 15.5f, 62});
    const Bounds pitch({0, 0, 0}, {90, 0.1f, 120});
    for (const size_t most : {size_t(1), size_t(4), size_t(16)}) {
        SCOPED_TRACE(most);
        const std::vector<Bounds> boxes = BoxesOfGroups(points, indices, most);
        ASSERT_FALSE(boxes.empty());
        EXPECT_LE(boxes.size(), most);
        ExpectEachTriangleIn(points, indices, boxes, 8);
        if (most == 1)
            EXPECT_TRUE(Meet(boxes[0], pitch));
        if (most == 16) {
            EXPECT_GE(boxes.size(), 12U) << "four stands, and four masts' poles and heads";
            EXPECT_TRUE(std::ranges::none_of(boxes, [&](const Bounds& box) { return Meet(box, pitch); }));
        }
    }

    // Nothing to group, or points that cannot be boxed.
    EXPECT_TRUE(BoxesOfGroups(points, {}, 16).empty());
    const std::vector<uint32_t> missing{0, 1, static_cast<uint32_t>(points.size())};
    EXPECT_TRUE(BoxesOfGroups(points, missing, 16).empty());
    std::vector<Vector3> unbounded = points;
    unbounded[indices.back()].y = Mathf::Infinity;
    EXPECT_TRUE(BoxesOfGroups(unbounded, indices, 16).empty());
}

/// Flights of steps made of quads, as the stands are, two triangles each.
struct Steps {
    static constexpr float Tread = 2.2f;
    static constexpr float Rise = 1.4f;

    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        const auto first = static_cast<uint32_t>(points.size());
        points.insert(points.end(), {a, b, c, d});
        for (const uint32_t corner : {0, 1, 2, 0, 2, 3})
            indices.push_back(first + corner);
    }

    std::vector<Vector3> points;
    std::vector<uint32_t> indices;
};

// A stand of ten steps that all meet at their edges, each a riser and a tread with an end at each side down to the
// ground, is one piece: its triangles are grouped one by one, into boxes that follow the steps, and the air above the
// lower steps, where a board stands before the upper ones, lies in none of them.
TEST(BoxesOfGroups, FollowAFlightOfStepsThatAllMeet) {
    Steps steps;
    for (int step = 0; step < 10; ++step) {
        const float inner = 65 + static_cast<float>(step) * Steps::Tread;
        const float outer = inner + Steps::Tread;
        const float bottom = step ? 2.8f + static_cast<float>(step - 1) * Steps::Rise : 0;
        const float top = 2.8f + static_cast<float>(step) * Steps::Rise;
        steps.Quad({-46, bottom, inner}, {46, bottom, inner}, {46, top, inner}, {-46, top, inner});
        steps.Quad({-46, top, inner}, {46, top, inner}, {46, top, outer}, {-46, top, outer});
        for (const float end : {-46.0f, 46.0f})
            steps.Quad({end, 0, inner}, {end, 0, outer}, {end, top, outer}, {end, top, inner});
    }
    const std::vector<Bounds> boxes = BoxesOfGroups(steps.points, steps.indices, 16);
    ASSERT_FALSE(boxes.empty());
    EXPECT_LE(boxes.size(), 16U);
    EXPECT_GE(boxes.size(), 3U);
    ExpectEachTriangleIn(steps.points, steps.indices, boxes, 4);
    // Over the third step, as high as the sixth: a slogan board before the upper steps stands there.
    for (const Vector3 air : {Vector3(0, 10, 70), Vector3(-30, 11, 69.5f), Vector3(30, 9, 68)})
        EXPECT_TRUE(std::ranges::none_of(boxes, [&](const Bounds& box) { return HoldsPoint(box, air); }))
            << air.x << ", " << air.y << ", " << air.z;
}

// Four such stands whose steps run on to meet their neighbours' on the diagonals of the corners close into one bowl,
// one piece, each of whose risers and treads runs the whole length of its side: no cut across an axis makes a box
// smaller than the bowl's on either side of it. The sides are still boxed apart, and none of the boxes reaches over
// the pitch.
TEST(BoxesOfGroups, KeepTheSidesOfABowlOfStepsApart) {
    Steps steps;
    for (const bool isAlongX : {true, false})
        for (const float sign : {-1.0f, 1.0f}) {
            const float near = isAlongX ? 65 : 47;
            const float beside = isAlongX ? 47 : 65;
            // A point `depth` out from the pitch and `along` the stand.
            const auto at = [&](float depth, float height, float along) {
                return isAlongX ? Vector3(along, height, depth * sign) : Vector3(depth * sign, height, along);
            };
            const auto reach = [&](float depth) { return depth - near + beside; };
            for (int step = 0; step < 10; ++step) {
                const float inner = near + static_cast<float>(step) * Steps::Tread;
                const float outer = inner + Steps::Tread;
                const float bottom = step ? 2.8f + static_cast<float>(step - 1) * Steps::Rise : 0;
                const float top = 2.8f + static_cast<float>(step) * Steps::Rise;
                steps.Quad(at(inner, bottom, -reach(inner)), at(inner, bottom, reach(inner)),
                           at(inner, top, reach(inner)), at(inner, top, -reach(inner)));
                steps.Quad(at(inner, top, -reach(inner)), at(inner, top, reach(inner)), at(outer, top, reach(outer)),
                           at(outer, top, -reach(outer)));
            }
        }
    const std::vector<Bounds> boxes = BoxesOfGroups(steps.points, steps.indices, 16);
    ASSERT_FALSE(boxes.empty());
    EXPECT_LE(boxes.size(), 16U);
    ExpectEachTriangleIn(steps.points, steps.indices, boxes, 4);
    const Bounds pitch({0, 0, 0}, {90, 0.1f, 120});
    EXPECT_TRUE(std::ranges::none_of(boxes, [&](const Bounds& box) { return Meet(box, pitch); }));
}

}
}
