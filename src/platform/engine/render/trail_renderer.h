#pragma once

#include "platform/engine/render/renderer.h"
#include "platform/engine/render/strip.h"

namespace qx::Engine {

/// Leaves a strip behind its transform as it moves, facing each camera. Each point of the strip lasts `time` seconds
/// of scaled time; width and colour run from the start values at the transform to the end values at a point that is
/// `time` old. A disabled trail draws nothing and lays no points.
class REFLECT WRAPPED TrailRenderer final : public Renderer {
public:
    TrailRenderer() : Renderer(BuiltInShaders::Particles) {}

    float time = 5;
    float startWidth = 1;
    float endWidth = 1;
    /// Scales both widths.
    float widthMultiplier = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();
    /// How far the transform moves before a new point is laid.
    float minVertexDistance = 0.1f;
    /// While false, no points are laid, and those laid before fade as usual.
    bool emitting = true;
    LineAlignment alignment = LineAlignment::View;
    LineTextureMode textureMode = LineTextureMode::Stretch;

    /// Beyond it, the oldest point goes when a new one is laid.
    static constexpr int MaxPositions = 10000;

    /// The points laid and not yet expired.
    PROPERTY int positionCount() const { return static_cast<int>(laid.size()); }
    /// The oldest is 0; a place outside the points raises.
    Vector3 GetPosition(int index) const;
    /// Forgets every point.
    void Clear() { laid.clear(); }

private:
    struct LaidPoint {
        Vector3 position;
        float time;
    };

    void LateUpdate() override;
    void Draw(const DrawPass& pass) override;
    void Expire(float now);

    /// The oldest first.
    std::vector<LaidPoint> laid;
    std::vector<StripPoint> points;
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
};

}
