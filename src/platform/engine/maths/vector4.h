/*
 * Four floats are treated as one vector, with w counting like any other component in lengths,
 * products and equality. Matrix4x4 uses the type to carry a point or direction through a
 * multiplication, and Quaternion borrows its text form.
 */
#pragma once

#include "platform/engine/maths/vector3.h"

namespace qx::Engine {

// The matrix product reinterprets this struct as a glm::vec4 with std::bit_cast. The fields must
// therefore stay four floats in this order, with nothing added, as the cast needs equal sizes.
struct REFLECT WRAPPED Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vector4() = default;
    // w defaults to 0, which makes a matrix ignore its translation; a point needs an explicit 1.
    constexpr Vector4(float x, float y, float z = 0, float w = 0) : x(x), y(y), z(z), w(w) {}

    PROPERTY static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
    PROPERTY static constexpr Vector4 one() { return {1, 1, 1, 1}; }

    // Includes w, so (3, 4, 0, 1) gives 26, not 25.
    PROPERTY constexpr float sqrMagnitude() const { return Dot(*this, *this); }
    PROPERTY float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Zero for a vector too short to have a direction.
    PROPERTY Vector4 normalized() const { return magnitude() > 1e-5f ? *this / magnitude() : zero(); }
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
    // Multiplies component by component, unlike Dot, which sums the products into one number.
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Applies `t` as given, and w is interpolated along with the rest.
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float factor) {
        return {a.x * factor, a.y * factor, a.z * factor, a.w * factor};
    }
    friend constexpr Vector4 operator*(float factor, Vector4 a) { return a * factor; }
    // Does not test the divisor; this is a plain division of each component, not a division by w.
    friend constexpr Vector4 operator/(Vector4 a, float divisor) {
        return {a.x / divisor, a.y / divisor, a.z / divisor, a.w / divisor};
    }
    constexpr Vector4& operator+=(Vector4 other) { return *this = *this + other; }
    constexpr Vector4& operator-=(Vector4 other) { return *this = *this - other; }
    constexpr Vector4& operator*=(float factor) { return *this = *this * factor; }
    /// Equal when less than 0.00001 apart.
    friend constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < 1e-10f; }

    std::string ToString() const;
};

}
