#pragma once

#include "platform/engine/maths/vector3.h"

#include <cstdint>
#include <span>
#include <vector>

namespace qx::Engine {

/// How a flat face of a mesh stands to the sun, by the mesh alone.
enum class SunFace : uint8_t {
    /// Turned from the sun: the sun adds nothing to it, whatever stands before it.
    Away,
    /// Turned to the sun, and no face of the mesh can stand between it and the sun.
    Open,
    /// Turned to the sun, and another face of the mesh may throw its shadow on it.
    Shadowable,
};

/// Of each triangle of `drawn`, how it stands to a sun that lies toward `toLight` (of length 1), the triangles of
/// `casting` being all that the mesh throws shadows with; both index `world`, the vertices where the world has them,
/// and `normals`, theirs there. Each triangle of `drawn` has one normal at its three corners. A face of `casting`
/// counts as `margin` larger across the sun's rays, where its own plane lies nearer the sun than the face that it may
/// shadow: a shadow drawn in texels and looked up between them reaches a little beyond the face that throws it. A face
/// that the sun sees edge on is taken to shadow whatever lies behind it.
std::vector<SunFace> FacesToTheSun(std::span<const Vector3> world, std::span<const Vector3> normals,
                                   std::span<const uint32_t> drawn, std::span<const uint32_t> casting, Vector3 toLight,
                                   float margin);

}
