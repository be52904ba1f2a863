/*
 * Computes the guide curve and feeds its leading part to a line renderer. The SetShootLine
 * overloads differ in how they get their points; they share Store, which hands the points, the
 * width and the texture scale to SetShootLineData. That call does not draw the new points:
 * SetShootLineDataByProportion must follow to send them to the renderer. Showing and hiding switch
 * the renderer and leave the stored points alone.
 */
#include "match/manual/gesture/shoot_line_manager.h"

#include "foundation/logging/glog.h"
#include "match/animation/maths/pitch_plane.h"
#include "platform/engine/render/line_renderer.h"
#include "platform/engine/render/material.h"

#include <algorithm>
#include <cmath>

namespace qx {

using namespace Engine;

void ShootLineManager::Awake() {
    if (shootLineRenderer)
        shootMaterial = shootLineRenderer->material();
}

std::vector<Vector3> ShootLineManager::StraightCurve(Vector3 startPoint, Vector3 endPoint) {
    std::vector<Vector3> points(CurvePoints);
    for (int i = 0; i < CurvePoints; ++i) {
        const float u = static_cast<float>(i) / (CurvePoints - 1);
        points[i] = startPoint * (1 - u) + endPoint * u;
    }
    return points;
}

// The Bezier curve lies in the ground plane, whose second coordinate goes back into z. The height
// is blended linearly from start to end, so the control point bends the curve sideways and never
// lifts it.
std::vector<Vector3> ShootLineManager::BezierCurve(Vector3 startPoint, Vector3 endPoint, Vector2 control) {
    const Vector2 s = Ground(startPoint);
    const Vector2 e = Ground(endPoint);
    std::vector<Vector3> points(CurvePoints);
    for (int i = 0; i < CurvePoints; ++i) {
        const float u = static_cast<float>(i) / (CurvePoints - 1);
        const Vector2 b = s * ((1 - u) * (1 - u)) + control * (2 * u * (1 - u)) + e * (u * u);
        points[i] = Vector3(b.x, endPoint.y * u + startPoint.y * (1 - u), b.y);
    }
    return points;
}

// Moves the middle of the ground segment at right angles by a tenth of its length. From (0, 0) to
// (0, 50) the control is (-5, 25) for a left curve and (5, 25) otherwise; the curve itself passes
// at half that offset, 2.5.
Vector2 ShootLineManager::SideBentControl(Vector3 startPoint, Vector3 endPoint, bool isLeftCurve) {
    const Vector2 s = Ground(startPoint);
    const Vector2 e = Ground(endPoint);
    const float length = Vector2::Distance(s, e);
    const Vector2 d = (isLeftCurve ? s - e : e - s).normalized();
    const Vector2 n(d.y, -d.x);
    return (s + e) / 2 + n * (0.1f * length);
}

// Solves the Bezier equation for the control point so that the curve is at m when its parameter is
// um. With s = (0, 0), e = (0, 40), a = (-2, 10), z = (2, 10) and a left curve, m is (-3.2, 10),
// um is 0.25 and the control is about (-8.53, 20). The parameter must be neither 0 nor 1, where
// the divisor is 0.
Vector2 ShootLineManager::ThroughSegmentControl(Vector3 startPoint, Vector3 endPoint, Vector2 a, Vector2 z,
                                                bool isLeftCurve) {
    const Vector2 s = Ground(startPoint);
    const Vector2 e = Ground(endPoint);
    const Vector2 m = isLeftCurve ? a + (a - z) * 0.3f : z + (z - a) * 0.3f;
    const float um = ((a.y + z.y) / 2 - s.y) / (e.y - s.y);
    return (m - s * ((1 - um) * (1 - um)) - e * (um * um)) / (2 * um * (1 - um));
}

int ShootLineManager::ShownPoints(int count, float proportion) {
    // Of 101 points, a proportion of 0 shows 0, 0.5 shows 45 and 1 shows 96, so the line ends a
    // little short of the curve's end. The clamp is done in double because a huge proportion would
    // not fit an int.
    const double shown = std::floor(static_cast<double>(count) * proportion - 5);
    // A proportion that is not a number, which a script may pass, shows none of the line.
    if (std::isnan(shown))
        return 0;
    return static_cast<int>(std::clamp(shown, 0.0, static_cast<double>(count)));
}

bool ShootLineManager::HasRenderer() const {
    if (shootLineRenderer)
        return true;
    if (GLog::IsLogErrorEnabled())
        GLog::LogError("Missing shoot line's line renderer");
    return false;
}

// The array is returned even when there is no renderer to store it for, so a caller can still move
// along the curve.
Array<Vector3> ShootLineManager::Store(const std::vector<Vector3>& points, Vector3 startPoint, Vector3 endPoint,
                                       float lineWidth) {
    const Array<Vector3> result(points);
    SetShootLineData(result, lineWidth, Vector3::Distance(startPoint, endPoint));
    return result;
}

Array<Vector3> ShootLineManager::SetShootLine(Vector3 startPoint, Vector3 endPoint, float lineWidth) {
    return Store(StraightCurve(startPoint, endPoint), startPoint, endPoint, lineWidth);
}

Array<Vector3> ShootLineManager::SetShootLine(Vector3 startPoint, Vector3 endPoint, float lineWidth, bool isLeftCurve) {
    const Vector2 control = SideBentControl(startPoint, endPoint, isLeftCurve);
    return Store(BezierCurve(startPoint, endPoint, control), startPoint, endPoint, lineWidth);
}

Array<Vector3> ShootLineManager::SetShootLine(Vector3 startPoint, Vector3 endPoint, Vector2 intersectLineStartPoint,
                                              Vector2 intersectLineEndPoint, float lineWidth, bool isLeftCurve) {
    const Vector2 control =
        ThroughSegmentControl(startPoint, endPoint, intersectLineStartPoint, intersectLineEndPoint, isLeftCurve);
    return Store(BezierCurve(startPoint, endPoint, control), startPoint, endPoint, lineWidth);
}

void ShootLineManager::SetShootLineData(const Array<Vector3>& points, float width, float uScale) {
    if (!HasRenderer())
        return;
    positions = points ? List<Vector3>(points.Items()) : List<Vector3>();
    shootLineRenderer->startWidth = width;
    shootLineRenderer->endWidth = width;
    if (shootMaterial)
        shootMaterial->mainTextureScale(Vector2(uScale, 0.06f));
}

void ShootLineManager::SetShootLineDataByProportion(float proportion) {
    // Checked without HasRenderer, since the moving hand calls this from its Update and a missing
    // renderer would be logged again and again.
    if (!shootLineRenderer)
        return;
    const int count = positions ? positions.Count() : 0;
    const int shown = ShownPoints(count, proportion);
    // The count is set first so that the indices written below exist.
    shootLineRenderer->positionCount(shown);
    for (int i = 0; i < shown; ++i)
        shootLineRenderer->SetPosition(i, positions[i]);
}

void ShootLineManager::ShowShootLine() {
    if (HasRenderer())
        shootLineRenderer->enabled(true);
}

void ShootLineManager::HideShootLine() {
    if (HasRenderer())
        shootLineRenderer->enabled(false);
}

}
