/*
 * Narrows the touch area to a polygon and adds sprite-relative texture coordinates to the mesh.
 * Awake looks up the collider once, and each hit test then uses its points in place of the base
 * test.
 */
#include "ui/toolkit/images/quarrix_image_plus.h"

#include "platform/engine/canvas/rect_transform_utility.h"

namespace qx::Engine::UI {

namespace {

float ShareOfSpan(float value, float low, float high) {
    // An empty span is divided by 1 instead of 0. From 0.25 to 0.75, the value 0.5 gives 0.5.
    return (value - low) / (high == low ? 1 : high - low);
}

}

bool QuarrixImagePlus::IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& eventCamera) {
    return regionCollider ? ContainsPoint(regionCollider->points, screenPoint, eventCamera)
                          : QuarrixImage::IsRaycastLocationValid(screenPoint, eventCamera);
}

bool QuarrixImagePlus::ContainsPoint(const Array<Vector2>& polyPoints, Vector2 screenPoint,
                                     const Ref<Camera>& camera) const {
    Vector2 point;
    if (!polyPoints ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, camera, point))
        return false;
    bool inside = false;
    // Each corner is paired with the one before it, and the first with the last, which closes the
    // polygon. Without corners the loop does not run and the point is outside.
    for (int index = 0, previous = polyPoints.Length() - 1; index < polyPoints.Length(); previous = index++) {
        const Vector2 from = polyPoints[index];
        const Vector2 to = polyPoints[previous];
        // Counts edges crossed to the right of the point. Comparing both ends with the same strict
        // test counts a shared corner once and skips level edges, which would divide by zero. In a
        // square from (0, 0) to (4, 4), the point (1, 2) crosses only the edge at x = 4, so it is
        // inside.
        if ((from.y > point.y) != (to.y > point.y) &&
            point.x < (to.x - from.x) * (point.y - from.y) / (to.y - from.y) + from.x)
            inside = !inside;
    }
    return inside;
}

void QuarrixImagePlus::Awake() {
    QuarrixImage::Awake();
    regionCollider = GetComponent<PolygonCollider2D>();
}

void QuarrixImagePlus::OnPopulateMesh(const Ref<VertexHelper>& mesh) {
    QuarrixImage::OnPopulateMesh(mesh);
    if (!overrideSprite())
        return;
    const auto [left, bottom, right, top] = overrideSprite()->outerUV();
    for (int index = 0; index < mesh->currentVertCount(); ++index) {
        UIVertex vertex = mesh->GetUIVertex(index);
        vertex.uv1 = {ShareOfSpan(vertex.uv0.x, left, right), ShareOfSpan(vertex.uv0.y, bottom, top)};
        // The vertex is a copy and has to be written back.
        mesh->SetUIVertex(vertex, index);
    }
}

}
