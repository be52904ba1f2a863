/*
 * Plane geometry resting on the sign of the cross product, plus the merging of rectangles.
 * CombineRects starts over with fresh subsets after each merge, because the list has changed, and
 * stops when no group merges.
 */
#include "match/animation/maths/geometry_util.h"

namespace qx {

using Engine::Mathf;
using Engine::Rect;
using Engine::Vector2;

namespace {

constexpr int mostElements = 16;

float AngleBetween(Vector2 a, Vector2 b, float lowestCosine) {
    const float cosine = Vector2::Dot(a, b) / (a.magnitude() * b.magnitude());
    // The upper bound keeps a rounding error from pushing acos out of its domain; a lowest cosine
    // of 0 caps the angle at a right angle.
    const float angle = std::acos(Mathf::Clamp(cosine, lowestCosine, 1));
    return GeometryUtil::Cross(a, b) < 0 ? -angle : angle;
}

bool LieOnOppositeSides(Vector2 from, Vector2 to, Vector2 first, Vector2 second) {
    using G = GeometryUtil;
    // A point on the line has sign 0, so the product is -1 only for points strictly on either
    // side.
    return G::Sign(G::Cross3(from, to, first)) * G::Sign(G::Cross3(from, to, second)) == -1;
}

double Area(Rect rect) {
    return rect.width * rect.height;
}

bool CombineOneGroup(const List<Rect>& rects) {
    for (const List<Rect>& group : GeometryUtil::GetAllCombos(rects)) {
        if (Rect whole; group.Count() >= 2 && GeometryUtil::TryCombineIntoOneRect(group, whole)) {
            const int countBefore = rects.Count();
            for (const Rect& tile : group)
                rects.Remove(tile);
            rects.Add(whole);
            // False if the list did not shrink, which keeps CombineRects from looping forever.
            return rects.Count() < countBefore;
        }
    }
    return false;
}

}

Vector2 GeometryUtil::RotateLeft(Vector2 v, float angle) {
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    return {v.x * cosine - v.y * sine, v.y * cosine + v.x * sine};
}

float GeometryUtil::SignedAngle(Vector2 a, Vector2 b) {
    return AngleBetween(a, b, -1);
}

float GeometryUtil::SignedAngle(Vector2 a, Vector2 b, Vector2 c) {
    return AngleBetween(b - a, c - b, 0);
}

bool GeometryUtil::IsIntersect(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    return LieOnOppositeSides(a, b, c, d) && LieOnOppositeSides(c, d, a, b);
}

List<Rect> GeometryUtil::CombineRects(const List<Rect>& rects) {
    while (CombineOneGroup(rects)) {
    }
    return rects;
}

bool GeometryUtil::TryCombineIntoOneRect(const List<Rect>& rects, Rect& result) {
    // The box grows from the first rectangle, so the list must not be empty.
    Vector2 low = rects[0].min();
    Vector2 high = rects[0].max();
    double area = 0;
    for (const Rect& rect : rects) {
        low = {std::min(low.x, rect.x), std::min(low.y, rect.y)};
        high = {std::max(high.x, rect.xMax()), std::max(high.y, rect.yMax())};
        area += Area(rect);
    }
    result = {low, high - low};
    // The comparison is exact, without EPS: 2 x 1 beside 1 x 1 adds up to 3, the area of their 3 x
    // 1 box.
    return area == Area(result);
}

float GeometryUtil::DistancePointToRectangle(Vector2 point, Rect rect, Vector2& direction) {
    const Vector2 nearest(Mathf::Clamp(point.x, rect.x, rect.xMax()), Mathf::Clamp(point.y, rect.y, rect.yMax()));
    const float distance = Vector2::Distance(point, nearest);
    // Level with a right edge at 3, a point at x 5 has distance 2 and direction (-1, 0). Inside,
    // the test avoids dividing by 0.
    direction = distance > 0 ? (nearest - point) / distance : Vector2::zero();
    return distance;
}

int GeometryUtil::SubsetCount(int elementCount) {
    if (elementCount < 0 || elementCount > mostElements)
        throw ArgumentException("The list has too many subsets.");
    // 3 elements give 8, counting the empty subset, which GetAllCombos skips by starting at 1.
    return 1 << elementCount;
}

}
