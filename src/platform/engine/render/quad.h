#pragma once

#include "platform/engine/render/draw_call.h"

namespace qx::Engine {

inline constexpr std::array<uint32_t, 6> QuadIndices{0, 1, 2, 2, 3, 0};

/// The corners clockwise from `corner`, the bottom left one. `uv` holds the least and then the greatest u and v.
inline std::array<DrawVertex, 4> MakeQuad(Vector3 corner, Vector3 across, Vector3 up, Color32 color = Color::white(),
                                          Vector4 uv = {0, 0, 1, 1}) {
    return {{{corner, color, {uv.x, uv.y}, {0, 0}},
             {corner + up, color, {uv.x, uv.w}, {0, 1}},
             {corner + across + up, color, {uv.z, uv.w}, {1, 1}},
             {corner + across, color, {uv.z, uv.y}, {1, 0}}}};
}

}
