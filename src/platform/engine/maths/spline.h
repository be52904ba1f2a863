#pragma once

#include "platform/engine/maths/vector3.h"
#include "platform/runtime/runtime.h"

namespace qx::Engine {

/// An open, smooth curve through points: cubic Bezier pieces with the handles of a uniform Catmull-Rom spline.
class REFLECT BezierSpline final : public Object {
public:
    /// Raises without a point.
    explicit BezierSpline(const Array<Vector3>& points);

    /// From the first point at 0 to the last at 1, with an equal share for each piece.
    Vector3 GetPoint(float u) const;

private:
    std::vector<Vector3> points;
};

}
