#pragma once

#include "platform/engine/render/mesh.h"

#include <vector>

namespace qx::Bench {

/// A box standing on the ground: `half` wide and deep either way, twice `half.y` high.
inline Ref<Engine::Mesh> Box(Engine::Vector3 half) {
    std::vector<Engine::Vector3> corners;
    corners.reserve(8);
    for (int i = 0; i < 8; ++i)
        corners.emplace_back(i & 1 ? half.x : -half.x, i & 2 ? half.y * 2 : 0, i & 4 ? half.z : -half.z);
    const auto mesh = New<Engine::Mesh>();
    mesh->vertices(Array<Engine::Vector3>(corners));
    mesh->triangles(Array<int>{0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                               2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5});
    mesh->RecalculateNormals();
    return mesh;
}

}
