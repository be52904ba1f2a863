#include "match/manual/gesture/path_renderer.h"

#include "match/animation/maths/geometry_util.h"
#include "platform/engine/render/line_renderer.h"

namespace qx {

using namespace Engine;

namespace {

Vector2 Flat(Vector3 point) {
    return {point.x, point.y};
}

}

PathRenderer::PathRenderer(const Ref<LineRenderer>& line) : lineRenderer(line) {
    if (lineRenderer)
        lineRenderer->positionCount(0);
}

void PathRenderer::AddPoint(Vector3 point) {
    const int count = Points.Count();
    if (count > 0 && (Flat(point) - Flat(Points[count - 1])).sqrMagnitude() < MinPointDistance * MinPointDistance)
        return;
    Points.Add(point);
    const int n = count + 1;
    if (n < 3)
        return;
    accumulatedAngle += GeometryUtil::SignedAngle(Flat(Points[n - 3]), Flat(Points[n - 2]), Flat(Points[n - 1]));
    if (isSelfIntersect)
        return;
    // The two segments before the newest one share or nearly share its points, so they are left out.
    const Vector2 a = Flat(Points[n - 2]);
    const Vector2 b = Flat(Points[n - 1]);
    for (int i = 0; i + 1 <= n - 4; ++i)
        if (GeometryUtil::IsIntersect(a, b, Flat(Points[i]), Flat(Points[i + 1]))) {
            isSelfIntersect = true;
            return;
        }
}

void PathRenderer::Reset() {
    Points.Clear();
    accumulatedAngle = 0;
    isSelfIntersect = false;
    UpdateLines();
}

void PathRenderer::UpdateLines() {
    if (!lineRenderer)
        return;
    const int count = Points.Count();
    lineRenderer->positionCount(count);
    for (int i = 0; i < count; ++i)
        lineRenderer->SetPosition(i, Points[i]);
}

}
