/*
 * Moves content inside a view by dragging, wheel, scrollbars or code, and lets it coast or spring
 * back afterwards. CurrentFreedom tells which axes may move and whether the ends are elastic or
 * clamped. LateUpdate drives each frame: it coasts, or during a drag measures `speed`, and then
 * ReportChange compares the bounds with `lastBounds` to update scrollbars and raise the event.
 * Resetting `lastBounds` forces a new report.
 */
#include "platform/engine/canvas/widgets/scroll_view.h"

#include "platform/engine/canvas/axes.h"
#include "platform/engine/canvas/rect_transform_utility.h"
#include "platform/engine/frame/time.h"

namespace qx::Engine::UI {

namespace {

// Content on its way back is put at the end once it is this near.
constexpr float arrivalDistance = 0.1f;

bool IsFinite(Vector2 vector) {
    return std::isfinite(vector.x) && std::isfinite(vector.y);
}

}

void ScrollView::velocity(Vector2 value) {
    // One infinite or NaN value would otherwise carry over into the speeds of later frames.
    speed = IsFinite(value) ? value : Vector2::zero();
}

Vector2 ScrollView::normalizedPosition() const {
    if (!content)
        return {};
    const ScrollBounds bounds = CurrentBounds();
    return {bounds.NormalizedPosition(0), bounds.NormalizedPosition(1)};
}

void ScrollView::normalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollView::OnInitializePotentialDrag(const Ref<PointerEventData>& eventData) {
    if (eventData->IsPrimary())
        speed = {};
}

void ScrollView::OnBeginDrag(const Ref<PointerEventData>& eventData) {
    if (!eventData->IsPrimary() || !IsActive())
        return;
    pointerStart = PointInView(*eventData).value_or(Vector2());
    contentStart = content->anchoredPosition();
    isDragged = true;
}

void ScrollView::OnDrag(const Ref<PointerEventData>& eventData) {
    const std::optional<Vector2> point = eventData->IsPrimary() && IsActive() ? PointInView(*eventData) : std::nullopt;
    if (!point || !isDragged)
        return;
    // Reckoned from the start of the drag, not from the last event, so content held at an end
    // meets the finger at the same spot when it returns.
    const Vector2 wanted = contentStart + *point - pointerStart;
    const Vector2 back = Overshoot(wanted - content->anchoredPosition());
    const Vector2 view = viewRect()->rect().size();
    const Vector2 give(ScrollMaths::RubberDelta(back.x, view.x), ScrollMaths::RubberDelta(back.y, view.y));
    // Adding `back` puts the content exactly at its end, and elastic content keeps part of the
    // pull. For a pull of 100 past the start in a view of 100, `back` is -100 and `give` about
    // -35, so the content stays about 35 beyond.
    SetContentAnchoredPosition(wanted + back - (CurrentFreedom().isElastic ? give : Vector2()));
}

void ScrollView::OnEndDrag(const Ref<PointerEventData>& eventData) {
    if (eventData->IsPrimary())
        isDragged = false;
}

void ScrollView::OnScroll(const Ref<PointerEventData>& eventData) {
    const Freedom freedom = CurrentFreedom();
    if (IsActive())
        MoveBy(ScrollMaths::WheelMovement(eventData->scrollDelta, freedom.horizontal, freedom.vertical) *
               scrollSensitivity);
}

void ScrollView::SetContentAnchoredPosition(Vector2 position) {
    const Vector2 current = content->anchoredPosition();
    const Freedom freedom = CurrentFreedom();
    if (IsFinite(position))
        content->anchoredPosition(
            {freedom.horizontal ? position.x : current.x, freedom.vertical ? position.y : current.y});
}

void ScrollView::SetNormalizedPosition(float value, int axis) {
    // The content's size may be waiting for a layout.
    Canvas::ForceUpdateCanvases();
    const float distance = content ? CurrentBounds().DistanceTo(value, axis) : 0;
    if (!std::isfinite(distance) || Mathf::Abs(distance) < 0.01f)
        return;
    // Written directly, so code and scrollbars can also move an axis that is closed to dragging.
    // Values outside 0 to 1 are not clamped here.
    content->anchoredPosition(content->anchoredPosition() + With({}, axis, distance));
    speed = With(speed, axis, 0);
}

void ScrollView::OnEnable() {
    ListenToScrollbars(true);
}

void ScrollView::OnDisable() {
    ListenToScrollbars(false);
    isDragged = false;
    speed = {};
    lastBounds.reset();
}

void ScrollView::LateUpdate() {
    if (content && !lastBounds)
        Canvas::ForceUpdateCanvases();
    if (!IsActive())
        return;
    const float deltaTime = Time::unscaledDeltaTime();
    // Dragged content does not coast. Its speed is taken from the way since `lastPosition`, which
    // ReportChange records at the end of each pass, and is what it coasts with after release.
    if (!isDragged)
        Coast(deltaTime);
    else if (inertia)
        velocity(ScrollMaths::TrackVelocity(speed, content->anchoredPosition() - lastPosition, deltaTime));
    ReportChange();
}

void ScrollView::SetScrollbar(int axis, const Ref<Scrollbar>& scrollbar) {
    // The old scrollbar must be let go before it is replaced, or it would go on moving the
    // content.
    ListenToScrollbars(false);
    scrollbars[axis] = scrollbar;
    ListenToScrollbars(isActiveAndEnabled());
    lastBounds.reset();
}

void ScrollView::ListenToScrollbars(bool listens) {
    using Setter = void (ScrollView::*)(float);
    constexpr std::array<Setter, 2> setters{&ScrollView::horizontalNormalizedPosition,
                                            &ScrollView::verticalNormalizedPosition};
    for (const int axis : {0, 1}) {
        if (const Ref<FloatEvent> event = scrollbars[axis] ? scrollbars[axis]->onValueChanged : nullptr) {
            // Built anew for removal too, which relies on equal object and method making equal
            // listeners.
            const Action<float> listener(this, setters[axis]);
            listens ? event->AddListener(listener) : event->RemoveListener(listener);
        }
    }
}

Vector2 ScrollView::Overshoot(Vector2 delta) const {
    const Freedom freedom = CurrentFreedom();
    if (!freedom.isElastic && !freedom.isClamped)
        return {};
    // The flags act as factors 0 and 1, so a locked axis reports no overshoot.
    return Vector2::Scale(CurrentBounds().Overshoot(delta), Vector2(freedom.horizontal, freedom.vertical));
}

std::optional<Vector2> ScrollView::PointInView(const PointerEventData& pointer) const {
    Vector2 point;
    const bool isHit = RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), pointer.position,
                                                                                pointer.pressEventCamera(), point);
    return isHit ? std::optional(point) : std::nullopt;
}

