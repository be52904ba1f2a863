#pragma once

#include "platform/engine/maths/vector3.h"

namespace qx::Engine {

/// Given by its corner of least x and y, and its size.
struct REFLECT WRAPPED Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size) : Rect(position.x, position.y, size.x, size.y) {}

    PROPERTY constexpr float xMax() const { return x + width; }
    PROPERTY constexpr float yMax() const { return y + height; }
    PROPERTY constexpr Vector2 min() const { return {x, y}; }
    PROPERTY constexpr Vector2 max() const { return {xMax(), yMax()}; }
    PROPERTY constexpr Vector2 size() const { return {width, height}; }
    PROPERTY constexpr Vector2 center() const { return min() + size() / 2; }
    /// The far edges are outside.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= x && point.x < xMax() && point.y >= y && point.y < yMax();
    }

    friend constexpr bool operator==(Rect, Rect) = default;
};

/// A box along the axes.
struct REFLECT WRAPPED Bounds {
    Vector3 center;
    /// Half the size.
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size / 2) {}

    PROPERTY constexpr Vector3 size() const { return extents * 2; }
    PROPERTY constexpr Vector3 min() const { return center - extents; }
    PROPERTY constexpr Vector3 max() const { return center + extents; }
};

/// The direction is kept normalised however it is set, so that distances along the ray are in world units.
struct REFLECT WRAPPED Ray {
    Vector3 origin;

    constexpr Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin(origin), unit(direction.normalized()) {}

    PROPERTY constexpr Vector3 direction() const { return unit; }
    void direction(Vector3 value) { unit = value.normalized(); }

    constexpr Vector3 GetPoint(float distance) const { return origin + unit * distance; }

private:
    Vector3 unit;
};

/// The direction is kept normalised, as a Ray's is.
struct REFLECT WRAPPED Ray2D {
    Vector2 origin;

    constexpr Ray2D() = default;
    Ray2D(Vector2 origin, Vector2 direction) : origin(origin), unit(direction.normalized()) {}

    PROPERTY constexpr Vector2 direction() const { return unit; }
    void direction(Vector2 value) { unit = value.normalized(); }

    constexpr Vector2 GetPoint(float distance) const { return origin + unit * distance; }

private:
    Vector2 unit;
};

}
