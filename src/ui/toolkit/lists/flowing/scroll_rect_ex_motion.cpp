/*
 * Moves the list: by drag, by wheel, and by glides towards a line. AimAt turns a place into a
 * depth, laying out lines as far as that needs, and reports its item ahead; ScrollToDepth or
 * SetSnapDestination then starts the glide that Coast carries out frame by frame. A change of
 * position comes back through ReportChange, which updates the layout before it tells the script.
 * Velocities have the opposite sign to depths, because the content moves back as the view goes
 * forward.
 */
#include "ui/toolkit/lists/flowing/scroll_rect_ex.h"

#include "foundation/logging/log.h"
#include "platform/engine/canvas/events/event_system.h"
#include "ui/toolkit/lists/list_support.h"

namespace qx::Vesper::UI {

using namespace Engine;
using namespace Engine::UI;
using namespace Lists;

namespace {

constexpr float scrollStartSpeed = 1000;
constexpr float maxSnapSpeed = 100;
constexpr float arrivalDistance = 0.01f;

/// A line that is this near to the view's start is snapped to, whichever way the drag went.
float SnapThreshold() {
    const Ref<EventSystem> events = EventSystem::current();
    // With no event system the threshold is 0, and the direction of the drag alone decides.
    return events ? 3.0f * events->pixelDragThreshold : 0;
}

}

void ScrollRectEx::ScrollToCell(int index) {
    changes.Run([=, this] {
        if (const std::optional<float> depth = AimAtItem(index))
            ScrollToDepth(*depth);
    });
}

void ScrollRectEx::ScrollToCellImmediate(int index) {
    changes.Run([=, this] {
        if (const std::optional<float> depth = AimAtItem(index)) {
            // Ends a glide that is under way, which would otherwise pull the list back towards its
            // own target.
            StopMovement();
            Axis().ScrollTo(*content, *depth);
        }
    });
}

void ScrollRectEx::StopMovement() {
    ScrollView::StopMovement();
    glide.reset();
}

void ScrollRectEx::OnBeginDrag(const Ref<PointerEventData>& eventData) {
    if (!eventData->IsPrimary())
        return;
    const RecursionGuard guard;
    m_CrossDragging = m_ParentScrollRect && Axis().IsCrossedBy(eventData->delta);
    if (m_CrossDragging)
        return m_ParentScrollRect->OnBeginDrag(eventData);
    StopMovement();
    ScrollView::OnBeginDrag(eventData);
}

void ScrollRectEx::OnDrag(const Ref<PointerEventData>& eventData) {
    const RecursionGuard guard;
    // The flag is set only when there is a parent, so the parent needs no test here.
    m_CrossDragging ? m_ParentScrollRect->OnDrag(eventData) : ScrollView::OnDrag(eventData);
}

void ScrollRectEx::OnEndDrag(const Ref<PointerEventData>& eventData) {
    if (!eventData->IsPrimary())
        return;
    if (std::exchange(m_CrossDragging, false))
        return m_ParentScrollRect->OnEndDrag(eventData);
    ScrollView::OnEndDrag(eventData);
    if (snapToGrid && IsActive()) {
        // A finger that rests before it lifts has still gone some way.
        const Vector2 whole = eventData->position - eventData->pressPosition;
        const Vector2 delta = Axis().Depth(eventData->delta) != 0 ? eventData->delta : whole;
        changes.Run([=, this] { SetSnapDestination(delta); });
    }
}

void ScrollRectEx::OnScroll(const Ref<PointerEventData>& eventData) {
    glide.reset();
    ScrollView::OnScroll(eventData);
}

void ScrollRectEx::Rebuild(CanvasUpdate step) {
    if (step == CanvasUpdate::PostLayout && IsActive())
        ReportChange();
}

void ScrollRectEx::OnEnable() {
    ScrollView::OnEnable();
    CanvasUpdates::Schedule(this, CanvasUpdate::PostLayout);
}

ScrollView::Freedom ScrollRectEx::CurrentFreedom() const {
    return {.horizontal = Axis().isHorizontal,
            .vertical = !Axis().isHorizontal,
            .isElastic = movementType == MovementType::Elastic,
            .isClamped = movementType == MovementType::Clamped};
}

// The content's end is not the list's until every item has been laid out.
Vector2 ScrollRectEx::Overshoot(Vector2 delta) const {
    const Vector2 back = ScrollView::Overshoot(delta);
    // A positive depth means that the content has been pulled past its end.
    return Axis().Depth(back) > 0 && !lines.HasAllItems() ? Vector2() : back;
}

void ScrollRectEx::Coast(float deltaTime) {
    if (!glide)
        return ScrollView::Coast(deltaTime);
    float speed = Axis().Depth(velocity());
    // What is left shrinks towards 0, and SmoothDamp updates the speed along with it. Its rate of
    // change is also the content's velocity, so the two share a sign.
    const float remaining = ScrollMaths::SmoothDamp(glide->remaining, 0, speed, elasticity, deltaTime);
    // Written as a negation so that NaN counts as arrived, and the list lands on its target.
    const bool hasArrived = !(std::abs(remaining) >= arrivalDistance);
    const float depth = glide->target - (hasArrived ? 0 : remaining);
    glide->remaining = remaining;
    // StopMovement clears the glide, so the depth has been worked out from it above.
    hasArrived ? StopMovement() : velocity(Axis().Point(speed, 0));
    Axis().ScrollTo(*content, depth);
}

void ScrollRectEx::ReportChange() {
    ScrollView::ReportChange();
    // An inactive list does not store the depth, so the change is still reported once it is active
    // again.
    if (!IsActive() || !Store(reportedDepth, Scrolled()))
        return;
    changes.Run([this] {
        CheckVisibility();
        // The target's item was reported when the glide began, so the lines passed on the way are
        // not. It also stands while the list rests at the aimed depth, where another line may be
        // at the view's start.
        if (!glide && aimedDepth != reportedDepth) {
            aimedDepth.reset();
            ReportCurrent(CurrentLine(reportedDepth));
        }
        LuaBehaviour::CallHandler(luaBehaviour, onScrollPositionChanged, reportedDepth);
    });
}

// A line of which only a sliver is left in the view counts as passed.
ScrollRectEx::Line ScrollRectEx::CurrentLine(float scrolled) const {
    Line line = lines.At(scrolled);
    if (!line || line->End() - scrolled >= std::min(10.0f, 0.1f * line->groupHeight))
        return line;
    return lines.At(line->End());
}

float ScrollRectEx::AimAt(int place) {
    CreateTo(place);
    const Line line = lines.Holding(place);
    float depth = line ? line->start : Scrolled();
    if (movementType != MovementType::Unrestricted) {
        // The end can limit the depth only once the lines reach a full view beyond it. With a view
        // of 500 and a list that ends at 1000, a line at 800 gives a depth of 500.
        CreateToDepth(depth + ViewLength());
        depth = std::min(depth, std::max(lines.End() - ViewLength(), 0.0f));
    }
    aimedDepth = depth;
    ReportCurrent(line);
    return depth;
}

std::optional<float> ScrollRectEx::AimAtItem(int index) {
    if (index < 0 || index >= ItemCount()) {
        Log::Error("Wrong Index To Scroll");
        return std::nullopt;
    }
    const Line current = lines.IsLoop() ? CurrentLine(Scrolled()) : nullptr;
    // In a loop of 10 whose current line starts at place 18, index 1 means place 21, not 11.
    return AimAt(current ? static_cast<int>(NearestPlace(index, ItemCount(), current->startIndex)) : index);
}

void ScrollRectEx::ScrollByLine(int step) {
    changes.Run([=, this] {
        // Counts from the target of a glide under way, so two quick calls go two lines on.
        const Line current = CurrentLine(glide ? glide->target : Scrolled());
        if (!current)
            return;
        const int place = step > 0 ? current->endIndex + 1 : current->startIndex - 1;
        if (lines.IsLoop() || (place >= 0 && place < ItemCount()))
            ScrollToDepth(AimAt(place));
    });
}

void ScrollRectEx::ScrollToDepth(float depth) {
    const float distance = depth - Scrolled();
    // Must come before the new glide is set, as it clears glide and velocity alike.
    StopMovement();
    if (distance == 0)
        return;
    glide = {depth, distance};
    velocity(Axis().Point(-Mathf::Sign(distance) * scrollStartSpeed, 0));
}

void ScrollRectEx::SetSnapDestination(Vector2 pointerDelta) {
    // The drag may have moved the view since the last layout, and the choice below needs the lines
    // that are there now.
    CheckVisibility();
    const float scrolled = Scrolled();
    const Line current = CurrentLine(scrolled);
    if (!current)
        return;
    const float range = std::max(lines.End() - ViewLength(), 0.0f);
    int place = current->startIndex;
    // Pulled past its end, the list settles on the first line that starts at or after its last
    // full view; AimAt then limits the depth to the end.
    if (!lines.IsLoop() && lines.HasAllItems() && scrolled > range) {
        const Line atEnd = CurrentLine(range);
        place = atEnd->start < range ? atEnd->endIndex + 1 : atEnd->startIndex;
    } else if (scrolled - current->start >= SnapThreshold() &&
               (current->End() - scrolled < SnapThreshold() || Axis().Depth(pointerDelta) < 0)) {
        // With a threshold of 30 and a line from 0 to 200: at 20 it goes back, at 60 the drag's
        // direction decides, and at 180 it goes on to the next line.
        place = current->endIndex + 1;
    }
    // There is nothing after the last line but the list's end.
    const float depth = lines.IsLoop() || place < ItemCount() ? AimAt(place) : range;
    glide = {depth, depth - scrolled};
    // Keeps the speed of the drag, within a limit, so that the snap carries on from the finger's
    // movement.
    velocity(Axis().Point(Mathf::Clamp(Axis().Depth(velocity()), -maxSnapSpeed, maxSnapSpeed), 0));
}

void ScrollRectEx::ReportCurrent(const Line& line) {
    // Reports a change only, and counts from 1: place 23 of 10 items is index 3 and reaches the
    // script as 4.
    if (line && Store(m_PreItemIndex, Wrap(line->startIndex, ItemCount())))
        LuaBehaviour::CallHandler(luaBehaviour, onItemIndexChanged, m_PreItemIndex + 1);
}

}
