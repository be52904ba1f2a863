#pragma once

#include "platform/engine/maths/vector2.h"
#include "platform/engine/maths/vector3.h"
#include "platform/runtime/runtime.h"

#include <vector>

namespace qx {

namespace Engine {
class LineRenderer;
}

/// The path that a finger draws for a shot or a save, in canvas units with z = 0, and the line that shows it. It
/// keeps the turns and crossings of the path as the points come, so that checking a stroke never walks it twice.
/// Main thread only.
class REFLECT PathRenderer final : public Object {
public:
    /// Points closer than this to the last one are dropped.
    static constexpr float MinPointDistance = 5;

    /// The line may be none: the path is then kept without being shown.
    explicit PathRenderer(const Ref<Engine::LineRenderer>& lineRenderer);

    /// In drawing order.
    List<Engine::Vector3> Points;
    /// The sum of the signed turns at every point since the last reset, in radians, counter-clockwise positive.
    PROPERTY float AccumulatedAngle() const { return accumulatedAngle; }
    void AccumulatedAngle(float value) { accumulatedAngle = value; }
    /// Latched once a new segment crosses an older one.
    PROPERTY bool IsSelfIntersect() const { return isSelfIntersect; }
    void IsSelfIntersect(bool value) { isSelfIntersect = value; }
    Ref<Engine::LineRenderer> lineRenderer;

    /// Appends the point unless it lies within MinPointDistance of the last one, and adds its turn and crossing. The
    /// caller redraws.
    void AddPoint(Engine::Vector3 point);
    /// Empties the path, forgets its turns and crossing, and redraws.
    void Reset();
    /// Shows the points on the line.
    void UpdateLines();

private:
    /// The points' (x, y), for the crossing test; made again from Points when a script changed their number.
    const std::vector<Engine::Vector2>& Flat();

    float accumulatedAngle = 0;
    bool isSelfIntersect = false;
    std::vector<Engine::Vector2> flat;
};

}
