/*
 * Works out which pixels a camera covers, which matrices it views through, and how points pass
 * between world, viewport and screen. World points go through the view and projection matrices to
 * the viewport, then through the pixel rectangle to the screen; the way back inverts each step. An
 * aspect or matrix that was set by hand wins over the computed one at its getter, so whatever is
 * built on that getter follows it. Enabling and disabling maintain one shared list, from which the
 * main camera and the drawing order are read.
 */
#include "platform/engine/render/camera.h"

#include "platform/engine/render/drawing.h"
#include "platform/engine/render/screen.h"
#include "platform/runtime/threads/kept.h"

#include <cmath>

namespace qx::Engine {

namespace {

// In the order of enabling, not of depth; ListInOrder does the sorting.
struct EnabledCameras {
    std::vector<Ref<Camera>> all;
};

int PixelAt(float share, int size) {
    return std::clamp(RoundToEven(share * size), 0, size);
}

// Elements are stored column by column: row 2, column 3 is elements[14].
float& At(Matrix4x4& matrix, int row, int column) {
    return matrix.elements[column * 4 + row];
}

Vector3 Dehomogenised(Vector4 point) {
    return Vector3(point.x, point.y, point.z) / point.w;
}

// Zero stays zero, so a clip plane with no x or y tilt picks the middle of the far plane rather
// than a corner.
float SignOf(float value) {
    return value > 0 ? 1.0f : value < 0 ? -1.0f : 0.0f;
}

bool IsFinite(Vector2 point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

}

Ref<Camera> Camera::main() {
    for (const Ref<Camera>& camera : Kept<EnabledCameras>().all)
        if (camera->tag() == "MainCamera")
            return camera;
    return nullptr;
}

Ref<Camera> Camera::current() {
    return Drawing::CurrentCamera();
}

Array<Ref<Camera>> Camera::allCameras() {
    const Array<Ref<Camera>> cameras;
    ListInOrder(cameras.Items());
    return cameras;
}

void Camera::ListInOrder(std::vector<Ref<Camera>>& cameras) {
    // A NaN depth counts as 0, because the binary search below needs values that compare
    // consistently.
    const auto depthOf = [](const Ref<Camera>& camera) { return std::isnan(camera->depth) ? 0 : camera->depth; };
    cameras.clear();
    // Each camera goes in after those of equal depth, so ties keep the order of enabling: A at 0,
    // B at -1 and C at 0 give B, A, C.
    for (const Ref<Camera>& camera : Kept<EnabledCameras>().all)
        cameras.insert(std::ranges::upper_bound(cameras, depthOf(camera), {}, depthOf), camera);
}

Rect Camera::pixelRect() const {
    const int width = targetTexture ? targetTexture->width() : Screen::width();
    const int height = targetTexture ? targetTexture->height() : Screen::height();
    const int left = PixelAt(rect.x, width);
    const int bottom = PixelAt(rect.y, height);
    // The size is the difference of two rounded edges, so neighbouring rectangles meet without a
    // gap: halves of a 101 pixel width become 0 to 50 and 50 to 101.
    return Rect(left, bottom, std::max(PixelAt(rect.xMax(), width) - left, 0),
                std::max(PixelAt(rect.yMax(), height) - bottom, 0));
}

float Camera::aspect() const {
    if (givenAspect)
        return *givenAspect;
    const Rect area = pixelRect();
    // An empty height gives 1 instead of a division by zero.
    return area.height > 0 ? area.width / area.height : 1;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (givenView)
        return *givenView;
    // The -1 turns the transform's forward z into the -z along which camera space looks.
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), {1, 1, -1}).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (givenProjection)
        return *givenProjection;
    const Vector2 extent = HalfExtentAt(1);
    const float range = farClipPlane - nearClipPlane;
    // With planes at 1 and 3 this is -2; in perspective, z = -1 then gives clip z -1 over w 1, and
    // z = -3 gives 3 over 3, the two ends of the range.
    const float middle = -(farClipPlane + nearClipPlane) / range;
    Matrix4x4 projection;
    const auto at = [&](int row, int column) -> float& { return At(projection, row, column); };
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

Matrix4x4 Camera::CalculateObliqueMatrix(Vector4 clipPlane) const {
    Matrix4x4 projection = projectionMatrix();
    // The corner of the view that lies farthest out on the plane's side goes onto the new far plane.
    const Vector4 corner = projection.inverse() * Vector4(SignOf(clipPlane.x), SignOf(clipPlane.y), 1, 1);
    // Scaled so that its product with the corner is 2. The corner has w = 1, so taking the w row
    // away below leaves z = 1 there, on the far plane, while points on the clip plane get z = -w,
    // on the near one.
    const Vector4 scaled = clipPlane * (2 / Vector4::Dot(clipPlane, corner));
    const float row[] = {scaled.x, scaled.y, scaled.z, scaled.w};
    for (int column = 0; column < 4; ++column)
        At(projection, 2, column) = row[column] - At(projection, 3, column);
    return projection;
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
    const Vector3 seen = worldToCameraMatrix().MultiplyPoint3x4(point);
    const Vector4 clip = projectionMatrix() * Vector4(seen.x, seen.y, seen.z, 1);
    const Vector2 place = (Vector2(clip.x, clip.y) / clip.w + Vector2::one()) / 2;
    // A point level with the camera has w = 0 in perspective and no finite place; it gets x and y
    // of 0 but keeps its depth.
    return IsFinite(place) ? Vector3(place.x, place.y, -seen.z) : Vector3(0, 0, -seen.z);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    return worldToCameraMatrix().inverse().MultiplyPoint3x4(UnprojectAt(point.xy(), point.z));
}

void Camera::CopyFrom(const Ref<Camera>& other) {
    const Camera& source = *other;
    if (&source == this)
        return;
    depth = source.depth;
    clearFlags = source.clearFlags;
    backgroundColor = source.backgroundColor;
    cullingMask = source.cullingMask;
    orthographic = source.orthographic;
    orthographicSize = source.orthographicSize;
    fieldOfView = source.fieldOfView;
    nearClipPlane = source.nearClipPlane;
    farClipPlane = source.farClipPlane;
    rect = source.rect;
    targetTexture = source.targetTexture;
    allowHDR = source.allowHDR;
    allowMSAA = source.allowMSAA;
    useOcclusionCulling = source.useOcclusionCulling;
    // An empty value is copied too, which puts this camera back to computing its own.
    givenAspect = source.givenAspect;
    givenView = source.givenView;
    givenProjection = source.givenProjection;
    transform()->position(source.transform()->position());
    transform()->rotation(source.transform()->rotation());
}

Vector3 Camera::ScreenToViewportPoint(Vector3 point) const {
    const Rect area = pixelRect();
    // The rectangle is in whole pixels, so the minimum of 1 changes only an empty one.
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
    // Only perspective widens with distance: 60 degrees at distance 1 gives about 0.577, and
    // orthographic gives the same size everywhere.
    const float halfHeight = orthographic ? orthographicSize : distance * std::tan(fieldOfView * Mathf::Deg2Rad / 2);
    return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::UnprojectAt(Vector2 viewport, float distance) const {
    // Through the near and the far plane, whatever the projection; the point lies on the line between them.
    const Matrix4x4 unproject = projectionMatrix().inverse();
    const Vector2 place = viewport * 2 - Vector2::one();
    const Vector3 near = Dehomogenised(unproject * Vector4(place.x, place.y, -1, 1));
    const Vector3 far = Dehomogenised(unproject * Vector4(place.x, place.y, 1, 1));
    // With planes at 1 and 3, distance 2 gives 0.5 and distance 5 gives 2, past the far plane,
    // hence the unclamped interpolation.
    const float share = (-distance - near.z) / (far.z - near.z);
    return std::isfinite(share) ? Vector3::LerpUnclamped(near, far, share) : Vector3(0, 0, -distance);
}

}
