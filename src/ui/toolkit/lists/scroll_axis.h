#pragma once

#include "platform/engine/canvas/rect_transform.h"

namespace qx::Lists {

using Engine::Vector2;

/// Lets one piece of code serve horizontal and vertical lists. Along the list a point has a depth and a size a length;
/// across it they have a side and a breadth. Depth and side grow away from the content's top left corner.
struct ScrollAxis {
    bool isHorizontal = false;

    /// 0 for x and 1 for y.
    int Index() const { return isHorizontal ? 0 : 1; }
    float Length(Vector2 size) const { return isHorizontal ? size.x : size.y; }
    float Breadth(Vector2 size) const { return isHorizontal ? size.y : size.x; }
    float Depth(Vector2 point) const { return isHorizontal ? point.x : -point.y; }
    float Side(Vector2 point) const { return isHorizontal ? -point.y : point.x; }
    Vector2 Size(float length, float breadth) const {
        return isHorizontal ? Vector2(length, breadth) : Vector2(breadth, length);
    }
    Vector2 Point(float depth, float side) const {
        return isHorizontal ? Vector2(depth, -side) : Vector2(side, -depth);
    }

    /// Whether a movement goes more across the list than along it.
    bool IsCrossedBy(Vector2 movement) const { return std::abs(Side(movement)) > std::abs(Depth(movement)); }

    /// The depth that is at the view's start; 0 for a position that is not a number.
    float Scrolled(const Engine::RectTransform& content) const {
        const float depth = Depth(content.anchoredPosition());
        return std::isfinite(depth) ? 0 - depth : 0;
    }
    void ScrollTo(Engine::RectTransform& content, float depth) const {
        content.anchoredPosition(Point(-depth, Side(content.anchoredPosition())));
    }
};

}
