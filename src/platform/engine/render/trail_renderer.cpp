/*
 * Lays timed points along the path of a transform and draws them as a strip that changes width and
 * colour with age. LateUpdate adds points once the transform has moved far enough, and Draw turns
 * them into strip points, newest first, then into vertices and indices for the materials. Both
 * drop expired points first, which relies on points being kept in the order they were laid.
 */
#include "platform/engine/render/trail_renderer.h"

#include "platform/engine/frame/time.h"
#include "platform/engine/render/camera.h"

#include <algorithm>
#include <fmt/format.h>

namespace qx::Engine {

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount())
        throw ArgumentOutOfRangeException(
            fmt::format("The trail has {} points, and no point {}.", positionCount(), index));
    return laid[static_cast<size_t>(index)].position;
}

void TrailRenderer::LateUpdate() {
    const float now = Time::time();
    Expire(now);
    const Vector3 here = transform()->position();
    // An empty trail lays its first point at once. Later distances are measured from the last
    // point laid, so slow movement adds up over frames until it reaches the minimum.
    if (!emitting || (!laid.empty() && Vector3::Distance(laid.back().position, here) < minVertexDistance))
        return;
    if (laid.size() == static_cast<size_t>(MaxPositions))
        laid.erase(laid.begin());
    laid.push_back({here, now});
}

void TrailRenderer::Draw(const DrawPass& pass) {
    const float now = Time::time();
    Expire(now);
    const auto pointAt = [&](Vector3 position, float age) {
        // With a time of 5, a point 2.5 seconds old has a share of 0.5 and gets the width halfway
        // between start and end. The test avoids a division by zero.
        const float share = time > 0 ? age / time : 1;
        return StripPoint{position, Mathf::Lerp(startWidth, endWidth, share) * widthMultiplier,
                          Color::Lerp(startColor, endColor, share)};
    };
    points.clear();
    // The newest end follows the transform between the points that it lays.
    const Vector3 here = transform()->position();
    // Skipped when the transform stands on the newest point, which would put two strip points in
    // one place.
    if (emitting && !laid.empty() && laid.back().position != here)
        points.push_back(pointAt(here, 0));
    for (auto point = laid.rbegin(); point != laid.rend(); ++point)
        points.push_back(pointAt(point->position, now - point->time));
    BuildStrip(points, StripFacing::For(*pass.camera, alignment, transform()->forward()), textureMode, vertices,
               indices);
    DrawWithMaterials(pass, {vertices, indices});
}

// A point exactly `time` old goes, so the shares in Draw stay below 1 for the points kept.
void TrailRenderer::Expire(float now) {
    // They were laid in order, so the expired ones are at the front.
    const auto kept = std::ranges::find_if(laid, [&](const LaidPoint& point) { return now - point.time < time; });
    laid.erase(laid.begin(), kept);
}

}
