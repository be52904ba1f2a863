#pragma once

#include "platform/engine/render/draw_call.h"

#include <span>
#include <vector>

namespace qx::Engine {

class Camera;

/// Which way the strip of a line or trail faces.
enum class REFLECT LineAlignment { View, TransformZ };
/// How the main texture runs along the strip: once over its whole length, or once for each unit of the world.
enum class REFLECT LineTextureMode { Stretch, Tile };

/// A point of a strip, in the world.
struct StripPoint {
    Vector3 position;
    float width = 0;
    Color32 color;
};

/// The two sides of the strip's quads face this way: towards the camera, or along a fixed direction.
struct StripFacing {
    /// Towards which the strip turns at each point; none for a fixed direction.
    std::optional<Vector3> eye;
    /// Towards the viewer, where there is no eye or it does not count (an orthographic camera).
    Vector3 towardsViewer;

    /// Faces the camera of the pass, or, for TransformZ, against the given forward direction.
    static StripFacing For(const Camera& camera, LineAlignment alignment, Vector3 forward);
};

/// Two vertices for each point, across the strip at its width, and two triangles between each point and the next,
/// clockwise as the facing sees them. The u of the first texture coordinates runs along the strip, the v across.
void BuildStrip(std::span<const StripPoint> points, const StripFacing& facing, LineTextureMode textureMode,
                std::vector<DrawVertex>& vertices, std::vector<uint32_t>& indices);

}
