/*
 * A pair of floats is handled by value, with a small core that the rest builds on: lengths come
 * from Dot, Lerp from LerpUnclamped, and the compound operators from the plain ones. Vector3 and
 * Vector4 follow the same pattern, so a change of rule here usually belongs there too.
 */
#pragma once

#include "platform/engine/maths/mathf.h"

#include <string>

namespace qx::Engine {

// Equality has a tolerance and is therefore not transitive: a can equal b and b equal c while a
// differs from c. A vector holding NaN does not even equal itself.
struct REFLECT WRAPPED Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    PROPERTY static constexpr Vector2 zero() { return {0, 0}; }
    PROPERTY static constexpr Vector2 one() { return {1, 1}; }
    PROPERTY static constexpr Vector2 right() { return {1, 0}; }
    PROPERTY static constexpr Vector2 left() { return {-1, 0}; }
    PROPERTY static constexpr Vector2 up() { return {0, 1}; }
    PROPERTY static constexpr Vector2 down() { return {0, -1}; }

    // Spares the square root; to compare with a length, square that length first.
    PROPERTY constexpr float sqrMagnitude() const { return Dot(*this, *this); }
    PROPERTY float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Zero for a vector too short to have a direction.
    PROPERTY Vector2 normalized() const { return magnitude() > 1e-5f ? *this / magnitude() : zero(); }
    // Changes the vector in place; one too short to have a direction becomes zero.
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Not limited to the two ends: from (0, 0) to (10, 0) at 1.5 gives (15, 0).
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    /// In degrees, from 0 to 180; 0 when either has no length.
    static float Angle(Vector2 a, Vector2 b);

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float factor) { return {a.x * factor, a.y * factor}; }
    friend constexpr Vector2 operator*(float factor, Vector2 a) { return a * factor; }
    // A divisor of 0 gives infinities or NaN, which is why normalized() tests the length first.
    friend constexpr Vector2 operator/(Vector2 a, float divisor) { return {a.x / divisor, a.y / divisor}; }
    constexpr Vector2& operator+=(Vector2 other) { return *this = *this + other; }
    constexpr Vector2& operator-=(Vector2 other) { return *this = *this - other; }
    constexpr Vector2& operator*=(float factor) { return *this = *this * factor; }
    /// Equal when less than 0.00001 apart.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }

    std::string ToString() const;
};

}
