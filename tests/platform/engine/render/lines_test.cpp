/*
 * Draws lines and trails before a fixed camera and checks them by reading single pixels back and
 * by asking the components for the points they hold. The fixture sets the scale, so a place in the
 * world can be worked out from a pixel and back: x = -3 falls at pixel 20. The tests set a
 * component up and run frames before they look at the screen. The trail tests move their object
 * between frames through a shared helper, because a trail's points come from where its object was
 * as the frames went by.
 */
#include "platform/engine/render/camera.h"
#include "platform/engine/render/line_renderer.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/render/trail_renderer.h"
#include "support/screen_pixels.h"

#include <tuple>
#include <utility>

namespace qx::Engine {
namespace {

using namespace Testing;

/// A screen of 100 by 100, on which a unit of the world is ten pixels and the origin is in the middle.
class LinesTest : public testing::Test {
protected:
    LinesTest() {
        Screen::SetResolution(100, 100, false);
        camera->transform()->position({0, 0, -10});
        camera->orthographic = true;
        camera->backgroundColor = Color::black();
    }

    /// The middle of that pixel, in the world.
    static float WorldX(int pixel) { return (pixel + 0.5f) / 10 - 5; }

    // Made before the constructor's body runs, which already moves it and sets it up.
    const Ref<Camera> camera = New<SceneObject>("Camera")->AddComponent<Camera>();
};

TEST_F(LinesTest, ALineRunsFromItsStartToItsEndInWidthAndColour) {
    const auto line = New<SceneObject>("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{-3, 0, 0}, {3, 0, 0}});
    line->startWidth = 1;
    line->endWidth = 2;
    line->startColor = Color::red();
    line->endColor = Color::blue();
    RunFrames();
    for (const int x : {21, 35, 50, 64, 78}) {
        // How far along the line the pixel's middle lies, from 0 to 1: pixel 21 is at x = -2.85,
        // so its share is 0.15 / 6 = 0.025 and it is almost pure red.
        const float share = (WorldX(x) + 3) / 6;
        EXPECT_TRUE(HasPixel(x, 50, Color::Lerp(Color::red(), Color::blue(), share))) << x;
    }
    // Half a unit wide at the start, and a whole unit at the end.
    EXPECT_FALSE(HasPixel(21, 53, Color::black()));
    EXPECT_TRUE(HasPixel(21, 56, Color::black()));
    // At pixel 78 the width has grown to about 1.98, so the upper edge is near pixel 59.9: 58 is
    // inside and 61 outside.
    EXPECT_FALSE(HasPixel(78, 58, Color::black()));
    EXPECT_TRUE(HasPixel(78, 61, Color::black()));
    // Just past either end, then well above and below the middle, then a far corner.
    for (const auto [x, y] : {std::pair(18, 50), {82, 50}, {50, 70}, {50, 30}, {5, 5}})
        EXPECT_TRUE(HasPixel(x, y, Color::black())) << x << ", " << y;

    line->enabled(false);
    RunFrames();
    EXPECT_TRUE(HasPixel(50, 50, Color::black()));
}

TEST_F(LinesTest, ALineInItsOwnSpaceFollowsItsTransformAndShowsOnlyItsCount) {
    const auto line = New<SceneObject>("Line")->AddComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vector3::forward());
    line->positionCount(3);
    // The count set before decides how many are taken: of these four only the first three are
    // kept, and index 3 stays out of range.
    line->SetPositions({{-4, 0, 0}, {0, 0, 0}, {0, 4, 0}, {4, 4, 0}});
    EXPECT_EQ(line->GetPosition(2), Vector3(0, 4, 0));
    EXPECT_THROW(line->GetPosition(3), ArgumentOutOfRangeException);
    EXPECT_THROW(line->SetPosition(-1, {}), ArgumentOutOfRangeException);
    const Array<Vector3> read({{}, {}, {}, {}, {}});
    EXPECT_EQ(line->GetPositions(read), 3);
    EXPECT_EQ(read[1], Vector3::zero());

    line->useWorldSpace = false;
    line->transform()->position({0, -2, 0});
    line->startWidth = line->endWidth = 0.4f;
    RunFrames();
    // Moved down by 2, the line runs along y = -2, which is pixel 30, and then up x = 0 to y = 2.
    // The black pixel at height 50 is where the first stretch would lie had the transform been
    // left out.
    EXPECT_TRUE(HasPixel(25, 30, Color::white()));
    EXPECT_TRUE(HasPixel(50, 40, Color::white()));
    EXPECT_TRUE(HasPixel(25, 50, Color::black()));
    // The fourth point is not shown.
    EXPECT_TRUE(HasPixel(75, 70, Color::black()));

    // A refused count leaves the old one and its points in place.
    EXPECT_THROW(line->positionCount(LineRenderer::MaxPositions + 1), ArgumentOutOfRangeException);
    EXPECT_EQ(line->positionCount(), 3);
    const std::vector<Vector3> taken{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    // Unlike SetPositions, this takes the count from the list as well, so it grows from 3 to 4.
    line->AssignPositions(taken);
    EXPECT_EQ(line->positionCount(), 4);
    EXPECT_EQ(line->GetPosition(3), Vector3(4, 0, 0));
    EXPECT_THROW(line->AssignPositions(std::vector<Vector3>(LineRenderer::MaxPositions + 1)),
                 ArgumentOutOfRangeException);
    EXPECT_EQ(line->positionCount(), 4);
    // A negative count is taken as none and does not throw.
    line->positionCount(-5);
    EXPECT_EQ(line->positionCount(), 0);
    RunFrames();
    EXPECT_TRUE(HasPixel(50, 40, Color::black()));
}

TEST_F(LinesTest, ALineTurnsToFaceAPerspectiveCamera) {
    camera->orthographic = false;
    camera->fieldOfView = 90;
    // Going away from the camera, it would have no width if it did not turn.
    const auto line = New<SceneObject>("Line")->AddComponent<LineRenderer>();
    // Seen from z = -10 with a field of 90 degrees, the near end is 10 away and falls at pixel 50
    // - 50 * 2 / 10 = 40. The far end is 30 away and falls near 46.7, so heights 41 and 45 are
    // both on the line.
    line->SetPositions({{0, -2, 0}, {0, -2, 20}});
    RunFrames();
    EXPECT_TRUE(HasPixel(50, 41, Color::white()));
    EXPECT_TRUE(HasPixel(50, 45, Color::white()));
    EXPECT_TRUE(HasPixel(60, 45, Color::black()));
}

/// Moves it by that much after each of so many frames.
void Move(const Ref<TrailRenderer>& trail, Vector3 step, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        RunFrames();
        trail->transform()->position(trail->transform()->position() + step);
    }
    // One more frame, so that the last place is laid and drawn too: 15 steps give 16 points.
    RunFrames();
}

TEST_F(LinesTest, ATrailLeavesAStripBehindThatFadesWithinItsTime) {
    const auto trail = New<SceneObject>("Trail")->AddComponent<TrailRenderer>();
    trail->time = 1;
    trail->endColor = Color(1, 1, 1, 0);
    trail->transform()->position({-4, 0, 0});
    Move(trail, {0.4f, 0, 0}, 15);
    // Laid over half a second, from x = -4 to 2: the older end has faded by half.
    EXPECT_EQ(trail->positionCount(), 16);
    EXPECT_GT(ReadPixel(65, 50).r, 0.85f);
    EXPECT_NEAR(ReadPixel(15, 50).r, 0.5f, 0.1f);
    EXPECT_TRUE(HasPixel(5, 50, Color::black()));
    EXPECT_TRUE(HasPixel(40, 60, Color::black()));

    // Standing still, its points go one after another.
    RunFrames(18);
    // The strip passed x = 0 five frames before it stopped. At 30 frames a second it is now 23
    // frames old, about 0.77 of its time, which leaves less than 0.3 of its brightness.
    EXPECT_LT(ReadPixel(50, 50).r, 0.3f);
    EXPECT_TRUE(HasPixel(15, 50, Color::black()));
    RunFrames(18);
    EXPECT_TRUE(HasPixel(65, 50, Color::black()));
}

TEST_F(LinesTest, ATrailLaysNothingWhileItDoesNotEmitAndForgetsOnClear) {
    const auto trail = New<SceneObject>("Trail")->AddComponent<TrailRenderer>();
    trail->emitting = false;
    trail->transform()->position({-4, 0, 0});
    Move(trail, {0.4f, 0, 0}, 10);
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_TRUE(HasPixel(25, 50, Color::black()));

    trail->emitting = true;
    // The ten steps without emitting brought it to x = 0, so the strip starts there and ends at x
    // = 2. Five steps lay six points, which makes 6 the first index out of range.
    Move(trail, {0.4f, 0, 0}, 5);
    EXPECT_TRUE(HasPixel(55, 50, Color::white()));
    EXPECT_TRUE(HasPixel(45, 50, Color::black()));
    EXPECT_EQ(trail->GetPosition(0), Vector3(0, 0, 0));
    EXPECT_THROW(trail->GetPosition(6), ArgumentOutOfRangeException);
    // The points are gone at once, before another frame runs.
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    RunFrames();
    EXPECT_TRUE(HasPixel(55, 50, Color::black()));
}

}
}
