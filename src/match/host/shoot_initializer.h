/*
 * Carries one shot as plain public fields with nothing checked between them, so the outcome flags
 * can be set in any combination.
 */
#pragma once

#include "platform/engine/maths/vector3.h"
#include "platform/runtime/strings.h"

namespace qx {

/// A shot's path, the same projected on the ground, and its outcome.
struct REFLECT ShootInitializer {
    Engine::Vector3 StartPoint;
    Engine::Vector3 EndPoint;
    float FlyDuration = 0;
    Engine::Vector3 ProjectedStartPoint;
    Engine::Vector3 ProjectedControlPoint;
    Engine::Vector3 ProjectedEndPoint;
    bool IsGoal = false;
    bool IsSaved = false;
    bool IsBounced = false;
    bool IsShootWide = false;
    bool IsShootHigh = false;

    // Prints the real start and end points beside the projected control point, which is the only
    // control point held; the projected start and end are left out of the text.
    std::string ToString() const {
        return Strings::Format("Shoot initializer [ start position: {0}, end position: {1}, control point: {2}, "
                               "fly duration: {3}, is goal: {4}, is saved: {5}, is bounced: {6}, is shoot wide: {7}, "
                               "is shoot high: {8}",
                               {StartPoint.ToString(), EndPoint.ToString(), ProjectedControlPoint.ToString(),
                                FlyDuration, IsGoal, IsSaved, IsBounced, IsShootWide, IsShootHigh});
    }
};

}
