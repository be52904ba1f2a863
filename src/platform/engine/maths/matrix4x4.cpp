/*
 * Matrix arithmetic is done by glm, on the same sixteen floats reinterpreted as a glm::mat4, which
 * works because both are stored column by column. TRS fills in the elements itself.
 */
#include "platform/engine/maths/matrix4x4.h"

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include <bit>

namespace qx::Engine {

namespace {

glm::mat4 ToGlm(const Matrix4x4& matrix) {
    return std::bit_cast<glm::mat4>(matrix);
}

// The translation column is multiplied by `w`, so 1 moves a point and 0 leaves a direction
// unmoved. The resulting w is dropped.
Vector3 Transformed(const Matrix4x4& matrix, Vector3 v, float w) {
    const Vector4 result = matrix * Vector4(v.x, v.y, v.z, w);
    return {result.x, result.y, result.z};
}

}

// The first three columns are where the unit axes land, the fourth is the translation. With x
// scaled by 2, no rotation and a translation of (5, 0, 0), the point (1, 0, 0) goes to (7, 0, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 translation, Quaternion rotation, Vector3 scale) {
    const Vector3 x = rotation * Vector3::right() * scale.x;
    const Vector3 y = rotation * Vector3::up() * scale.y;
    const Vector3 z = rotation * Vector3::forward() * scale.z;
    return {{x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, translation.x, translation.y, translation.z, 1}};
}

Matrix4x4 Matrix4x4::inverse() const {
    return glm::determinant(ToGlm(*this)) == 0 ? Matrix4x4() : std::bit_cast<Matrix4x4>(glm::inverse(ToGlm(*this)));
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const {
    return Transformed(*this, point, 1);
}

Vector3 Matrix4x4::MultiplyVector(Vector3 vector) const {
    return Transformed(*this, vector, 0);
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    return std::bit_cast<Matrix4x4>(ToGlm(a) * ToGlm(b));
}

Vector4 operator*(const Matrix4x4& matrix, Vector4 vector) {
    return std::bit_cast<Vector4>(ToGlm(matrix) * std::bit_cast<glm::vec4>(vector));
}

}
