#pragma once

#include "platform/engine/maths/quaternion.h"
#include "platform/engine/maths/vector4.h"

#include <array>

namespace qx::Engine {

/// A transformation of column vectors.
struct REFLECT WRAPPED Matrix4x4 {
    /// Column by column, as OpenGL takes them.
    HIDDEN std::array<float, 16> elements{};

    PROPERTY static Matrix4x4 identity() { return TRS({}, Quaternion::identity(), Vector3::one()); }
    /// Scales, then rotates, then translates.
    static Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);

    /// All zero when there is none.
    PROPERTY Matrix4x4 inverse() const;
    /// Without the division that a projection needs.
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    /// Without the translation.
    Vector3 MultiplyVector(Vector3 vector) const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& matrix, Vector4 vector);
    friend bool operator==(const Matrix4x4&, const Matrix4x4&) = default;
};

}
