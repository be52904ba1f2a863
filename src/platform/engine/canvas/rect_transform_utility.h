#pragma once

#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/render/camera.h"

namespace qx::Engine {

/// Between the screen and rectangles. Without a camera, as on an overlay canvas, world units are screen pixels.
class REFLECT WRAPPED RectTransformUtility {
public:
    /// False when the line of sight misses the rectangle's plane. The point may lie outside the rectangle.
    static bool ScreenPointToWorldPointInRectangle(const Ref<RectTransform>& rect, Vector2 screenPoint,
                                                   const Ref<Camera>& camera, OUT Vector3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(const Ref<RectTransform>& rect, Vector2 screenPoint,
                                                   const Ref<Camera>& camera, OUT Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const Ref<RectTransform>& rect, Vector2 screenPoint,
                                             const Ref<Camera>& camera = nullptr);
    static Vector2 WorldToScreenPoint(const Ref<Camera>& camera, Vector3 worldPoint);

    /// Leads from the world to the transform's x and y, also where its scale in z is 0.
    HIDDEN static Matrix4x4 WorldToPlane(const Transform& transform);
};

}
