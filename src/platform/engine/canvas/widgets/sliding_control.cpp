/*
 * Converts between a pointer or key movement and a position from 0 to 1, and places the handle to
 * match. PositionUnder turns a screen point into a position, and MoveTo passes that to the derived
 * control, which stores it and has it shown through SetAndShow. ShowValue does the reverse, from
 * position to anchors. The two must use the same formula, or the handle would drift from the
 * pointer.
 */
#include "platform/engine/canvas/widgets/sliding_control.h"

#include "platform/engine/canvas/axes.h"
#include "platform/engine/canvas/rect_transform_utility.h"

namespace qx::Engine::UI {

void SlidingControl::OnPointerDown(const Ref<PointerEventData>& eventData) {
    Selectable::OnPointerDown(eventData);
    const bool isOnHandle = handle && RectTransformUtility::RectangleContainsScreenPoint(handle, eventData->position,
                                                                                         eventData->pressEventCamera());
    // How far the pointer is from the handle's own position, which OnDrag subtracts so that the
    // handle does not jump. Gripped at 0.55 with a position of 0.5, the grip is 0.05, and dragging
    // to 0.75 gives 0.7.
    grip = isOnHandle ? PositionUnder(*eventData).value_or(Position()) - Position() : 0;
    if (!isOnHandle)
        OnDrag(eventData);
}

void SlidingControl::OnInitializePotentialDrag(const Ref<PointerEventData>& eventData) {
    // Lets even the smallest movement drag the handle.
    eventData->useDragThreshold = false;
}

void SlidingControl::OnDrag(const Ref<PointerEventData>& eventData) {
    if (const std::optional<float> position = Accepts(eventData) ? PositionUnder(*eventData) : std::nullopt)
        MoveTo(Share(*position - grip));
}

void SlidingControl::OnMove(const Ref<AxisEventData>& eventData) {
    const float steps = Along(eventData->moveVector, Axis()) * (IsReversed() ? -1 : 1);
    // A move across the control's axis gives zero steps and changes nothing.
    if (steps != 0 && IsUsable())
        MoveTo(Share(Position() + steps * KeyStep()));
}

void SlidingControl::ShowValue() {
    // The position runs over the part of the track that the handle leaves free. With a span of
    // 0.2, position 0.5 gives anchors 0.4 to 0.6, and position 1 gives 0.8 to 1.
    const float from = Position() * (1 - HandleSpan());
    Span(handle, from, from + HandleSpan());
}

void SlidingControl::Span(const Ref<RectTransform>& rect, float from, float to) const {
    if (!rect)
        return;
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): a listener may replace the field that rect names
    const Ref<RectTransform> held = rect;
    // Reversing swaps and mirrors the ends: 0.1 to 0.3 becomes 0.7 to 0.9. Across the axis the
    // rectangle is stretched over its whole parent.
    held->anchorMin(With(Vector2::zero(), Axis(), IsReversed() ? 1 - to : from));
    held->anchorMax(With(Vector2::one(), Axis(), IsReversed() ? 1 - from : to));
}

void SlidingControl::OnEnable() {
    Selectable::OnEnable();
    ShowValue();
}

std::optional<float> SlidingControl::PositionUnder(const PointerEventData& pointer) const {
    // Without a runner the control's own rectangle is the track.
    const Ref<RectTransform> track = Runner() ? TryCast<RectTransform>(Runner()->parent()) : rectTransform();
    Vector2 point;
    if (!track || !RectTransformUtility::ScreenPointToLocalPointInRectangle(track, pointer.position,
                                                                            pointer.pressEventCamera(), point))
        return std::nullopt;
    const float share = Along(point - track->rect().min(), Axis()) / Along(track->rect().size(), Axis());
    // Undoes ShowValue, taking the pointer as the handle's centre: with a span of 0.2, a share of
    // 0.25 gives (0.25 - 0.1) / 0.8 = 0.1875. Near the ends the result can lie outside 0 to 1;
    // OnDrag limits it after subtracting the grip.
    const float position = ((IsReversed() ? 1 - share : share) - HandleSpan() / 2) / (1 - HandleSpan());
    // A track without length, or a handle as long as its track, divides by zero. There is no
    // position then, and a drag does nothing.
    return std::isfinite(position) ? std::optional(position) : std::nullopt;
}

}
