/*
 * Rotations are built, blended and taken apart through glm, with conversions at each edge. Euler,
 * FromToRotation and the fallback of LookRotation all end in AngleAxis, which normalises the axis.
 * Directions without a usable cross product are detected by comparing with zero, as normalized()
 * returns exactly that for very short vectors.
 */
#include "platform/engine/maths/quaternion.h"

#include "platform/engine/maths/vector4.h"

#include <glm/gtc/quaternion.hpp>

namespace qx::Engine {

namespace {

// The order differs: w goes first here but last in Quaternion, and a mix-up would still compile.
glm::quat ToGlm(Quaternion q) {
    return {q.w, q.x, q.y, q.z};
}

glm::vec3 ToGlm(Vector3 v) {
    return {v.x, v.y, v.z};
}

Quaternion FromGlm(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

/// Rounding just below zero reads as 0, not as 360.
float PositiveDegrees(double radians) {
    const double degrees = radians * 180 / std::numbers::pi;
    // -30 becomes 330, while -0.00005 becomes 0.
    return static_cast<float>(degrees < -1e-4 ? degrees + 360 : std::max(degrees, 0.0));
}

Vector3 AnyPerpendicular(Vector3 direction) {
    // The product vanishes when the direction lies along y; the x axis is perpendicular to it
    // then.
    const Vector3 across = Vector3::Cross(Vector3::up(), direction).normalized();
    return across == Vector3::zero() ? Vector3::right() : across;
}

}

// The right-hand factor applies first. eulerAngles takes the matrix apart for this very order, so
// the two must change together.
Quaternion Quaternion::Euler(Vector3 degrees) {
    return AngleAxis(degrees.y, Vector3::up()) * AngleAxis(degrees.x, Vector3::right()) *
           AngleAxis(degrees.z, Vector3::forward());
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.normalized();
    return unit == Vector3::zero() ? identity() : FromGlm(glm::angleAxis(degrees * Mathf::Deg2Rad, ToGlm(unit)));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 zAxis = forward.normalized();
    const Vector3 xAxis = Vector3::Cross(up, zAxis).normalized();
    // Happens when `forward` and `up` are parallel or one has no length; `up` then plays no part.
    if (xAxis == Vector3::zero())
        return FromToRotation(Vector3::forward(), zAxis);
    // The columns are the turned axes. The middle one needs no normalising, being the product of
    // two perpendicular unit vectors.
    return FromGlm(glm::quat_cast(glm::mat3(ToGlm(xAxis), ToGlm(Vector3::Cross(zAxis, xAxis)), ToGlm(zAxis))));
}

// Opposite directions have no cross product, yet need a half turn, which any perpendicular axis
// gives. For equal directions the angle is 0 and the axis does not matter.
Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 axis = Vector3::Cross(from.normalized(), to.normalized()).normalized();
    return AngleAxis(Vector3::Angle(from, to), axis == Vector3::zero() ? AnyPerpendicular(from.normalized()) : axis);
}

Vector3 Quaternion::eulerAngles() const {
    // glm indexes the column first, so m[2] is the turned z axis, whose y is minus the sine of the
    // pitch.
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(ToGlm(normalized()))));
    const double sinPitch = -m[2][1];
    // Looking straight up or down, yaw and roll turn about the same axis: all of it counts as yaw.
    if (std::abs(sinPitch) > 0.9999999)
        return {sinPitch > 0 ? 90.0f : 270.0f, PositiveDegrees(std::atan2(-m[0][2], m[0][0])), 0};
    // The arcsine spans -90 to 90, so other pitches come back as an equal rotation: Euler(100, 0,
    // 0) reads as about (80, 180, 180).
    return {PositiveDegrees(std::asin(sinPitch)), PositiveDegrees(std::atan2(m[2][0], m[2][2])),
            PositiveDegrees(std::atan2(m[0][1], m[1][1]))};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, hence the absolute value. Rounding could push the dot
    // product above 1, where acos gives NaN.
    return 2 * std::acos(Mathf::Min(std::abs(Dot(a, b)), 1)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // Flipping the sign of `b` when the dot product is negative gives the shorter way. The blend
    // is shorter than unit length, so it is normalised.
    return FromGlm(ToGlm(a) * (1 - t) + ToGlm(b) * (t * Mathf::Sign(Dot(a, b)))).normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return FromGlm(glm::slerp(ToGlm(a), ToGlm(b), Mathf::Clamp01(t))).normalized();
}

Quaternion operator*(Quaternion a, Quaternion b) {
    return FromGlm(ToGlm(a) * ToGlm(b));
}

Vector3 operator*(Quaternion rotation, Vector3 point) {
    const glm::vec3 turned = ToGlm(rotation) * ToGlm(point);
    return {turned.x, turned.y, turned.z};
}

std::string Quaternion::ToString() const {
    return Vector4(x, y, z, w).ToString();
}

}
