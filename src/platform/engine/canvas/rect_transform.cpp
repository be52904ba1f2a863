/*
 * Derives a rectangle from the parent's rectangle, two anchors, a pivot, an extra size and an
 * offset. The setters store a value and end in Refresh, which works out `ownRect` again and passes
 * a change down to the children before it notifies components. Position in x and y is not stored
 * but computed from the anchors when it is read, so the base transform supplies only z.
 */
#include "platform/engine/canvas/rect_transform.h"

#include "platform/engine/canvas/axes.h"

namespace qx::Engine {

using UI::Along;
using UI::With;

void RectTransform::anchoredPosition3D(Vector3 value) {
    Transform::localPosition({0, 0, value.z});
    anchoredPosition(value.xy());
}

Vector3 RectTransform::localPosition() const {
    const Vector2 point = AnchorPoint() + pivotOffset;
    return {point.x, point.y, Transform::localPosition().z};
}

void RectTransform::localPosition(Vector3 value) {
    // The inverse of the getter: taking the anchor point away leaves the pivot's offset, and z
    // passes through.
    anchoredPosition3D(value - Vector3::FromXY(AnchorPoint()));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int index = static_cast<int>(axis);
    // With a parent 800 wide and anchors at 0 and 0.5, the anchors span 400, so a size of 500
    // stores an extra size of 100.
    const float betweenAnchors = Along(ParentRect().size(), index) * Along(highAnchor - lowAnchor, index);
    sizeDelta(With(extraSize, index, size - betweenAnchors));
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    // True becomes 1, the vertical axis.
    const int axis = edge == Edge::Top || edge == Edge::Bottom;
    const bool isFarEdge = edge == Edge::Top || edge == Edge::Right;
    const float share = Along(ownPivot, axis);
    InvalidateWorld();
    lowAnchor = With(lowAnchor, axis, isFarEdge);
    highAnchor = With(highAnchor, axis, isFarEdge);
    extraSize = With(extraSize, axis, size);
    // For inset 10, size 100 and pivot 0.5 this gives 60 from the left edge, or -60 from the right
    // one.
    pivotOffset = With(pivotOffset, axis, isFarEdge ? -inset - size * (1 - share) : inset + size * share);
    Refresh();
}

void RectTransform::GetWorldCorners(const Array<Vector3>& corners) const {
    for (int place = 0; const Vector3 corner : WorldCorners())
        corners[place++] = corner;
}

Rect RectTransform::BoundsIn(const Matrix4x4& worldToSpace) const {
    // Starting inside out lets the first corner set both ends.
    Vector2 low(Mathf::Infinity, Mathf::Infinity);
    Vector2 high = -low;
    for (const Vector3 corner : WorldCorners()) {
        const Vector3 point = worldToSpace.MultiplyPoint3x4(corner);
        low = {Mathf::Min(low.x, point.x), Mathf::Min(low.y, point.y)};
        high = {Mathf::Max(high.x, point.x), Mathf::Max(high.y, point.y)};
    }
    return {low, high - low};
}

void RectTransform::Stretch(Vector2 low, Vector2 high) {
    lowAnchor = low;
    highAnchor = high;
    SetOffsets({}, {});
}

void RectTransform::Change(Vector2& setting, Vector2 value) {
    if (setting.x == value.x && setting.y == value.y)
        return;
    // Refresh stops early when the rectangle stays equal, as after a mere move of the offset, so
    // the world matrix has to be invalidated here.
    InvalidateWorld();
    setting = value;
    Refresh();
}

void RectTransform::SetOffsets(Vector2 low, Vector2 high) {
    InvalidateWorld();
    extraSize = high - low;
    // The pivot lies its own share of the way from the low to the high corner.
    pivotOffset = low + Vector2::Scale(extraSize, ownPivot);
    Refresh();
}

void RectTransform::Refresh() {
    const Vector2 size = Vector2::Scale(ParentRect().size(), highAnchor - lowAnchor) + extraSize;
    const Rect updated(-Vector2::Scale(size, ownPivot), size);
    // Stored before the children refresh, because they read it through ParentRect. An unchanged
    // rectangle ends the recursion here.
    if (std::exchange(ownRect, updated) == updated)
        return;
    InvalidateWorld();
    // Walks a copy, since notified components may change the list of children.
    for (const Ref<Transform>& child : std::vector(Children()))
        if (const Ref<RectTransform> rect = TryCast<RectTransform>(child))
            rect->Refresh();
    if (sceneObject())
        NotifyDimensionsChanged();
}

Rect RectTransform::ParentRect() const {
    const Ref<RectTransform> above = TryCast<RectTransform>(parent());
    // Under a parent without a rectangle the anchors span nothing, and the size is the extra size
    // alone.
    return above ? above->ownRect : Rect();
}

Vector2 RectTransform::AnchorPoint() const {
    return UI::PointIn(ParentRect(), lowAnchor + Vector2::Scale(highAnchor - lowAnchor, ownPivot));
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const auto corner = [&](float x, float y) { return TransformPoint(Vector3::FromXY(UI::PointIn(ownRect, {x, y}))); };
    return {corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)};
}

}
