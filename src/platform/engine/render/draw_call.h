#pragma once

#include "platform/engine/maths/color.h"
#include "platform/engine/maths/matrix4x4.h"
#include "platform/engine/maths/shapes.h"
#include "platform/engine/render/device/gpu_handle.h"

#include <array>
#include <memory>

#include <optional>
#include <span>
#include <vector>

namespace qx::Engine {

class DrawSource;
struct FacesLitBySun;
class Material;
class Texture;

struct DrawVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;
    Vector2 uv1;
    /// Zero where the mesh has none; only lit shaders read it.
    Vector3 normal;
};

/// Which bones move a vertex of a skinned draw, and how much; the weights add up to 1.
struct SkinVertex {
    std::array<uint8_t, 4> bones{};
    std::array<float, 4> weights{};
};

/// The device's copy of a mesh, kept while `version` stays that of the mesh. The device fills it.
struct GpuMesh {
    GpuHandle vertexArray;
    GpuHandle vertexBuffer;
    GpuHandle indexBuffer;
    GpuHandle skinBuffer;
    /// Of what the buffers hold; none before the first upload.
    std::optional<uint32_t> version;
    /// A box in the space of the vertices around each stretch of the indices held, in order, so that a draw can leave
    /// out the stretches that its picture cannot show; kept while `stretchesVersion` stays that of the mesh.
    std::vector<Bounds> stretchBoxes;
    std::optional<uint32_t> stretchesVersion;
    /// Whether every vertex has the same normal, and whether they lie in one plane across it besides, and whether
    /// each triangle has one normal at its three corners, as a box's faces have; kept while `flatnessVersion` stays
    /// that of the mesh.
    bool hasOneNormal = false;
    bool liesInAPlane = false;
    bool hasFlatFaces = false;
    std::optional<uint32_t> flatnessVersion;
    /// For a draw of flat faces that casts a shadow itself: which of its faces need the shadow looked up, made again
    /// when the mesh, its place, the sun or the casters change.
    std::shared_ptr<FacesLitBySun> facesLitBySun;
};

/// Masks nest by counting: a pixel's stencil value is the number of masks that it lies inside.
struct StencilState {
    enum class Mode {
        Off,
        /// Draws where the value is `depth`.
        Test,
        /// The same, and raises the value by one where what is drawn is not transparent.
        Push,
        /// Undoes the Push of the same triangles and the same `depth`, and draws nothing.
        Pop,
    };

    Mode mode = Mode::Off;
    /// How many masks lie around what is drawn.
    int depth = 0;
    bool writesColor = true;

    friend bool operator==(StencilState, StencilState) = default;
};

/// One batch of triangles. It owns nothing, and is drawn before the call that takes it returns.
struct DrawCall {
    std::span<const DrawVertex> vertices;
    /// Three for each triangle; one beyond the vertices raises.
    std::span<const uint32_t> indices;
    /// To the world; in the overlay pass, to pixels from the screen's bottom left corner.
    Matrix4x4 transform = Matrix4x4::identity();
    /// None or destroyed: the default one of the interface.
    const Material* material = nullptr;
    /// Stands in for the material's main texture.
    Texture* texture = nullptr;
    /// Its red channel stands in for the main texture's alpha.
    Texture* alphaTexture = nullptr;
    /// In the x and y of the vertices, before `transform`.
    std::optional<Rect> clip;
    StencilState stencil;

    /// For a skinned draw, one for each vertex: the vertices are then in the mesh's space, and `bones` take them
    /// into the world (`transform` still applies after them).
    std::span<const SkinVertex> skin;
    /// From the mesh's space into the world, one for each bone; at most MaxBones.
    std::span<const Matrix4x4> bones;
    /// How many of the four bones of each vertex, from the first, may carry weight; the others are not read.
    int boneSlots = 4;
    /// Where the device keeps these vertices between frames, current while `version` matches. None: they are sent
    /// again with each draw, which suits what changes often.
    GpuMesh* cache = nullptr;
    uint32_t version = 0;
    /// With a cache: every index that it holds, of which `indices` must be a part. None: just `indices`.
    std::span<const uint32_t> cachedIndices;
    /// Whether what is drawn hangs on a figure of bones without being skinned itself, as a hair on a head does: the
    /// device readies every way of lighting it at its first draw, as it does those of a skinned draw.
    bool movesWithAFigure = false;
    /// Whether the directional light's shadow falls on what is drawn.
    bool receivesShadows = true;
    /// Whether what is drawn casts a shadow itself: the shadows of its own parts then fall over all of it, and the
    /// device looks the shadow up by whole casters alone, unless it is flat.
    bool castsShadows = false;
    /// Of a draw that casts: what draws it, as the scene's casters name it, so that a flat one, which cannot shadow
    /// itself, is not looked up where only its own shadow could fall.
    const DrawSource* caster = nullptr;
    /// A box in the world around what is drawn, as the bones place it; the device then looks up the shadow only where
    /// one can fall on it. None: it looks everywhere. A shader that moves its vertices makes the device ignore it.
    std::optional<Bounds> bounds;
    /// Where these triangles stand in for a finer shape of the same surface: how many triangles that has, so that
    /// the device lights them as it would light it. 0: they stand for themselves.
    size_t finerTriangles = 0;

    static constexpr size_t MaxBones = 64;
};

}
