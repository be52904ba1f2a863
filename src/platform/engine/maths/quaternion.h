#pragma once

#include "platform/engine/maths/vector3.h"

namespace qx::Engine {

/// A rotation. Angles are degrees; a positive turn about y takes +z towards +x.
struct REFLECT WRAPPED Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    /// All zero, which is not the identity.
    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    PROPERTY static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    /// Turns about z, then x, then y.
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler({x, y, z}); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Takes +z to `forward`, with +y as near to `up` as can be; the identity when `forward` has no length.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    /// Each from 0 to 360.
    PROPERTY Vector3 eulerAngles() const;
    void eulerAngles(Vector3 degrees) { *this = Euler(degrees); }
    /// The identity for a quaternion without a length.
    PROPERTY Quaternion normalized() const {
        // Most rotations come here already of unit length, and dividing by a length of exactly 1 changes nothing.
        const float square = Dot(*this, *this);
        if (square == 1)
            return *this;
        const float length = std::sqrt(square);
        return length > 0 && std::isfinite(length) ? Quaternion(x / length, y / length, z / length, w / length)
                                                   : identity();
    }

    static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quaternion a, Quaternion b);
    /// Both take the shorter way.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);

    /// Applies `b` first.
    friend Quaternion operator*(Quaternion a, Quaternion b);
    friend Vector3 operator*(Quaternion rotation, Vector3 point);
    friend constexpr bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 0.999999f; }

    std::string ToString() const;
};

}
