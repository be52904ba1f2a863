#pragma once

#include "platform/engine/maths/shapes.h"

/// For code that treats both axes alike: axis 0 is x, and axis 1 is y.
namespace qx::Engine::UI {

constexpr float Along(Vector2 vector, int axis) {
    return axis == 0 ? vector.x : vector.y;
}

/// The vector with another value on that axis.
constexpr Vector2 With(Vector2 vector, int axis, float value) {
    return axis == 0 ? Vector2(value, vector.y) : Vector2(vector.x, value);
}

/// The point at that share of the rectangle's width and height.
constexpr Vector2 PointIn(Rect rect, Vector2 share) {
    return rect.min() + Vector2::Scale(rect.size(), share);
}

/// From 0 to 1; NaN gives 0.
constexpr float Share(float value) {
    return value > 0 ? Mathf::Min(value, 1) : 0;
}

}
