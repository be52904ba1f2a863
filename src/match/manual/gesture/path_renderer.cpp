#include "match/manual/gesture/path_renderer.h"

#include "match/animation/maths/geometry_util.h"
#include "platform/engine/render/line_renderer.h"

namespace qx {

using namespace Engine;

PathRenderer::PathRenderer(const Ref<LineRenderer>& line) : lineRenderer(line) {
    if (lineRenderer)
        lineRenderer->positionCount(0);
}

const std::vector<Vector2>& PathRenderer::Flat() {
    if (static_cast<int>(flat.size()) != Points.Count()) {
        flat.clear();
        for (const Vector3 point : Points)
            flat.emplace_back(point.x, point.y);
    }
    return flat;
}

void PathRenderer::AddPoint(Vector3 point) {
    const std::vector<Vector2>& p = Flat();
    const Vector2 added(point.x, point.y);
    if (!p.empty() && (added - p.back()).sqrMagnitude() < MinPointDistance * MinPointDistance)
        return;
    Points.Add(point);
    flat.push_back(added);
    const int n = static_cast<int>(p.size());
    if (n < 3)
        return;
    accumulatedAngle += GeometryUtil::SignedAngle(p[n - 3], p[n - 2], p[n - 1]);
    if (isSelfIntersect)
        return;
    // The two segments before the newest one share or nearly share its points, so they are left out.
    for (int i = 0; i + 1 <= n - 4; ++i)
        if (GeometryUtil::IsIntersect(p[n - 2], p[n - 1], p[i], p[i + 1])) {
            isSelfIntersect = true;
            return;
        }
}

void PathRenderer::Reset() {
    Points.Clear();
    flat.clear();
    accumulatedAngle = 0;
    isSelfIntersect = false;
    UpdateLines();
}

void PathRenderer::UpdateLines() {
    if (!lineRenderer)
        return;
    // One copy of the whole list: nothing in it runs a script, and a drag step redraws a long stroke each time.
    lineRenderer->AssignPositions(Points.Items());
}

}
