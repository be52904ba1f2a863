/*
 * Holds a line's points and rebuilds its strip on each draw. Draw measures the line, gives every
 * point a width and colour by its share of that length, and has BuildStrip turn them into the
 * vertices and indices that DrawWithMaterials gets.
 */
#include "platform/engine/render/line_renderer.h"

#include "platform/engine/render/camera.h"

#include <algorithm>
#include <fmt/format.h>

namespace qx::Engine {

void LineRenderer::positionCount(int value) {
    if (value > MaxPositions)
        throw ArgumentOutOfRangeException(fmt::format("A line has at most {} points, not {}.", MaxPositions, value));
    // Shrinking drops points from the end; growing keeps those already set.
    positions.resize(std::max(value, 0));
}

Vector3 LineRenderer::GetPosition(int index) const {
    return positions[Checked(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    positions[Checked(index)] = position;
}

void LineRenderer::SetPositions(const Array<Vector3>& values) {
    const std::vector<Vector3>& given = values.Items();
    // Five values given to a line of two points set only two, so positionCount has to be raised
    // first.
    std::copy_n(given.begin(), std::min(given.size(), positions.size()), positions.begin());
}

void LineRenderer::AssignPositions(std::span<const Vector3> values) {
    if (values.size() > static_cast<size_t>(MaxPositions))
        throw ArgumentOutOfRangeException(
            fmt::format("A line has at most {} points, not {}.", MaxPositions, values.size()));
    positions.assign(values.begin(), values.end());
}

int LineRenderer::GetPositions(const Array<Vector3>& values) const {
    std::vector<Vector3>& places = values.Items();
    const size_t count = std::min(places.size(), positions.size());
    std::copy_n(positions.begin(), count, places.begin());
    return static_cast<int>(count);
}

void LineRenderer::Draw(const DrawPass& pass) {
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    float length = 0;
    for (size_t i = 1; i < positions.size(); ++i)
        length += Vector3::Distance(positions[i - 1], positions[i]);
    points.clear();
    float along = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        if (i > 0)
            along += Vector3::Distance(positions[i - 1], positions[i]);
        // Points at 0, 1 and 4 on an axis get shares 0, 0.25 and 1. Where all points coincide the
        // length is 0 and shares go by index; the max keeps a single point from dividing by zero.
        const float share =
            length > 0 ? along / length : static_cast<float>(i) / std::max<size_t>(positions.size() - 1, 1);
        // Shares come from untransformed distances, so an uneven scale does not shift them.
        points.push_back({useWorldSpace ? positions[i] : toWorld.MultiplyPoint3x4(positions[i]),
                          Mathf::Lerp(startWidth, endWidth, share) * widthMultiplier,
                          Color::Lerp(startColor, endColor, share)});
    }
    BuildStrip(points, StripFacing::For(*pass.camera, alignment, transform()->forward()), textureMode, vertices,
               indices);
    DrawWithMaterials(pass, {vertices, indices});
}

size_t LineRenderer::Checked(int index) const {
    // Negatives are caught before the cast, which would make them huge.
    if (index < 0 || index >= positionCount())
        throw ArgumentOutOfRangeException(
            fmt::format("The line has {} points, and no point {}.", positionCount(), index));
    return static_cast<size_t>(index);
}

}