void ScrollView::MoveBy(Vector2 delta) {
    // Clamped content stops at its end: a movement of 30 with 10 left gives -20 here, and the
    // speed on that axis is dropped. Elastic content may go past, and Coast brings it back.
    const Vector2 back = CurrentFreedom().isClamped ? Overshoot(delta) : Vector2();
    speed = {back.x == 0 ? speed.x : 0, back.y == 0 ? speed.y : 0};
    SetContentAnchoredPosition(content->anchoredPosition() + delta + back);
}

void ScrollView::Coast(float deltaTime) {
    const Vector2 back = Overshoot();
    if (back == Vector2::zero() && speed == Vector2::zero())
        return;
    const auto advance = [&](float& axisSpeed, float wayBack) {
        // Within the ends, friction alone slows the content. Clamped content also comes this way,
        // as MoveBy puts it back without a spring.
        if (!CurrentFreedom().isElastic || wayBack == 0) {
            axisSpeed = inertia ? ScrollMaths::Decelerate(axisSpeed, decelerationRate, deltaTime) : 0;
            return axisSpeed * deltaTime;
        }
        const float moved = ScrollMaths::SmoothDamp(0, wayBack, axisSpeed, elasticity, deltaTime);
        // The spring only creeps up on its target, so the last bit is done in one step: with 0.15
        // to go and a step of 0.08, the rest of 0.07 is below the limit and the full 0.15 is
        // returned.
        if (Mathf::Abs(wayBack - moved) > arrivalDistance)
            return moved;
        axisSpeed = 0;
        return wayBack;
    };
    MoveBy({advance(speed.x, back.x), advance(speed.y, back.y)});
}

void ScrollView::ReportChange() {
    const ScrollBounds bounds = CurrentBounds();
    lastPosition = content->anchoredPosition();
    // The new bounds are stored before anything is raised, and unchanged bounds end the pass, so
    // content at rest raises no events.
    if (std::exchange(lastBounds, bounds) == bounds)
        return;
    for (const int axis : {0, 1}) {
        const Ref<Scrollbar> scrollbar = scrollbars[axis];
        // Done before the event, so that listeners find the scrollbars up to date.
        bounds.ShowOn(scrollbar, axis);
        const auto visibility = axis == 0 ? horizontalScrollbarVisibility : verticalScrollbarVisibility;
        if (scrollbar && visibility == ScrollbarVisibility::AutoHide)
            scrollbar->sceneObject()->SetActive(bounds.Range(axis) > 0);
    }
    onValueChanged->Invoke(normalizedPosition());
}

}
