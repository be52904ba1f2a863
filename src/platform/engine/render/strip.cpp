/*
 * Turns a row of points into a flat ribbon of triangles that faces the viewer. StripFacing::For
 * first settles the facing from the camera or a fixed direction, and BuildStrip then widens each
 * point sideways, at right angles to both the strip's run and that facing.
 */
#include "platform/engine/render/strip.h"

#include "platform/engine/render/camera.h"

#include <algorithm>

namespace qx::Engine {

namespace {

/// Where the strip runs at that point: along the points on either side of it.
Vector3 DirectionAt(std::span<const StripPoint> points, size_t index) {
    // At either end the missing neighbour is replaced by the point itself, so the direction there
    // is that of the end segment.
    const Vector3 before = points[index == 0 ? 0 : index - 1].position;
    const Vector3 after = points[std::min(index + 1, points.size() - 1)].position;
    return (after - before).normalized();
}

}

StripFacing StripFacing::For(const Camera& camera, LineAlignment alignment, Vector3 forward) {
    if (alignment == LineAlignment::TransformZ)
        return {std::nullopt, -forward};
    // From the camera's matrix rather than its transform, so that a view that was set is followed too.
    const Matrix4x4 toWorld = camera.worldToCameraMatrix().inverse();
    const Vector3 back = toWorld.MultiplyVector({0, 0, 1}).normalized();
    if (camera.orthographic)
        return {std::nullopt, back};
    return {toWorld.MultiplyPoint3x4({}), back};
}

void BuildStrip(std::span<const StripPoint> points, const StripFacing& facing, LineTextureMode textureMode,
                std::vector<DrawVertex>& vertices, std::vector<uint32_t>& indices) {
    // Cleared before the test, so fewer than two points give empty lists rather than those of an
    // earlier strip.
    vertices.clear();
    indices.clear();
    if (points.size() < 2)
        return;
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i)
        length += Vector3::Distance(points[i - 1].position, points[i].position);

    float along = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const StripPoint& point = points[i];
        if (i > 0)
            along += Vector3::Distance(points[i - 1].position, point.position);
        const Vector3 viewer = facing.eye ? *facing.eye - point.position : facing.towardsViewer;
        const Vector3 side = Vector3::Cross(DirectionAt(points, i), viewer).normalized() * (point.width / 2);
        // For points at distances 0, 1 and 4, Stretch gives 0, 0.25 and 1, and Tile gives 0, 1 and
        // 4. When all points coincide, Stretch spreads u by index instead of dividing by zero.
        const float u = textureMode == LineTextureMode::Tile ? along
                        : length > 0                         ? along / length
                                                             : static_cast<float>(i) / (points.size() - 1);
        vertices.push_back({point.position - side, point.color, {u, 0}, {u, 0}});
        vertices.push_back({point.position + side, point.color, {u, 1}, {u, 1}});
    }
    // Point i owns vertices 2i and 2i + 1, so each quad uses its own pair and the next point's.
    for (uint32_t i = 0; i + 1 < points.size(); ++i)
        for (const uint32_t corner : {0u, 1u, 3u, 3u, 2u, 0u})
            indices.push_back(2 * i + corner);
}

}
