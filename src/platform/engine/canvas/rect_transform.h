#pragma once

#include "platform/engine/maths/shapes.h"
#include "platform/engine/scene/transform.h"

namespace qx::Engine {

/// A transform with a rectangle, which is tied to its parent's by two anchors. Anchors and pivot are shares of a
/// rectangle from its bottom left corner. A change of the rectangle reaches the scene object's components as
/// OnRectTransformDimensionsChange before the setter returns.
class REFLECT WRAPPED RectTransform final : public Transform {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    PROPERTY SERIALIZED Vector2 anchorMin() const { return lowAnchor; }
    void anchorMin(Vector2 value) { Change(lowAnchor, value); }
    PROPERTY SERIALIZED Vector2 anchorMax() const { return highAnchor; }
    void anchorMax(Vector2 value) { Change(highAnchor, value); }
    PROPERTY SERIALIZED Vector2 pivot() const { return ownPivot; }
    void pivot(Vector2 value) { Change(ownPivot, value); }
    /// The size less the distance between the anchors.
    PROPERTY SERIALIZED Vector2 sizeDelta() const { return extraSize; }
    void sizeDelta(Vector2 value) { Change(extraSize, value); }
    /// The pivot's distance from its place between the anchors.
    PROPERTY SERIALIZED Vector2 anchoredPosition() const { return pivotOffset; }
    void anchoredPosition(Vector2 value) { Change(pivotOffset, value); }
    PROPERTY Vector3 anchoredPosition3D() const { return {pivotOffset.x, pivotOffset.y, localPosition().z}; }
    void anchoredPosition3D(Vector3 value);
    /// The bottom left and top right corners, each from its anchor. Setting one leaves the other in place.
    PROPERTY SERIALIZED Vector2 offsetMin() const { return pivotOffset - Vector2::Scale(extraSize, ownPivot); }
    void offsetMin(Vector2 value) { SetOffsets(value, offsetMax()); }
    PROPERTY SERIALIZED Vector2 offsetMax() const { return offsetMin() + extraSize; }
    void offsetMax(Vector2 value) { SetOffsets(offsetMin(), value); }

    Vector3 localPosition() const override;
    void localPosition(Vector3 value) override;
    /// In its own space, whose origin is the pivot.
    PROPERTY Rect rect() const { return ownRect; }

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Moves both anchors of that axis to the parent's edge.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    /// Fills the first four entries: bottom left, top left, top right, bottom right.
    void GetWorldCorners(const Array<Vector3>& corners) const;
    /// The smallest rectangle around this one, in the space that `worldToSpace` leads to.
    HIDDEN Rect BoundsIn(const Matrix4x4& worldToSpace) const;
    /// Sets the anchors and puts the corners on them.
    HIDDEN void Stretch(Vector2 low = Vector2::zero(), Vector2 high = Vector2::one());

private:
    void OnReparented() override { Refresh(); }
    void Change(Vector2& setting, Vector2 value);
    void SetOffsets(Vector2 low, Vector2 high);
    void Refresh();
    Rect ParentRect() const;
    Vector2 AnchorPoint() const;
    std::array<Vector3, 4> WorldCorners() const;

    Vector2 lowAnchor{0.5f, 0.5f};
    Vector2 highAnchor{0.5f, 0.5f};
    Vector2 ownPivot{0.5f, 0.5f};
    Vector2 extraSize{100, 100};
    Vector2 pivotOffset;
    Rect ownRect{-50, -50, 100, 100};
};

}
