/*
 * Converts between screen points and the plane of a rectangle. A screen point becomes a ray, the
 * ray is cut with the plane for a world point, and WorldToPlane takes that into the rectangle's
 * own space, where the containment test is made.
 */
#include "platform/engine/canvas/rect_transform_utility.h"

namespace qx::Engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const Ref<RectTransform>& rect, Vector2 screenPoint,
                                                              const Ref<Camera>& camera, Vector3& worldPoint) {
    worldPoint = {};
    const Vector3 point = Vector3::FromXY(screenPoint);
    const Ray sight = camera ? camera->ScreenPointToRay(point) : Ray(point, Vector3::forward());
    const Vector3 normal = rect->forward();
    // The distance along the ray is the plane's distance along its normal, divided by how much of
    // the ray's direction follows that normal.
    const float distance =
        Vector3::Dot(rect->position() - sight.origin, normal) / Vector3::Dot(sight.direction(), normal);
    // A ray parallel to the plane divides by 0 and gives infinity or NaN. Behind a camera counts
    // as a miss, but without one the plane may lie on either side of z = 0.
    if (!std::isfinite(distance) || (camera && distance < 0))
        return false;
    worldPoint = sight.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const Ref<RectTransform>& rect, Vector2 screenPoint,
                                                              const Ref<Camera>& camera, Vector2& localPoint) {
    localPoint = {};
    Vector3 worldPoint;
    const Vector3 scale = rect->lossyScale();
    // A scale of 0 in x or y would leave the matrix without an inverse.
    if (scale.x == 0 || scale.y == 0 || !ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, worldPoint))
        return false;
    localPoint = WorldToPlane(*rect).MultiplyPoint3x4(worldPoint).xy();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const Ref<RectTransform>& rect, Vector2 screenPoint,
                                                        const Ref<Camera>& camera) {
    Vector2 point;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, point) && rect->rect().Contains(point);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Ref<Camera>& camera, Vector3 worldPoint) {
    return (camera ? camera->WorldToScreenPoint(worldPoint) : worldPoint).xy();
}

Matrix4x4 RectTransformUtility::WorldToPlane(const Transform& transform) {
    Matrix4x4 toWorld = transform.localToWorldMatrix();
    const Vector3 normal = transform.forward();
    // Elements 8 to 10 hold the z axis. The unit normal replaces the scaled axis there, which
    // keeps the matrix invertible when the z scale is 0.
    std::ranges::copy(std::array{normal.x, normal.y, normal.z}, toWorld.elements.begin() + 8);
    return toWorld.inverse();
}

}
