#include "platform/engine/render/camera.h"

#include "platform/engine/render/drawing.h"
#include "platform/engine/render/screen.h"
#include "platform/runtime/threads/kept.h"

namespace qx::Engine {

namespace {

struct EnabledCameras {
    std::vector<Ref<Camera>> all;
};

int PixelAt(float share, int size) {
    return std::clamp(RoundToEven(share * size), 0, size);
}

}

Ref<Camera> Camera::main() {
    for (const Ref<Camera>& camera : Kept<EnabledCameras>().all)
        if (camera->tag() == "MainCamera")
            return camera;
    return nullptr;
}

Array<Ref<Camera>> Camera::allCameras() {
    const Array<Ref<Camera>> cameras;
    ListInOrder(cameras.Items());
    return cameras;
}

void Camera::ListInOrder(std::vector<Ref<Camera>>& cameras) {
    const auto depthOf = [](const Ref<Camera>& camera) { return std::isnan(camera->depth) ? 0 : camera->depth; };
    cameras.clear();
    for (const Ref<Camera>& camera : Kept<EnabledCameras>().all)
        cameras.insert(std::ranges::upper_bound(cameras, depthOf(camera), {}, depthOf), camera);
}

Rect Camera::pixelRect() const {
    const int width = targetTexture ? targetTexture->width() : Screen::width();
    const int height = targetTexture ? targetTexture->height() : Screen::height();
    const int left = PixelAt(rect.x, width);
    const int bottom = PixelAt(rect.y, height);
    return Rect(left, bottom, std::max(PixelAt(rect.xMax(), width) - left, 0),
                std::max(PixelAt(rect.yMax(), height) - bottom, 0));
}

float Camera::aspect() const {
    const Rect area = pixelRect();
    return area.height > 0 ? area.width / area.height : 1;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), {1, 1, -1}).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    const Vector2 extent = HalfExtentAt(1);
    const float range = farClipPlane - nearClipPlane;
    const float middle = -(farClipPlane + nearClipPlane) / range;
    Matrix4x4 projection;
    const auto at = [&](int row, int column) -> float& { return projection.elements[column * 4 + row]; };
    at(0, 0) = 1 / extent.x;
    at(1, 1) = 1 / extent.y;
    if (orthographic) {
        at(2, 2) = -2 / range;
        at(2, 3) = middle;
        at(3, 3) = 1;
    } else {
        at(2, 2) = middle;
        at(2, 3) = -2 * farClipPlane * nearClipPlane / range;
        at(3, 2) = -1;
    }
    return projection;
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
    const Vector3 seen = transform()->InverseTransformDirection(point - transform()->position());
    const Vector2 extent = HalfExtentAt(seen.z);
    if (extent.x == 0 || extent.y == 0)
        return {0, 0, seen.z};
    return {(seen.x / extent.x + 1) / 2, (seen.y / extent.y + 1) / 2, seen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    const Vector2 side = Vector2::Scale(point.xy() * 2 - Vector2::one(), HalfExtentAt(point.z));
    return transform()->position() + transform()->TransformDirection({side.x, side.y, point.z});
}

Vector3 Camera::ScreenToViewportPoint(Vector3 point) const {
    const Rect area = pixelRect();
    return {(point.x - area.x) / std::max(area.width, 1.0f), (point.y - area.y) / std::max(area.height, 1.0f), point.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 point) const {
    const Rect area = pixelRect();
    return {area.x + point.x * area.width, area.y + point.y * area.height, point.z};
}

Ray Camera::ScreenPointToRay(Vector3 point) const {
    const Vector3 origin = ScreenToWorldPoint({point.x, point.y, nearClipPlane});
    return {origin, ScreenToWorldPoint({point.x, point.y, nearClipPlane + 100}) - origin};
}

void Camera::Render() {
    Drawing::DrawCamera(*this);
}

void Camera::OnEnable() {
    Kept<EnabledCameras>().all.emplace_back(this);
}

void Camera::OnDisable() {
    std::erase(Kept<EnabledCameras>().all, Ref(this));
}

Vector2 Camera::HalfExtentAt(float distance) const {
    const float halfHeight = orthographic ? orthographicSize : distance * std::tan(fieldOfView * Mathf::Deg2Rad / 2);
    return {halfHeight * aspect(), halfHeight};
}

}
