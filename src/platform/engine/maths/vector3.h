/*
 * Positions and directions in space are three floats, with x to the right, y up and z forward. The
 * quaternions, matrices, shapes and splines build on this type, and several of them count on
 * normalized() returning zero for a vector too short to have a direction. The operators are
 * inline; the functions that need a case for degenerate input are mostly defined out of line.
 */
#pragma once

#include "platform/engine/maths/vector2.h"

namespace qx::Engine {

struct REFLECT WRAPPED Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    // Leaving out z puts the vector in the plane z = 0.
    constexpr Vector3(float x, float y, float z = 0) : x(x), y(y), z(z) {}

    PROPERTY static constexpr Vector3 zero() { return {0, 0, 0}; }
    PROPERTY static constexpr Vector3 one() { return {1, 1, 1}; }
    PROPERTY static constexpr Vector3 right() { return {1, 0, 0}; }
    PROPERTY static constexpr Vector3 left() { return {-1, 0, 0}; }
    PROPERTY static constexpr Vector3 up() { return {0, 1, 0}; }
    PROPERTY static constexpr Vector3 down() { return {0, -1, 0}; }
    PROPERTY static constexpr Vector3 forward() { return {0, 0, 1}; }
    PROPERTY static constexpr Vector3 back() { return {0, 0, -1}; }

    // Overflows to infinity for components beyond about 1.8e19, since their squares no longer fit
    // a float.
    PROPERTY constexpr float sqrMagnitude() const { return Dot(*this, *this); }
    PROPERTY float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Zero for a vector too short to have a direction.
    PROPERTY Vector3 normalized() const { return magnitude() > 1e-5f ? *this / magnitude() : zero(); }
    void Normalize() { *this = normalized(); }

    // For unit vectors this is the cosine of the angle between them: 1 along each other, 0 at
    // right angles, -1 when opposite.
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // The order of the arguments sets the sign: Cross(up(), forward()) is right(), and swapped it
    // is left(). Quaternion::LookRotation relies on this to get its x axis. Parallel vectors give
    // zero, which callers use as the test for them.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// In degrees, from 0 to 180; 0 when either has no length.
    static float Angle(Vector3 a, Vector3 b);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxStep);
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
    static Vector3 Project(Vector3 vector, Vector3 onto);

    static constexpr Vector3 FromXY(Vector2 point) { return {point.x, point.y, 0}; }
    // Drops z, so FromXY(v.xy()) gives back `v` only when its z was 0.
    PROPERTY constexpr Vector2 xy() const { return {x, y}; }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float factor) { return {a.x * factor, a.y * factor, a.z * factor}; }
    friend constexpr Vector3 operator*(float factor, Vector3 a) { return a * factor; }
    friend constexpr Vector3 operator/(Vector3 a, float divisor) {
        return {a.x / divisor, a.y / divisor, a.z / divisor};
    }
    // Goes through the plain operator, which keeps the arithmetic in one place.
    constexpr Vector3& operator+=(Vector3 other) { return *this = *this + other; }
    constexpr Vector3& operator-=(Vector3 other) { return *this = *this - other; }
    constexpr Vector3& operator*=(float factor) { return *this = *this * factor; }
    /// Equal when less than 0.00001 apart.
    friend constexpr bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }

    std::string ToString() const;
};

}
