#pragma once

#include "platform/engine/render/draw_call.h"

#include <span>
#include <vector>

namespace qx::Engine {

/// A coarser copy of a mesh's triangles, over vertices of its own: for the shadow pass, where only positions and bones
/// count, or for a surface seen from so far that its finer shape spans less than a pixel.
struct CasterShape {
    std::vector<DrawVertex> vertices;
    /// One for each vertex of a skinned mesh; none otherwise.
    std::vector<SkinVertex> skin;
    std::vector<uint32_t> indices;
    /// Where the device keeps its copy; filled as it draws.
    mutable GpuMesh gpuCopy;
};

/// The triangles with edges collapsed, each onto one of its two ends, while no surface moves by more than `tolerance`
/// from where it stands: each vertex that stays is one of the mesh's own, and keeps its bones. Vertices at one place
/// with the same bones count as one. A vertex moves only onto one that its bones move much as its own, and not at all
/// on the edge of an open surface or where the bones change sharply from it to a neighbour; nor where a triangle
/// would turn over. A triangle that names a missing vertex is left out. Empty `skin`, or one of another size than
/// the vertices: not skinned.
CasterShape SimplifiedCaster(std::span<const DrawVertex> vertices, std::span<const SkinVertex> skin,
                             std::span<const uint32_t> indices, float tolerance);
/// The same for drawing the surface: each vertex that stays keeps its colour, coordinates and normal, and vertices at
/// one place count as one only where those are the same too, so that no seam of a texture or of the shading moves.
CasterShape SimplifiedSurface(std::span<const DrawVertex> vertices, std::span<const SkinVertex> skin,
                              std::span<const uint32_t> indices, float tolerance);

}
