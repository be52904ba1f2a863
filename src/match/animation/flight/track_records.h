#pragma once

#include "platform/engine/maths/quaternion.h"

// Metres, seconds, kilograms and radians. A plane vector holds the world's x and z.
namespace qx {

/// The physical coefficients of a track.
struct REFLECT FootballTrackInitializer {
    float airDen = 0;
    float coeDrag = 0;
    float coeLift = 0;
    float footballMass = 0;
    /// Also the height of the centre of a ball that lies on the ground.
    float ballRadius = 0;
    /// The share of vertical speed and of sidespin that a bounce keeps.
    float bounceFactor = 0;
    /// The deceleration of a rolling ball, and the friction coefficient of a bounce.
    float frictionFactor = 0;
    float gravity = 0;
    /// Multiply the base drag in horizontal and in rising flight.
    float horizontalDragAdjust = 0;
    float verticalDragAdjust = 0;

    static FootballTrackInitializer GetDefault() {
        return {1.29f, 0.25f, 0.01f, 0.43f, 0.1f, 0.6f, 3, 9.78f, 1.4f, 1.5f};
    }

    /// Deceleration by air, over the square of the speed.
    HIDDEN float BaseDrag() const;
    /// The signed radius of the circle that this sidespin bends the path into; huge without spin.
    HIDDEN float CurlRadius(float sidespin) const;
};

enum class REFLECT FootballTrackSegmentType { Invalid, Rolling, Flying, CurvedRolling };

/// The state in which a segment starts.
struct REFLECT FootballTrackSegmentInitializer {
    float startTime = 0;
    FootballTrackSegmentType type = FootballTrackSegmentType::Invalid;
    Engine::Vector3 initialPosition;
    /// The ball rises and falls without drag.
    bool IsFallback = false;
    Engine::Quaternion initialRotationInverse;
    Engine::Vector2 initialHorizontalVelocity;
    float initialVerticalVelocity = 0;
    /// Sidespin, about the vertical axis.
    float initHorizontalAngelSpeed = 0;
    /// Topspin or backspin.
    float initVerticalAngelSpeed = 0;

    /// Setting it also sets the inverse.
    PROPERTY Engine::Quaternion initialRotation() const { return rotation; }
    void initialRotation(Engine::Quaternion value);

private:
    Engine::Quaternion rotation;
};

struct REFLECT FootballTransform {
    Engine::Vector3 position;
    Engine::Quaternion rotation;

    FootballTransform() = default;
    FootballTransform(Engine::Vector3 position, Engine::Quaternion rotation) : position(position), rotation(rotation) {}
};

/// The unit vector of a heading in the plane, and back.
Engine::Vector2 DirectionOf(float heading);
float HeadingOf(Engine::Vector2 vector);

}
