/*
 * The parameter picks a piece between two neighbouring points, and the piece is evaluated as a
 * cubic Bezier.
 */
#include "platform/engine/maths/spline.h"

namespace qx::Engine {

BezierSpline::BezierSpline(const Array<Vector3>& source) : points(source.Items()) {
    // GetPoint relies on this: without a point, `last` would be -1.
    if (points.empty())
        throw ArgumentException("A spline needs a point.");
}

Vector3 BezierSpline::GetPoint(float u) const {
    const int last = static_cast<int>(points.size()) - 1;
    // Repeats the end points where a neighbour is lacking, so a single point also works.
    const auto at = [&](int index) { return points[std::clamp(index, 0, last)]; };
    const float place = Mathf::Clamp01(u) * static_cast<float>(last);
    // With 5 points, 0.625 gives place 2.5: piece 2, halfway. At 1 the piece is the last point
    // itself, with t at 0.
    const int piece = Truncate(place);
    const float t = place - static_cast<float>(piece);
    const float s = 1 - t;
    const Vector3 leaving = at(piece) + (at(piece + 1) - at(piece - 1)) / 6;
    const Vector3 arriving = at(piece + 1) - (at(piece + 2) - at(piece)) / 6;
    return at(piece) * (s * s * s) + leaving * (3 * s * s * t) + arriving * (3 * s * t * t) +
           at(piece + 1) * (t * t * t);
}

}
