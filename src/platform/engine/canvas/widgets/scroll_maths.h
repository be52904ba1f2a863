#pragma once

#include "platform/engine/canvas/rect_transform.h"

namespace qx::Engine::UI {

class Scrollbar;

/// A view and its content, both in the view's space.
struct ScrollBounds {
    Rect view;
    Rect content;

    /// Content smaller than the view counts as grown to its size, away from the content's pivot.
    static ScrollBounds Of(const RectTransform& view, const RectTransform& content);

    /// What would bring the content back to cover the view, had it moved by `delta`.
    Vector2 Overshoot(Vector2 delta = {}) const;
    /// How much of the content is out of view along the axis.
    float Range(int axis) const;
    /// 0 when the content's left or bottom edge is at the view's, and 1 for the other edge.
    float NormalizedPosition(int axis) const;
    /// How far the content must move to reach a normalised position.
    float DistanceTo(float normalizedPosition, int axis) const;
    /// Sets size and value, without raising the scrollbar's event. None is ignored.
    void ShowOn(const Ref<Scrollbar>& scrollbar, int axis) const;

    friend bool operator==(const ScrollBounds&, const ScrollBounds&) = default;
};

/// How scrolled content moves, one axis at a time.
namespace ScrollMaths {

/// How far content follows a finger that pulls it `overshoot` beyond its end.
float RubberDelta(float overshoot, float viewSize);
/// One step of a spring that arrives in about `smoothTime` seconds and never passes the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
/// The velocity after coasting for that long; below one unit a second it is 0.
float Decelerate(float velocity, float decelerationRate, float deltaTime);
/// The velocity of a drag, smoothed, after a frame in which the content moved by `moved`.
Vector2 TrackVelocity(Vector2 velocity, Vector2 moved, float deltaTime);
/// The content's movement for a turn of the wheel. A view with one axis takes either wheel.
Vector2 WheelMovement(Vector2 scrollDelta, bool horizontal, bool vertical);

}

}
