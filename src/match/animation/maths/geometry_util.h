#pragma once

#include "platform/engine/maths/shapes.h"
#include "platform/runtime/runtime.h"

namespace qx {

/// Geometry in a plane with x to the right and y up. Angles are radians, positive to the left.
class REFLECT GeometryUtil {
    using Vector2 = Engine::Vector2;
    using Rect = Engine::Rect;

public:
    static constexpr float EPS = 1e-6f;

    static float Dot(Vector2 a, Vector2 b) { return Vector2::Dot(a, b); }
    static float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
    /// Of the two legs of the path from a over b to c.
    static float Dot3(Vector2 a, Vector2 b, Vector2 c) { return Dot(b - a, c - b); }
    static float Cross3(Vector2 a, Vector2 b, Vector2 c) { return Cross(b - a, c - b); }
    static Vector2 RotateLeft(Vector2 v, float angle);
    /// 0 within EPS of zero.
    static int Sign(float f) { return f > EPS ? 1 : f < -EPS ? -1 : 0; }

    static float SignedAngle(Vector2 a, Vector2 b);
    /// The turn at b of the path from a to c. A turn sharper than a right angle counts as a right angle.
    static float SignedAngle(Vector2 a, Vector2 b, Vector2 c);
    /// Whether the segments a-b and c-d cross; touching is not crossing.
    static bool IsIntersect(Vector2 a, Vector2 b, Vector2 c, Vector2 d);

    /// Merges, in the list itself, every group of rectangles that tiles one. Meant for a handful: see GetAllCombos.
    static List<Rect> CombineRects(const List<Rect>& rects);
    /// Whether the areas add up to that of the bounding box, which is the result.
    static bool TryCombineIntoOneRect(const List<Rect>& rects, OUT Rect& result);
    /// The direction is a unit vector from the point towards the rectangle, and zero inside it.
    static float DistancePointToRectangle(Vector2 point, Rect rect, OUT Vector2& direction);

    /// Every subset but the empty one: for a, b, c in the order a, b, ba, c, ca, cb, cba. More than 16 elements raise.
    template <class T>
    INSTANCES("int; Engine::Rect; Value") static List<List<T>> GetAllCombos(const List<T>& list) {
        const List<List<T>> combos;
        for (int members = 1, end = SubsetCount(list.Count()); members < end; ++members) {
            const List<T> combo;
            for (int i = list.Count() - 1; i >= 0; --i)
                if (members >> i & 1)
                    combo.Add(list[i]);
            combos.Add(combo);
        }
        return combos;
    }

private:
    static int SubsetCount(int elementCount);
};

}
