/*
 * Computes where scrolled content lies against its view and how it moves next. ScrollBounds::Of
 * brings both rectangles into the view's space, and the other ScrollBounds methods work from that
 * pair. The ScrollMaths functions keep no state; a caller passes in the velocity and stores the
 * new one.
 */
#include "platform/engine/canvas/widgets/scroll_maths.h"

#include "platform/engine/canvas/axes.h"
#include "platform/engine/canvas/rect_transform_utility.h"
#include "platform/engine/canvas/widgets/scrollbar.h"

namespace qx::Engine::UI {

namespace {

// Differences below this are rounding.
constexpr float tolerance = 0.01f;

/// The rectangle in the space of a transform. For a child the world plays no part, so that the result stays exactly the
/// same while the two move together.
Rect BoundsWithin(const RectTransform& rect, const RectTransform& space) {
    if (rect.parent() != &space)
        return rect.BoundsIn(RectTransformUtility::WorldToPlane(space));
    const Vector2 scale = rect.localScale().xy();
    return {rect.localPosition().xy() + Vector2::Scale(rect.rect().min(), scale),
            Vector2::Scale(rect.rect().size(), scale)};
}

}

ScrollBounds ScrollBounds::Of(const RectTransform& view, const RectTransform& content) {
    const Rect own = BoundsWithin(content, view);
    // A view 100 high with content 60 high misses 40. With pivot y 1 all of it is added below, so
    // the top edge stays; with 0.5 each side gets 20.
    const Vector2 missing(Mathf::Max(view.rect().width - own.width, 0), Mathf::Max(view.rect().height - own.height, 0));
    return {view.rect(), {own.min() - Vector2::Scale(missing, content.pivot()), own.size() + missing}};
}

Vector2 ScrollBounds::Overshoot(Vector2 delta) const {
    const auto along = [&](int axis) {
        // With the view at 0 to 100 and content at 20 to 220, this is -20, the movement that
        // closes the gap. Content at -150 to 50 leaves its gap at the other end, and pastEnd is
        // 50.
        const float pastStart = Along(view.min() - content.min() - delta, axis);
        const float pastEnd = Along(view.max() - content.max() - delta, axis);
        return pastStart < -tolerance ? pastStart : pastEnd > tolerance ? pastEnd : 0;
    };
    return {along(0), along(1)};
}

float ScrollBounds::Range(int axis) const {
    const float range = Along(content.size() - view.size(), axis);
    return range > tolerance ? range : 0;
}

float ScrollBounds::NormalizedPosition(int axis) const {
    const float hidden = Along(view.min() - content.min(), axis);
    // View 0 to 100 and content -50 to 150 give 50 / 100 = 0.5. Without a range there is nothing
    // to divide by, and the answer is 0 or 1.
    return Range(axis) > 0 ? hidden / Range(axis) : hidden > tolerance;
}

float ScrollBounds::DistanceTo(float normalizedPosition, int axis) const {
    return Along(view.min() - content.min(), axis) - normalizedPosition * Range(axis);
}

void ScrollBounds::ShowOn(const Ref<Scrollbar>& scrollbar, int axis) const {
    if (!scrollbar)
        return;
    const float length = Along(content.size(), axis);
    // The handle shrinks while content is pulled past its end: view 100, content 200 and overshoot
    // 20 give 0.4 instead of 0.5.
    scrollbar->size(length > 0 ? (Along(view.size(), axis) - Mathf::Abs(Along(Overshoot(), axis))) / length : 1);
    scrollbar->SetValueWithoutNotify(NormalizedPosition(axis));
}

float ScrollMaths::RubberDelta(float overshoot, float viewSize) {
    constexpr float stiffness = 0.55f;
    // An overshoot of 100 in a view of 100 gives 55 * 100 / 155, about 35; the result stays below
    // the view's size.
    const float pull = Mathf::Abs(overshoot) * stiffness;
    return viewSize > 0 ? pull * viewSize / (pull + viewSize) * Mathf::Sign(overshoot) : 0;
}

float ScrollMaths::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The exact solution for a critically damped spring.
    const float rate = 2 / Mathf::Max(smoothTime, 0.0001f);
    const float decay = std::exp(-rate * deltaTime);
    const float offset = current - target;
    const float drift = (velocity + rate * offset) * deltaTime;
    const float remaining = (offset + drift) * decay;
    // A high velocity towards the target can carry the spring across it; the step then ends on the
    // target, at rest.
    const bool hasPassed = remaining * offset < 0;
    velocity = hasPassed ? 0 : (velocity - rate * drift) * decay;
    return hasPassed ? target : target + remaining;
}

float ScrollMaths::Decelerate(float velocity, float decelerationRate, float deltaTime) {
    const float slowed = velocity * Mathf::Pow(Share(decelerationRate), deltaTime);
    return Mathf::Abs(slowed) >= 1 ? slowed : 0;
}

Vector2 ScrollMaths::TrackVelocity(Vector2 velocity, Vector2 moved, float deltaTime) {
    return deltaTime > 0 ? Vector2::Lerp(velocity, moved / deltaTime, deltaTime * 10) : velocity;
}

Vector2 ScrollMaths::WheelMovement(Vector2 scrollDelta, bool horizontal, bool vertical) {
    const Vector2 movement(scrollDelta.x, -scrollDelta.y);
    if (horizontal == vertical)
        return movement;
    // `vertical` serves as the axis index, 0 for x and 1 for y.
    return With({}, vertical, Mathf::Abs(movement.x) > Mathf::Abs(movement.y) ? movement.x : movement.y);
}

}
