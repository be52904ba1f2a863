#pragma once

#include "platform/engine/render/renderer.h"
#include "platform/engine/render/strip.h"

#include <span>

namespace qx::Engine {

/// Draws a strip through its points that turns to face each camera. Width and colour run from the start values at
/// the first point to the end values at the last, by the share of the length. It starts with two points, (0, 0, 0)
/// and (0, 0, 1).
class REFLECT WRAPPED LineRenderer final : public Renderer {
public:
    LineRenderer() : Renderer(BuiltInShaders::Particles) {}

    float startWidth = 1;
    float endWidth = 1;
    /// Scales both widths.
    float widthMultiplier = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();
    /// When false, the points are in the transform's space; the widths are not scaled with it.
    bool useWorldSpace = true;
    LineAlignment alignment = LineAlignment::View;
    LineTextureMode textureMode = LineTextureMode::Stretch;

    static constexpr int MaxPositions = 100000;

    /// A new point starts at (0, 0, 0); a negative count is taken as zero, and one above MaxPositions raises.
    PROPERTY int positionCount() const { return static_cast<int>(positions.size()); }
    void positionCount(int value);
    /// A place outside 0 to positionCount - 1 raises.
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    /// Sets as many of the first points as both have; the count stays.
    void SetPositions(const Array<Vector3>& values);
    /// Fills as many of the array's places as both have, and gives that number.
    int GetPositions(const Array<Vector3>& values) const;
    /// Takes exactly these points, count and all, in one copy; more than MaxPositions raises.
    HIDDEN void AssignPositions(std::span<const Vector3> values);

private:
    void Draw(const DrawPass& pass) override;
    size_t Checked(int index) const;

    std::vector<Vector3> positions{Vector3::zero(), Vector3::forward()};
    std::vector<StripPoint> points;
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
};

}
