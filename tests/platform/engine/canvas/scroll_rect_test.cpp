/*
 * Drives a scroll view by swipes, single touches, the wheel and a scrollbar, and checks how far
 * its content moved and which positions it reported. The tests share one view, set up without
 * horizontal scrolling, and the listener added in the constructor fills the list of reported
 * heights.
 */
#include "canvas_fixture.h"
#include "platform/engine/canvas/widgets/scroll_rect.h"

namespace qx::Engine::UI {
namespace {

/// A vertical view of 200 over a content of 1000, at its top.
class ScrollViews : public CanvasFixture {
protected:
    ScrollViews() {
        view->horizontal = false;
        // The content's top is at -800 + 1000 = 200, level with the top of the view, which leaves
        // 800 to scroll.
        view->content = Add({0, -800, 100, 1000}, view);
        view->onValueChanged->AddListener([this](Vector2 position) { heard.push_back(position.y); });
        RunFrames();
        // Reports from the first layout are dropped, so that a test sees its own moves alone.
        heard.clear();
    }

    // How far the content's top is above the view's: 0 at the start, 800 at the far end.
    float Scrolled() const { return OnScreen(view->content).yMax() - 200; }

    Ref<ScrollRect> view = OnBox<ScrollRect>({0, 0, 100, 200});
    std::vector<float> heard;
};

TEST_F(ScrollViews, FollowADragAndCoastToAHalt) {
    Swipe({{50, 20}, {50, 40}, {60, 60}, {70, 80}});
    EXPECT_GT(view->velocity().y, 100);
    RunFrames(150);
    // The finger itself went up by 60, so more than 100 can only come from coasting.
    EXPECT_THAT(Scrolled(), testing::AllOf(testing::Gt(100), testing::Lt(400)));
    EXPECT_EQ(OnScreen(view->content).x, 0);
    EXPECT_THAT(view->velocity(), IsAt(0, 0));

    view->inertia = false;
    view->verticalNormalizedPosition(1);
    Swipe({{50, 20}, {50, 40}, {50, 80}});
    RunFrames(5);
    // The finger rises by 60, but the first 20 only start the drag.
    EXPECT_NEAR(Scrolled(), 40, 0.01f);
}

TEST_F(ScrollViews, HoldTheContentAtItsEndsAsTheMovementTypeSays) {
    using Movement = ScrollRect::MovementType;
    view->inertia = false;
    // Pulled is the offset with the finger still down, settled the one after its release.
    // Unrestricted comes last because it leaves the content 100 off its place.
    const std::tuple<Movement, float, float> cases[] = {
        {Movement::Clamped, 0, 0}, {Movement::Elastic, -43.1f, 0}, {Movement::Unrestricted, -100, -100}};
    for (const auto& [movement, pulled, settled] : cases) {
        view->movementType = movement;
        Finger(TouchPhase::Began, {50, 190});
        Finger(TouchPhase::Moved, {50, 170});
        Finger(TouchPhase::Moved, {50, 70});
        EXPECT_NEAR(Scrolled(), pulled, 0.1f);
        Finger(TouchPhase::Ended, {50, 70});
        RunFrames(30);
        EXPECT_NEAR(Scrolled(), settled, 0.01f);
    }
}

TEST_F(ScrollViews, ReportEveryMoveOnceAndNothingAtRest) {
    view->rectTransform()->anchoredPosition({50.3f, 100.7f});
    RunFrames(3);
    view->content->anchoredPosition(view->content->anchoredPosition() + Vector2(0, 200));
    RunFrames(3);
    view->scrollSensitivity = 100;
    Finger(TouchPhase::Moved, {50, 50});
    Input::InjectScroll({0, -2});
    RunFrames(3);
    view->verticalNormalizedPosition(NAN);
    view->velocity({0, Mathf::Infinity});
    RunFrames(3);
    // Moving by 200 of the hidden 800 leaves 1 - 0.25 = 0.75, and the wheel's 2 * 100 brings it to
    // 0.5. Moving the whole view, NaN and infinity add no report.
    EXPECT_THAT(heard, testing::ElementsAre(0.75f, 0.5f));
}

TEST_F(ScrollViews, AndTheirScrollbarsMoveEachOther) {
    const auto bar = OnBox<Scrollbar>({100, 0, 20, 200});
    bar->direction(SlideDirection::BottomToTop);
    const auto handle = Box({}, Color::red(), bar)->rectTransform();
    handle->Stretch();
    bar->handleRect(handle);
    view->verticalScrollbar(bar);
    view->verticalScrollbarVisibility = ScrollRect::ScrollbarVisibility::AutoHide;
    RunFrames();
    // The view shows a fifth of the content, so the handle is 40 of the bar's 200 high and starts
    // at 160.
    EXPECT_THAT(OnScreen(handle).min(), IsAt(100, 160));
    Swipe({{110, 190}, {110, 110}});
    // The handle has 160 of free travel; dragging it by 80 is half of that, hence half of 800.
    EXPECT_NEAR(Scrolled(), 400, 0.01f);

    view->content->sizeDelta({100, 150});
    RunFrames();
    EXPECT_FALSE(bar->sceneObject()->activeSelf());
    // With the content gone, the swipe and the bar's new value have nothing to move and must
    // simply do no harm.
    EngineObject::DestroyImmediate(view->content->sceneObject());
    Swipe({{50, 20}, {50, 80}});
    bar->value(0.9f);
}

}
}
