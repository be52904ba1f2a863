/*
 * Turns the physical coefficients into the drag and curl values that the flight formulas use, and
 * converts between headings and plane vectors.
 */
#include "match/animation/flight/track_records.h"

namespace qx {

namespace {

constexpr float leastLift = 1e-6f;

float AirMassPerMetre(const FootballTrackInitializer& ball) {
    return ball.ballRadius * ball.ballRadius * Engine::Mathf::PI * (ball.airDen * 0.5f);
}

}

float FootballTrackInitializer::BaseDrag() const {
    // About 0.0118 per metre with the defaults, so 20 m/s is slowed by 4.7 m/s each second.
    return coeDrag * AirMassPerMetre(*this) / footballMass;
}

float FootballTrackInitializer::CurlRadius(float sidespin) const {
    const float lift = sidespin * coeLift * -AirMassPerMetre(*this);
    // The floor keeps the radius finite without spin: 0.43 / 1e-6 is 430 km, practically straight.
    return footballMass / (std::abs(lift) < leastLift ? leastLift : lift);
}

void FootballTrackSegmentInitializer::initialRotation(Engine::Quaternion value) {
    rotation = value;
    initialRotationInverse = Engine::Quaternion::Inverse(value);
}

Engine::Vector2 DirectionOf(float heading) {
    return {std::cos(heading), std::sin(heading)};
}

float HeadingOf(Engine::Vector2 vector) {
    return std::atan2(vector.y, vector.x);
}

}
