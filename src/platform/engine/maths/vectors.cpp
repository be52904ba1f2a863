/*
 * Angles, limited steps, projection and text forms for the three vector types are defined together
 * here, with Vector2 borrowing the angle of Vector3.
 */
#include "platform/engine/maths/vector4.h"

#include <fmt/format.h>

namespace qx::Engine {

float Vector2::Angle(Vector2 a, Vector2 b) {
    return Vector3::Angle(Vector3::FromXY(a), Vector3::FromXY(b));
}

// One decimal is for reading, not for storing: 0.26 prints as 0.3.
std::string Vector2::ToString() const {
    return fmt::format("({:.1f}, {:.1f})", x, y);
}

float Vector3::Angle(Vector3 a, Vector3 b) {
    const float lengths = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    // Rounding can take the quotient just past 1, where acos gives NaN, hence the clamp.
    return lengths < 1e-15f ? 0 : std::acos(Mathf::Clamp(Dot(a, b) / lengths, -1, 1)) * Mathf::Rad2Deg;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxStep) {
    const float distance = Distance(current, target);
    // The test for 0 keeps a negative step from dividing by zero.
    return distance <= maxStep || distance == 0 ? target : current + (target - current) / distance * maxStep;
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    // (3, 4, 0) limited to 2.5 becomes (1.5, 2, 0).
    return vector.magnitude() > maxLength ? vector.normalized() * maxLength : vector;
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onto) {
    // Dividing by the squared length lets `onto` have any length: (3, 4, 0) onto (2, 0, 0) is 6 /
    // 4 times it, (3, 0, 0).
    return onto.sqrMagnitude() > 0 ? onto * (Dot(vector, onto) / onto.sqrMagnitude()) : zero();
}

std::string Vector3::ToString() const {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", x, y, z);
}

std::string Vector4::ToString() const {
    return fmt::format("({:.1f}, {:.1f}, {:.1f}, {:.1f})", x, y, z, w);
}

}
