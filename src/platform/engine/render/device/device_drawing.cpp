#include "platform/engine/frame/time.h"
#include "platform/engine/render/device/device.h"
#include "platform/engine/render/device/program.h"
#include "platform/engine/render/device/sun_faces.h"
#include "platform/engine/render/gl.h"
#include "platform/engine/render/texture2d.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <ranges>

namespace qx::Engine {

namespace {

using StencilMode = StencilState::Mode;

void Switch(GLenum capability, bool isOn) {
    isOn ? glEnable(capability) : glDisable(capability);
}

void SetVector(GLint location, Vector4 value) {
    glUniform4f(location, value.x, value.y, value.z, value.w);
}

void SetColor(GLint location, Color value) {
    glUniform3f(location, value.r, value.g, value.b);
}

unsigned FeaturesOf(const DrawCall& call) {
    const bool changesStencil = call.stencil.mode == StencilMode::Push || call.stencil.mode == StencilMode::Pop;
    return (call.clip ? Program::Clip : 0u) | (changesStencil ? Program::DiscardTransparent : 0u) |
           (Ref(call.alphaTexture) ? Program::AlphaTexture : 0u) | (call.skin.empty() ? 0u : Program::Skinned) |
           (!call.skin.empty() && call.boneSlots <= 2 ? Program::TwoBoneSlots : 0u);
}

/// The material that a draw is made with.
const Material& MaterialOf(const DrawCall& call) {
    return call.material && !call.material->IsDestroyed() ? *call.material : *Material::BuiltIn(BuiltInShaders::UI);
}

unsigned LightingFeatures(const SceneLighting& lighting, Device::Shading shading) {
    const unsigned shadows = (shading.hasShadow ? Program::Shadows : 0u) |
                             (shading.atVertices ? Program::VertexLighting : 0u) |
                             (shading.facingAtVertices && !shading.atVertices ? Program::VertexFacing : 0u);
    const unsigned fog = lighting.fogMode ? static_cast<unsigned>(*lighting.fogMode) * Program::LinearFog : 0u;
    return shadows | fog;
}

std::span<const uint32_t> IndicesHeld(const DrawCall& call) {
    return call.cache && !call.cachedIndices.empty() ? call.cachedIndices : call.indices;
}

void DescribeAttribute(GLuint index, GLint size, GLenum type, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): GL wants a buffer offset as a pointer
    const void* const place = reinterpret_cast<const void*>(offset);
    if (type == GL_UNSIGNED_BYTE && index == 5)
        glVertexAttribIPointer(index, size, type, stride, place);
    else
        glVertexAttribPointer(index, size, type, type == GL_UNSIGNED_BYTE, stride, place);
}

GpuHandle MakeBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return {GpuHandle::Kind::Buffer, id};
}

void CreateVertexArray(GpuMesh& mesh) {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    mesh.vertexArray = GpuHandle(GpuHandle::Kind::VertexArray, id);
    mesh.vertexBuffer = MakeBuffer();
    mesh.indexBuffer = MakeBuffer();
    glBindVertexArray(id);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer.Id());
    constexpr GLsizei stride = sizeof(DrawVertex);
    DescribeAttribute(0, 3, GL_FLOAT, stride, offsetof(DrawVertex, position));
    DescribeAttribute(1, 4, GL_UNSIGNED_BYTE, stride, offsetof(DrawVertex, color));
    DescribeAttribute(2, 2, GL_FLOAT, stride, offsetof(DrawVertex, uv0));
    DescribeAttribute(3, 2, GL_FLOAT, stride, offsetof(DrawVertex, uv1));
    DescribeAttribute(4, 3, GL_FLOAT, stride, offsetof(DrawVertex, normal));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer.Id());
}

void UploadSkin(GpuMesh& mesh, std::span<const SkinVertex> skin, GLenum usage) {
    if (skin.empty()) {
        glDisableVertexAttribArray(5);
        glDisableVertexAttribArray(6);
        return;
    }
    if (!mesh.skinBuffer)
        mesh.skinBuffer = MakeBuffer();
    glBindBuffer(GL_ARRAY_BUFFER, mesh.skinBuffer.Id());
    glBufferData(GL_ARRAY_BUFFER, skin.size_bytes(), skin.data(), usage);
    constexpr GLsizei stride = sizeof(SkinVertex);
    DescribeAttribute(5, 4, GL_UNSIGNED_BYTE, stride, offsetof(SkinVertex, bones));
    DescribeAttribute(6, 4, GL_FLOAT, stride, offsetof(SkinVertex, weights));
}

/// Three rows of each bone's matrix; bones that the call lacks stay where they are.
void SetBones(GLint location, std::span<const Matrix4x4> bones) {
    std::array<Vector4, DrawCall::MaxBones * 3> rows;
    for (size_t bone = 0; bone < DrawCall::MaxBones; ++bone) {
        const Matrix4x4 matrix = bone < bones.size() ? bones[bone] : Matrix4x4::identity();
        for (size_t row = 0; row < 3; ++row) {
            const auto& e = matrix.elements;
            rows[bone * 3 + row] = {e[row], e[4 + row], e[8 + row], e[12 + row]};
        }
    }
    glUniform4fv(location, static_cast<GLsizei>(rows.size()), &rows[0].x);
}

bool BlendsOnce(const ShaderSource& source) {
    return source.depth == ShaderSource::Depth::Write && source.blend != ShaderSource::Blend::Off;
}

/// The stencil bit that marks the pixels that a draw which blends each pixel once has blended; the masks' counts keep
/// below it.
constexpr GLuint BlendedPixelBit = 0x80;

void ApplyShaderState(const ShaderSource& source, Device::DepthUse depthUse) {
    Switch(GL_BLEND, source.blend != ShaderSource::Blend::Off);
    if (source.blend == ShaderSource::Blend::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const bool isBehind = depthUse == Device::DepthUse::Behind;
    Switch(GL_DEPTH_TEST,
           isBehind || (depthUse == Device::DepthUse::AsShaderSays && source.depth != ShaderSource::Depth::Off));
    glDepthMask(!isBehind && source.depth == ShaderSource::Depth::Write);
    glDepthRangef(isBehind ? 1.0f : 0.0f, 1.0f);
    // Blended surfaces that write depth, as decals, cover each of their pixels once.
    glDepthFunc(BlendsOnce(source) && !isBehind ? GL_LESS : GL_LEQUAL);
    Switch(GL_CULL_FACE, source.cullsBackFaces);
    glFrontFace(GL::invertCulling() ? GL_CCW : GL_CW);
}

void ApplyStencil(StencilState stencil) {
    const bool pops = stencil.mode == StencilMode::Pop;
    Switch(GL_STENCIL_TEST, stencil.mode != StencilMode::Off);
    glStencilFunc(GL_EQUAL, stencil.depth + pops, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, pops ? GL_DECR : stencil.mode == StencilMode::Push ? GL_INCR : GL_KEEP);
    const bool writes = stencil.writesColor && !pops;
    glColorMask(writes, writes, writes, writes);
}

PixelArea Meeting(PixelArea a, PixelArea b) {
    const int x = std::max(a.x, b.x);
    const int y = std::max(a.y, b.y);
    return {x, y, std::max(std::min(a.x + a.width, b.x + b.width) - x, 0),
            std::max(std::min(a.y + a.height, b.y + b.height) - y, 0)};
}

/// The pixels of the viewport around a rectangle in normalised device coordinates, with one more on each side for
/// the rounding of the rasteriser.
PixelArea PixelsAround(Rect seen, PixelArea viewport) {
    const auto pixel = [](float at, int from, int size) { return from + (at + 1) / 2 * static_cast<float>(size); };
    const int x0 = static_cast<int>(std::floor(pixel(seen.x, viewport.x, viewport.width))) - 1;
    const int x1 = static_cast<int>(std::ceil(pixel(seen.xMax(), viewport.x, viewport.width))) + 1;
    const int y0 = static_cast<int>(std::floor(pixel(seen.y, viewport.y, viewport.height))) - 1;
    const int y1 = static_cast<int>(std::ceil(pixel(seen.yMax(), viewport.y, viewport.height))) + 1;
    return Meeting({x0, y0, x1 - x0, y1 - y0}, viewport);
}

int PixelCount(PixelArea area) {
    return area.width * area.height;
}

/// The pixels of `outer` outside `inner`, which lies within it, as up to four strips: below and above `inner`, then
/// beside it.
void AddStripsAround(PixelArea inner, PixelArea outer, std::vector<PixelArea>& strips) {
    const int innerTop = inner.y + inner.height;
    const int outerTop = outer.y + outer.height;
    for (const PixelArea strip :
         {PixelArea{outer.x, outer.y, outer.width, inner.y - outer.y},
          PixelArea{outer.x, innerTop, outer.width, outerTop - innerTop},
          PixelArea{outer.x, inner.y, inner.x - outer.x, inner.height},
          PixelArea{inner.x + inner.width, inner.y, outer.x + outer.width - inner.x - inner.width, inner.height}})
        if (strip.width > 0 && strip.height > 0)
            strips.push_back(strip);
}

/// Where a draw is done with the shadow's lookups and where without, each part in its own scissor rectangle.
struct ShadowParts {
    /// None: no shadow can fall on what is seen of it.
    std::optional<PixelArea> shadowed;
    std::vector<PixelArea> unshadowed;
    /// Whether so little of it lies where no shadow can fall that the draw is best made whole with the shadow, as each
    /// part costs its vertices again.
    bool isMostlyShadowed = false;
};

/// None when the draw is best done whole with the shadow. A lookup costs as much where it finds no shadow as where it
/// finds one, so pixels that no shadow can reach are drawn without.
std::optional<ShadowParts> SplitByShadow(const Bounds& bounds, std::span<const Vector4> reach,
                                         const Matrix4x4& viewProjection, PixelArea viewport, PixelArea scissor) {
    // Boxes beyond what floats can clip, or not boxes at all, are drawn as they were given.
    const float reachOfBox = bounds.extents.magnitude() + bounds.center.magnitude();
    if (!(reachOfBox < 1e6f))
        return std::nullopt;
    const std::optional<Rect> seen = SeenExtent(bounds, {}, viewProjection);
    if (Holds(reach, bounds)) {
        const PixelArea whole = seen ? Meeting(PixelsAround(*seen, viewport), scissor) : PixelArea{};
        if (PixelCount(whole) == 0)
            return std::nullopt;
        return ShadowParts{whole, {}, true};
    }
    const std::optional<Rect> reached =
        seen && !Misses(reach, bounds) ? SeenExtent(bounds, reach, viewProjection) : std::nullopt;
    if (!reached)
        return ShadowParts{std::nullopt, {scissor}};
    const PixelArea whole = Meeting(PixelsAround(*seen, viewport), scissor);
    const PixelArea shadowed = Meeting(PixelsAround(*reached, viewport), whole);
    if (PixelCount(shadowed) == 0)
        return ShadowParts{std::nullopt, {scissor}};
    if ((PixelCount(whole) - PixelCount(shadowed)) * 4 < PixelCount(whole))
        return ShadowParts{shadowed, {}, true};
    ShadowParts parts{shadowed, {}};
    AddStripsAround(shadowed, whole, parts.unshadowed);
    return parts;
}

PixelArea Around(PixelArea a, PixelArea b) {
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

/// The pixels that the rectangle around both covers beyond those that either covers.
int Waste(PixelArea a, PixelArea b) {
    return PixelCount(Around(a, b)) - PixelCount(a) - PixelCount(b) + PixelCount(Meeting(a, b));
}

/// More rectangles than this cost more in draws than their lookups would.
constexpr size_t MostCasterAreas = 24;
/// About what a draw's own work costs, in pixels that look the shadow up.
constexpr int PixelsOfADraw = 2048;

/// Whether drawing the rectangle around both costs less than drawing the two, which lookups on the pixels that they
/// share make no different.
bool IsWorthJoining(PixelArea a, PixelArea b) {
    return Waste(a, b) <= std::max(PixelsOfADraw, (PixelCount(a) + PixelCount(b)) / 8);
}

/// Joins the last of `areas` with each of the others that it is worth joining, and what that makes with the rest.
void JoinLast(std::vector<PixelArea>& areas) {
    for (size_t other = 0; other + 1 < areas.size();)
        if (IsWorthJoining(areas[other], areas.back())) {
            areas.back() = Around(areas[other], areas.back());
            areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(other));
            other = 0;
        } else {
            ++other;
        }
}

/// The rectangles within `shadowed` where some caster's own shadow, or `byParts` that of one of its parts, can fall on
/// the box, rectangles that cost little more than their parts joined; none when they would spare too little of it.
/// The shadow of `leftOut` is not looked for.
/// They may overlap: a pixel drawn over twice with the same depth and lookups comes out as once.
std::optional<std::vector<PixelArea>> AreasOfEachCaster(const Bounds& bounds, std::span<const CasterReach> casters,
                                                        bool byParts, const DrawSource* leftOut,
                                                        const Matrix4x4& viewProjection, PixelArea viewport,
                                                        PixelArea shadowed) {
    std::vector<PixelArea> areas;
    const auto add = [&](const ConvexSolid& reach) {
        const std::optional<Rect> reached = SeenExtent(bounds, reach, viewProjection);
        const PixelArea area = reached ? Meeting(PixelsAround(*reached, viewport), shadowed) : PixelArea{};
        if (PixelCount(area) == 0)
            return;
        areas.push_back(area);
        JoinLast(areas);
    };
    // A part's shadow falls within its caster's.
    for (const CasterReach& caster : casters) {
        if ((leftOut && caster.caster == leftOut) || Misses(caster.whole, bounds))
            continue;
        if (caster.parts.empty() || !byParts)
            add(caster.whole);
        else
            for (const ConvexSolid& part : caster.parts)
                if (!Misses(part, bounds))
                    add(part);
    }
    // Past the limit, the two that waste least when joined become one.
    while (areas.size() > MostCasterAreas) {
        std::pair<size_t, size_t> cheapest{0, 1};
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size(); ++j)
                if (Waste(areas[i], areas[j]) < Waste(areas[cheapest.first], areas[cheapest.second]))
                    cheapest = {i, j};
        std::swap(areas[cheapest.second], areas.back());
        areas.back() = Around(areas[cheapest.first], areas.back());
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(cheapest.first));
        JoinLast(areas);
    }
    // The draw is made whole without the lookups as well: they must spare more than that costs.
    int64_t covered = 0;
    for (const PixelArea area : areas)
        covered += PixelCount(area);
    if (covered * 2 > int64_t(PixelCount(shadowed)))
        return std::nullopt;
    return areas;
}

/// More rectangles than this around the places where the shadow is looked up, and the draw without the lookups is
/// made whole.
constexpr size_t MostRectanglesOutside = 8;

/// The pixels of `whole` that none of `areas` covers, in rectangles apart from each other; none where the pixels that
/// the areas cover of it would cost less drawn twice than the rectangles' draws.
std::optional<std::vector<PixelArea>> Outside(PixelArea whole, std::span<const PixelArea> areas) {
    std::vector<PixelArea> left{whole};
    std::vector<PixelArea> cut;
    for (const PixelArea area : areas) {
        cut.clear();
        for (const PixelArea piece : left) {
            const PixelArea inside = Meeting(piece, area);
            if (PixelCount(inside) == 0) {
                cut.push_back(piece);
                continue;
            }
            AddStripsAround(inside, piece, cut);
        }
        std::swap(left, cut);
        if (left.size() > MostRectanglesOutside)
            return std::nullopt;
    }
    int64_t outside = 0;
    for (const PixelArea piece : left)
        outside += PixelCount(piece);
    const int64_t spared = int64_t(PixelCount(whole)) - outside;
    if (spared < int64_t(left.size()) * PixelsOfADraw)
        return std::nullopt;
    return left;
}

/// More pixels than this for each triangle of a draw, over the box in which it is seen, and it is lit at each pixel.
constexpr int MostPixelsPerTriangle = 4;

/// Whether the draw's triangles are so small where it is seen, a pixel or two each, that its light and shadow worked
/// out at their corners and blended between them show what working them out at each pixel would. That costs a
/// shadow lookup for each vertex in place of several for each pixel, which a rasteriser that shades blocks of pixels
/// runs again for every small triangle that touches the block.
bool IsLitAtVertices(const DrawCall& call, const Matrix4x4& viewProjection, PixelArea viewport) {
    if (!call.bounds)
        return false;
    const std::optional<Rect> seen = SeenExtent(*call.bounds, {}, viewProjection);
    if (!seen)
        return false;
    const auto triangles = static_cast<int64_t>(std::max(call.indices.size() / 3, call.finerTriangles));
    return PixelCount(PixelsAround(*seen, viewport)) < MostPixelsPerTriangle * triangles;
}

/// More vertices than this of a draw that its mesh does not keep, and it is not asked whether it is flat.
constexpr size_t MostStreamedVerticesAskedIfFlat = 256;

struct Flatness {
    /// As a ground, a wall or a board has, where no bones turn them apart. The sun then lights it alike all over, so
    /// that its light worked out at the corners and blended between them is what working it out at each pixel gives,
    /// wherever no shadow is looked up.
    bool hasOneNormal = false;
    /// And every vertex lies in the plane across that normal: no part of it can then stand between the sun and
    /// another, so it casts no shadow on itself.
    bool liesInAPlane = false;
    /// Each triangle has one normal at its three corners, as the faces of a box or a flight of steps: the sun's light
    /// is then one value over each face, though the faces differ.
    bool hasFlatFaces = false;
};

bool IsSameNormal(const DrawVertex& one, const DrawVertex& other) {
    return one.normal.x == other.normal.x && one.normal.y == other.normal.y && one.normal.z == other.normal.z;
}

/// Of the triangles of all the indices that the draw's vertices keep, so that the answer holds for every draw of them.
bool HasFlatFaces(std::span<const DrawVertex> vertices, std::span<const uint32_t> indices) {
    for (size_t first = 0; first + 2 < indices.size(); first += 3) {
        const uint32_t a = indices[first];
        const uint32_t b = indices[first + 1];
        const uint32_t c = indices[first + 2];
        if (std::max({a, b, c}) >= vertices.size() || !IsSameNormal(vertices[a], vertices[b]) ||
            !IsSameNormal(vertices[a], vertices[c]))
            return false;
    }
    return true;
}

Flatness FlatnessOfVertices(std::span<const DrawVertex> vertices, std::span<const uint32_t> indices) {
    const Vector3 normal = vertices.front().normal;
    const bool hasOneNormal =
        std::ranges::all_of(vertices, [&](const DrawVertex& vertex) { return IsSameNormal(vertex, vertices.front()); });
    if (!hasOneNormal)
        return {false, false, HasFlatFaces(vertices, indices)};
    if (!(normal.sqrMagnitude() > 0))
        return {true, false, true};
    const Vector3 across = normal.normalized();
    const Vector3 first = vertices.front().position;
    float size = 0;
    float farthest = 0;
    for (const DrawVertex& vertex : vertices) {
        const Vector3 offset = vertex.position - first;
        size = std::max(size, offset.magnitude());
        farthest = std::max(farthest, std::abs(Vector3::Dot(offset, across)));
    }
    return {true, std::isfinite(size) && farthest <= 1e-5f * size, true};
}

Flatness FlatnessOf(const DrawCall& call) {
    if (!call.skin.empty() || call.vertices.empty())
        return {};
    if (!call.cache)
        return call.vertices.size() <= MostStreamedVerticesAskedIfFlat
                   ? FlatnessOfVertices(call.vertices, IndicesHeld(call))
                   : Flatness{};
    GpuMesh& mesh = *call.cache;
    if (mesh.flatnessVersion != call.version) {
        const Flatness flatness = FlatnessOfVertices(call.vertices, IndicesHeld(call));
        mesh.hasOneNormal = flatness.hasOneNormal;
        mesh.liesInAPlane = flatness.liesInAPlane;
        mesh.hasFlatFaces = flatness.hasFlatFaces;
        mesh.flatnessVersion = call.version;
    }
    return {mesh.hasOneNormal, mesh.liesInAPlane, mesh.hasFlatFaces};
}

/// A draw of flat faces is lit at its corners wherever it looks no shadow up: the light is one value over each face.
/// Where it looks the shadow up, only how far each face turns to the sun is worked out at its corners.
Device::Shading ShadingOf(bool hasShadow, bool atVertices, bool hasFlatFaces) {
    return {hasShadow, atVertices || (hasFlatFaces && !hasShadow), hasFlatFaces && hasShadow};
}

/// Whether drawing it a second time over some of its pixels, where depth is equal, gives what drawing it once would.
bool MayDrawOver(const DrawCall& call, const ShaderSource& source, Device::DepthUse depthUse) {
    return source.blend == ShaderSource::Blend::Off && source.depth == ShaderSource::Depth::Write &&
           depthUse == Device::DepthUse::AsShaderSays &&
           (call.stencil.mode == StencilMode::Off || call.stencil.mode == StencilMode::Test);
}

/// Whether the vertices, in order, make a flat convex quad, which stays convex however a view cuts and projects it.
bool IsFlatAndConvex(const DrawCall& call, std::span<const uint32_t, 4> corners) {
    std::array<Vector3, 4> p;
    for (size_t i = 0; i < 4; ++i)
        p[i] = call.vertices[corners[i]].position;
    const Vector3 normal = Vector3::Cross(p[1] - p[0], p[2] - p[0]) + Vector3::Cross(p[2] - p[0], p[3] - p[0]);
    const float size = std::max({(p[2] - p[0]).magnitude(), (p[3] - p[1]).magnitude()});
    if (!(normal.magnitude() > 1e-12f * size * size))
        return false;
    const Vector3 up = normal.normalized();
    for (size_t i = 0; i < 4; ++i) {
        const Vector3 a = p[i];
        const Vector3 b = p[(i + 1) % 4];
        const Vector3 c = p[(i + 2) % 4];
        if (std::abs(Vector3::Dot(c - a, up)) > 1e-5f * size || !(Vector3::Dot(Vector3::Cross(b - a, c - b), up) > 0))
            return false;
    }
    return true;
}

/// Where the call's bones and transform put that vertex in the world, as the device's skinning does.
Vector3 PlacedVertex(const DrawCall& call, uint32_t index) {
    Vector3 point = call.vertices[index].position;
    if (!call.skin.empty()) {
        const SkinVertex& skin = call.skin[index];
        const int slots = call.boneSlots <= 2 ? 2 : 4;
        float total = 0;
        Vector3 moved;
        for (int slot = 0; slot < 4; ++slot) {
            const float weight = skin.weights[slot];
            total += weight;
            if (slot >= slots || weight == 0)
                continue;
            const uint8_t bone = skin.bones[slot];
            moved += (bone < call.bones.size() ? call.bones[bone].MultiplyPoint3x4(point) : point) * weight;
        }
        if (total > 0)
            point = moved;
    }
    return call.transform.MultiplyPoint3x4(point);
}

void AddTriangles(const DrawCall& call, const Matrix4x4& viewProjection, std::vector<RecordedTriangles>& into) {
    if (into.empty() || into.back().viewProjection != viewProjection)
        into.push_back({viewProjection, {}});
    std::vector<Vector3>& corners = into.back().corners;
    // A cached draw's vertices were checked when they were sent.
    if (std::ranges::max(call.indices) >= call.vertices.size() ||
        (!call.skin.empty() && call.skin.size() != call.vertices.size()))
        return;
    for (const uint32_t index : call.indices)
        corners.push_back(PlacedVertex(call, index));
}

void SetScissor(PixelArea area) {
    glScissor(area.x, area.y, area.width, area.height);
}

/// How many triangles of a kept mesh's indices are tested against the picture as one. A draw with fewer than two
/// stretches is made whole.
constexpr size_t StretchTriangles = 64;
constexpr size_t StretchIndices = StretchTriangles * 3;

/// The boxes of the stretches of the indices that the call's cache holds, made again when its mesh has changed; none
/// where a vertex is not finite or not there, and the draw is then made whole.
std::span<const Bounds> StretchBoxesOf(const DrawCall& call) {
    GpuMesh& mesh = *call.cache;
    if (mesh.stretchesVersion == call.version)
        return mesh.stretchBoxes;
    mesh.stretchesVersion = call.version;
    mesh.stretchBoxes.clear();
    const std::span<const uint32_t> held = IndicesHeld(call);
    for (size_t first = 0; first < held.size(); first += StretchIndices) {
        Vector3 least = Vector3::one() * Mathf::Infinity;
        Vector3 most = Vector3::one() * -Mathf::Infinity;
        for (const uint32_t index : held.subspan(first, std::min(StretchIndices, held.size() - first))) {
            if (index >= call.vertices.size()) {
                mesh.stretchBoxes.clear();
                return {};
            }
            const Vector3 point = call.vertices[index].position;
            least = {std::min(least.x, point.x), std::min(least.y, point.y), std::min(least.z, point.z)};
            most = {std::max(most.x, point.x), std::max(most.y, point.y), std::max(most.z, point.z)};
        }
        if (!std::isfinite(least.x + least.y + least.z + most.x + most.y + most.z)) {
            mesh.stretchBoxes.clear();
            return {};
        }
        // A little larger than the vertices, so that rounding in the tests cannot leave out what touches the picture.
        const Vector3 margin = (most - least) * 1e-3f + Vector3::one() * 1e-4f;
        mesh.stretchBoxes.emplace_back((least + most) / 2, most - least + margin * 2);
    }
    return mesh.stretchBoxes;
}

}

/// Which faces of a caster's draw need the sun's shadow looked up: the device's part of a kept mesh.
struct FacesLitBySun {
    /// What the faces were worked out for.
    uint32_t version = 0;
    size_t firstIndex = 0;
    size_t count = 0;
    Matrix4x4 transform;
    Vector3 toLight;
    float margin = 0;
    std::vector<SunFace> faces;
    /// Around each face, in the world.
    std::vector<Bounds> boxes;
    /// The casters whose shadows the faces were looked for in; none: not yet.
    CasterReaches reaches;
    /// The draw's triangles, those that need no lookup first.
    std::vector<uint32_t> order;
    size_t unshadowed = 0;
    /// The stretches of `order` after those, each drawn with the lookups as one draw: the open faces that the shadows
    /// of other casters reach, gathered by the parts that reach them, and then the faces that the caster's own shadow
    /// may reach.
    struct Stretch {
        size_t first = 0;
        size_t count = 0;
        Bounds box;
        bool isOpen = false;
    };
    std::vector<Stretch> stretches;
    /// The mesh's vertices with `order`, under a version of its own, which changes with the order.
    GpuMesh copy;
    uint32_t orderVersion = 0;
};

namespace {

/// Whether a shader takes the sun's light only through `Lit`, which lights a face that turns from the sun by the
/// ambient light alone, whatever its shadow.
bool IsLitOnlyThroughLit(const ShaderSource& source) {
    static constexpr std::array others{
        "Lighting",      "LightingAt",      "LightingOfFacing", "FacingOf",       "Shadow",        "ShadowAt",
        "ShadowAtPlace", "ShadowPlaceOf",   "qxToLight",        "qxLightColor",   "qxAmbient",     "qxShadow",
        "qxShadowMap",   "qxWorldToShadow", "qxVertexLight",    "qxVertexShadow", "qxShadowPlace", "qxVertexFacing"};
    const auto isOfAName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    const auto names = [&](const std::string& code, std::string_view name) {
        for (size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
            const size_t end = at + name.size();
            if ((at == 0 || !isOfAName(code[at - 1])) && (end == code.size() || !isOfAName(code[end])))
                return true;
        }
        return false;
    };
    if (source.movesVertices || !names(source.code, "Lit"))
        return false;
    return std::ranges::none_of(others, [&](const char* name) { return names(source.code, name); });
}

/// More triangles than these in a draw, or in the mesh that casts, and each face is not asked about the others.
constexpr size_t MostTrianglesDrawnBySunFace = 1024;
constexpr size_t MostTrianglesCastingBySunFace = 2048;
/// At most so many draws of open faces that other casters' shadows reach.
constexpr size_t MostOpenStretches = 4;
/// How many pixels of the box in which a caster is seen each further draw of its faces needs: each costs its own work,
/// about the lookups of `PixelsOfADraw` pixels, and pays only where the faces spared of them cover many more. The
/// sample's stands in its water's small mirror took three times as long drawn in stretches.
constexpr int64_t PixelsOfASplitDraw = 16 * PixelsOfADraw;

/// The side of a texel of the sun's shadow map in the world, times three: the shadow reaches two texels beyond its
/// caster, and a caster drawn with fewer triangles strays by up to one. In steps of powers of two, so that a moving
/// view seldom changes it.
float SunFaceMargin(const SceneLighting& lighting, float mapSide) {
    const auto& e = lighting.worldToShadow.elements;
    const float perUnit = std::sqrt(e[0] * e[0] + e[4] * e[4] + e[8] * e[8]) * mapSide;
    const float margin = 3 / perUnit;
    return std::isfinite(margin) && margin > 0 ? std::exp2(std::ceil(std::log2(margin))) : 0;
}

/// Works out, or takes from the mesh, which faces of the call need the shadow looked up. None when the call is not
/// such a draw, or when every face needs it.
FacesLitBySun* FacesOf(const DrawCall& call, const ShaderSource& source, Device::DepthUse depthUse,
                       const SceneLighting& lighting, float mapSide) {
    if (!call.castsShadows || !call.cache || !call.skin.empty() || !call.bounds || source.movesVertices ||
        !lighting.casterReaches || !MayDrawOver(call, source, depthUse) || !IsLitOnlyThroughLit(source))
        return nullptr;
    const std::span<const uint32_t> held = IndicesHeld(call);
    const size_t firstIndex = call.indices.data() - held.data();
    if (call.indices.size() / 3 > MostTrianglesDrawnBySunFace || held.size() / 3 > MostTrianglesCastingBySunFace ||
        firstIndex % 3 != 0 || call.indices.size() % 3 != 0 || held.size() % 3 != 0 ||
        std::ranges::max(held) >= call.vertices.size())
        return nullptr;
    const float margin = SunFaceMargin(lighting, mapSide);
    if (!(margin > 0))
        return nullptr;
    std::shared_ptr<FacesLitBySun>& kept = call.cache->facesLitBySun;
    if (!kept)
        kept = std::make_shared<FacesLitBySun>();
    FacesLitBySun& faces = *kept;
    if (faces.faces.empty() || faces.version != call.version || faces.firstIndex != firstIndex ||
        faces.count != call.indices.size() || faces.transform != call.transform || faces.toLight != lighting.toLight ||
        faces.margin != margin) {
        std::vector<Vector3> world(call.vertices.size());
        std::vector<Vector3> normals(call.vertices.size());
        // Normals go by the inverse transpose, as the lit shaders take them.
        const auto& inverse = call.transform.inverse().elements;
        for (size_t i = 0; i < call.vertices.size(); ++i) {
            const Vector3 n = call.vertices[i].normal;
            world[i] = call.transform.MultiplyPoint3x4(call.vertices[i].position);
            normals[i] = {inverse[0] * n.x + inverse[1] * n.y + inverse[2] * n.z,
                          inverse[4] * n.x + inverse[5] * n.y + inverse[6] * n.z,
                          inverse[8] * n.x + inverse[9] * n.y + inverse[10] * n.z};
        }
        faces.faces = FacesToTheSun(world, normals, call.indices, held, lighting.toLight, margin);
        faces.boxes.clear();
        for (size_t first = 0; first < call.indices.size(); first += 3) {
            const Vector3 a = world[call.indices[first]];
            const Vector3 b = world[call.indices[first + 1]];
            const Vector3 c = world[call.indices[first + 2]];
            const Vector3 least(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::min({a.z, b.z, c.z}));
            const Vector3 most(std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y}), std::max({a.z, b.z, c.z}));
            faces.boxes.emplace_back((least + most) / 2, most - least);
        }
        faces.version = call.version;
        faces.firstIndex = firstIndex;
        faces.count = call.indices.size();
        faces.transform = call.transform;
        faces.toLight = lighting.toLight;
        faces.margin = margin;
        faces.reaches.reset();
    }
    // The reaches are made again for each frame, and stand as they stood while no caster moves.
    const auto isSame = [](const CasterReach& a, const CasterReach& b) {
        return a.caster == b.caster && a.whole == b.whole && a.parts == b.parts;
    };
    if (faces.reaches && faces.reaches != lighting.casterReaches &&
        std::ranges::equal(*faces.reaches, *lighting.casterReaches, isSame))
        faces.reaches = lighting.casterReaches;
    if (faces.reaches != lighting.casterReaches) {
        // An open face needs the lookup where another caster's shadow, part by part, can fall on it; the faces that
        // one part reaches first lie near each other, and are drawn together.
        std::vector<std::vector<size_t>> byPart;
        std::vector<bool> isReached(faces.faces.size(), false);
        for (const CasterReach& caster : *lighting.casterReaches) {
            if (caster.caster == call.caster || Misses(caster.whole, *call.bounds))
                continue;
            const std::span<const ConvexSolid> parts = caster.parts.empty()
                                                           ? std::span<const ConvexSolid>(&caster.whole, 1)
                                                           : std::span<const ConvexSolid>(caster.parts);
            for (const ConvexSolid& part : parts) {
                if (Misses(part, *call.bounds))
                    continue;
                std::vector<size_t> reached;
                for (size_t face = 0; face < faces.faces.size(); ++face)
                    if (faces.faces[face] == SunFace::Open && !isReached[face] && !Misses(part, faces.boxes[face])) {
                        isReached[face] = true;
                        reached.push_back(face);
                    }
                if (!reached.empty())
                    byPart.push_back(std::move(reached));
            }
        }
        const auto boxOf = [&](std::span<const size_t> group) {
            Bounds around = faces.boxes[group.front()];
            for (const size_t face : group)
                around = Enclosing(around, faces.boxes[face]);
            return around;
        };
        const auto volume = [](const Bounds& box) {
            const Vector3 size = box.size() + Vector3::one() * 0.01f;
            return size.x * size.y * size.z;
        };
        // Each stretch costs a draw of its own: past a few, the two whose box grows least together become one.
        std::vector<Bounds> groupBoxes;
        groupBoxes.reserve(byPart.size());
        for (const std::vector<size_t>& group : byPart)
            groupBoxes.push_back(boxOf(group));
        while (byPart.size() > MostOpenStretches) {
            std::pair<size_t, size_t> cheapest{0, 1};
            float least = INFINITY;
            for (size_t i = 0; i < byPart.size(); ++i)
                for (size_t j = i + 1; j < byPart.size(); ++j) {
                    const float growth =
                        volume(Enclosing(groupBoxes[i], groupBoxes[j])) - volume(groupBoxes[i]) - volume(groupBoxes[j]);
                    if (growth < least) {
                        least = growth;
                        cheapest = {i, j};
                    }
                }
            const auto [kept, joined] = cheapest;
            byPart[kept].insert(byPart[kept].end(), byPart[joined].begin(), byPart[joined].end());
            groupBoxes[kept] = Enclosing(groupBoxes[kept], groupBoxes[joined]);
            byPart.erase(byPart.begin() + static_cast<std::ptrdiff_t>(joined));
            groupBoxes.erase(groupBoxes.begin() + static_cast<std::ptrdiff_t>(joined));
        }
        std::vector<uint32_t> order;
        order.reserve(call.indices.size());
        const auto add = [&](size_t face) {
            order.insert(order.end(), call.indices.begin() + static_cast<std::ptrdiff_t>(face * 3),
                         call.indices.begin() + static_cast<std::ptrdiff_t>(face * 3 + 3));
        };
        std::vector<size_t> shadowable;
        for (size_t face = 0; face < faces.faces.size(); ++face)
            if (faces.faces[face] == SunFace::Away || (faces.faces[face] == SunFace::Open && !isReached[face]))
                add(face);
            else if (faces.faces[face] == SunFace::Shadowable)
                shadowable.push_back(face);
        faces.unshadowed = order.size() / 3;
        faces.stretches.clear();
        for (size_t group = 0; group < byPart.size(); ++group) {
            faces.stretches.push_back({order.size() / 3, byPart[group].size(), groupBoxes[group], true});
            std::ranges::for_each(byPart[group], add);
        }
        if (!shadowable.empty()) {
            faces.stretches.push_back({order.size() / 3, shadowable.size(), boxOf(shadowable), false});
            std::ranges::for_each(shadowable, add);
        }
        if (order != faces.order) {
            faces.order = std::move(order);
            ++faces.orderVersion;
        }
        faces.reaches = lighting.casterReaches;
    }
    const bool sparesLookups =
        faces.unshadowed > 0 || std::ranges::any_of(faces.stretches, [](const auto& each) { return each.isOpen; });
    return sparesLookups ? &faces : nullptr;
}

}

namespace {

/// The half-spaces, in the space of the vertices that `toClip` takes to clip space, of what lands in `area` of the
/// viewport, with a pixel to spare on each side, and between the near and far planes.
std::array<Vector4, 6> HalvesOfArea(const Matrix4x4& toClip, PixelArea viewport, PixelArea area) {
    const auto row = [&](int index) {
        const auto& e = toClip.elements;
        return Vector4(e[index], e[4 + index], e[8 + index], e[12 + index]);
    };
    const auto edge = [](int pixel, int from, int size) {
        return std::clamp(2 * static_cast<float>(pixel - from) / static_cast<float>(std::max(size, 1)) - 1, -1.0f,
                          1.0f);
    };
    const Vector4 x = row(0);
    const Vector4 y = row(1);
    const Vector4 z = row(2);
    const Vector4 w = row(3);
    const float left = edge(area.x - 1, viewport.x, viewport.width);
    const float right = edge(area.x + area.width + 1, viewport.x, viewport.width);
    const float bottom = edge(area.y - 1, viewport.y, viewport.height);
    const float top = edge(area.y + area.height + 1, viewport.y, viewport.height);
    return {x - w * left, w * right - x, y - w * bottom, w * top - y, w + z, w - z};
}

}

void Device::Draw(const DrawCall& call, const Matrix4x4& viewProjection, DepthUse depthUse) {
    if (call.indices.empty())
        return;
    if (call.bones.size() > DrawCall::MaxBones)
        throw ArgumentException(fmt::format("A draw can move at most {} bones.", DrawCall::MaxBones));
    if (!call.skin.empty() && call.skin.size() != call.vertices.size())
        throw ArgumentException("A skinned draw needs bones for each of its vertices.");
    const std::span<const uint32_t> held = IndicesHeld(call);
    const size_t firstIndex = call.indices.data() - held.data();
    if (call.indices.data() < held.data() || firstIndex + call.indices.size() > held.size())
        throw ArgumentException("The indices of a draw are not among those that its vertices keep.");
    const bool isCurrent = call.cache && call.cache->version == call.version && call.cache->vertexArray;
    if (!isCurrent && std::ranges::max(held) >= call.vertices.size())
        throw ArgumentException("A triangle names a vertex that is not there.");
    if (recorded && !isRecordingPaused && targetId == recordedTarget && !isShadowTarget)
        AddTriangles(call, viewProjection, *recorded);
    const bool hasMaterial = call.material && !call.material->IsDestroyed();
    const Material& material = hasMaterial ? *call.material : *Material::BuiltIn(BuiltInShaders::UI);
    Ref<Shader> shader = material.shader();
    if (!shader || !Supports(*shader))
        shader = Shader::Find(BuiltInShaders::Error);
    if (!coverings.empty())
        Cover(call, *shader, viewProjection, depthUse);
    const bool hasShadow = call.receivesShadows && lighting.shadowStrength > 0 && shadowMap && !isShadowTarget;
    // A shader may ask for it whatever the size of its triangles; the box of one that moves its vertices does not
    // tell where they are drawn.
    const bool atVertices =
        !isShadowTarget && (shader->Source().isLitAtCorners ||
                            (!shader->Source().movesVertices && IsLitAtVertices(call, viewProjection, viewport)));
    const Flatness flatness = isShadowTarget ? Flatness{} : FlatnessOf(call);
    const Shading shading = ShadingOf(hasShadow, atVertices, flatness.hasFlatFaces);
    const Shading unshadowed = ShadingOf(false, atVertices, flatness.hasFlatFaces);
    if (!isShadowTarget)
        WarmLightingOf(call, *shader, shading, flatness.hasFlatFaces, viewProjection, depthUse, firstIndex);
    const auto drawLit = [&](const DrawCall& each, size_t first, bool isOpen) {
        const std::optional<ShadowParts> parts =
            hasShadow && each.bounds && lighting.shadowReach && scissor && !shader->Source().movesVertices
                ? SplitByShadow(*each.bounds, *lighting.shadowReach, viewProjection, viewport, *scissor)
                : std::nullopt;
        if (!parts) {
            DrawWith(each, *shader, shading, viewProjection, depthUse, first);
            return;
        }
        // Where several casters, or the parts of one, stand apart, the lookups are made only where each one's shadow
        // can fall: the draw is made whole without them, and again with them over those places, where its depth is the
        // same. A caster lies in the shadows of its own parts wherever it is seen, and is drawn twice for nothing by
        // them. One that lies in a plane casts none on itself, and takes only the shadows of the others, part by part.
        const DrawSource* const leftOut =
            each.castsShadows && (flatness.liesInAPlane || isOpen) ? each.caster : nullptr;
        const bool byParts = !each.castsShadows || leftOut;
        const std::optional<std::vector<PixelArea>> eachCaster =
            parts->shadowed && (byParts || !parts->isMostlyShadowed) && lighting.casterReaches &&
                    !lighting.casterReaches->empty() && MayDrawOver(each, shader->Source(), depthUse)
                ? AreasOfEachCaster(*each.bounds, *lighting.casterReaches, byParts, leftOut, viewProjection, viewport,
                                    *parts->shadowed)
                : std::nullopt;
        if (eachCaster) {
            // Drawn without the lookups only where they are not made, when that spares more than its draws cost.
            const std::optional<Rect> seen = SeenExtent(*each.bounds, {}, viewProjection);
            const PixelArea whole = seen ? Meeting(PixelsAround(*seen, viewport), *scissor) : *scissor;
            if (const std::optional<std::vector<PixelArea>> outside = Outside(whole, *eachCaster))
                DrawWith(each, *shader, unshadowed, viewProjection, depthUse, first, *outside);
            else
                DrawWith(each, *shader, unshadowed, viewProjection, depthUse, first);
            DrawWith(each, *shader, shading, viewProjection, depthUse, first, *eachCaster);
            SetScissor(*scissor);
            return;
        }
        if (parts->isMostlyShadowed) {
            DrawWith(each, *shader, shading, viewProjection, depthUse, first);
            return;
        }
        if (parts->shadowed)
            DrawWith(each, *shader, shading, viewProjection, depthUse, first,
                     std::span<const PixelArea>(&*parts->shadowed, 1));
        DrawWith(each, *shader, unshadowed, viewProjection, depthUse, first, parts->unshadowed);
        SetScissor(*scissor);
    };
    // A caster of flat faces looks up no shadow on the faces that neither its own shadow nor another caster's can
    // reach, only the others' on those that its own cannot, and looks up its own only where it may fall.
    FacesLitBySun* const faces =
        hasShadow && flatness.hasFlatFaces && !flatness.liesInAPlane
            ? FacesOf(call, shader->Source(), depthUse, lighting, shadowMapSize * shadowMapScale)
            : nullptr;
    // Each stretch is a draw of its own, which a small picture of the caster does not repay.
    const auto isWorthSplitting = [&] {
        const std::optional<Rect> seen = SeenExtent(*call.bounds, {}, viewProjection);
        const int64_t draws = (faces->unshadowed > 0 ? 1 : 0) + static_cast<int64_t>(faces->stretches.size());
        return seen && int64_t(PixelCount(PixelsAround(*seen, viewport))) >= (draws - 1) * PixelsOfASplitDraw;
    };
    if (faces && isWorthSplitting()) {
        DrawCall open = call;
        open.cache = &faces->copy;
        open.version = faces->orderVersion;
        open.cachedIndices = faces->order;
        open.indices = std::span<const uint32_t>(faces->order).first(faces->unshadowed * 3);
        if (faces->unshadowed > 0)
            DrawWith(open, *shader, unshadowed, viewProjection, depthUse, 0);
        for (const FacesLitBySun::Stretch& stretch : faces->stretches) {
            DrawCall part = open;
            part.indices = std::span<const uint32_t>(faces->order).subspan(stretch.first * 3, stretch.count * 3);
            part.bounds = stretch.box;
            drawLit(part, stretch.first * 3, stretch.isOpen);
        }
        return;
    }
    drawLit(call, firstIndex, false);
}

void Device::Cover(const DrawCall& call, const Shader& shader, const Matrix4x4& viewProjection, DepthUse depthUse) {
    // The latest picture begun on this target.
    const auto covering = std::ranges::find_if(std::views::reverse(coverings),
                                               [&](const Covering& each) { return each.targetId == targetId; });
    if (covering == std::views::reverse(coverings).end() || isShadowTarget)
        return;
    const ShaderSource& source = shader.Source();
    // A pixel's depth written from the shader may be the far plane's.
    if (source.code.find("gl_FragDepth") != std::string::npos) {
        for (Covering& each : coverings)
            each.isKnown &= each.targetId != targetId;
        return;
    }
    // Only what lays every pixel of its triangles with their depth, where it does not stand behind something nearer;
    // and only surfaces of a few large triangles, as a ground or a wall: the calling thread lays each triangle in,
    // and the many of a model each cover little (the stadium's 500 would take a third of a millisecond a frame).
    constexpr size_t MostTriangles = 64;
    const bool coversItsTriangles =
        covering->isKnown && covering->viewport == viewport && depthUse == DepthUse::AsShaderSays &&
        source.blend == ShaderSource::Blend::Off && source.depth == ShaderSource::Depth::Write &&
        !source.movesVertices && source.code.find("discard") == std::string::npos && call.skin.empty() && !call.clip &&
        call.stencil.mode == StencilMode::Off && call.indices.size() / 3 <= MostTriangles;
    if (!coversItsTriangles || std::ranges::max(call.indices) >= call.vertices.size())
        return;
    const Matrix4x4 toClip = viewProjection * call.transform;
    const auto corner = [&](uint32_t index) {
        const Vector3 p = call.vertices[index].position;
        return toClip * Vector4(p.x, p.y, p.z, 1);
    };
    // Front faces turn clockwise on the screen.
    const int culled = !source.cullsBackFaces ? 0 : GL::invertCulling() ? -1 : 1;
    const PixelArea within = scissor.value_or(viewport);
    const std::span<const uint32_t> indices = call.indices;
    // Two triangles that share an edge, as the halves of a quad, cover its diagonal together.
    const auto coverQuad = [&](std::span<const uint32_t> one, std::span<const uint32_t> other) {
        for (size_t edge = 0; edge < 3; ++edge) {
            const uint32_t from = one[edge];
            const uint32_t to = one[(edge + 1) % 3];
            const auto at = std::ranges::find(other, to);
            const auto place = static_cast<size_t>(at - other.begin());
            if (at == other.end() || other[(place + 1) % 3] != from)
                continue;
            const std::array<uint32_t, 4> corners{from, other[(place + 2) % 3], to, one[(edge + 2) % 3]};
            if (!IsFlatAndConvex(call, corners))
                return false;
            const std::array<Vector4, 4> quad{corner(corners[0]), corner(corners[1]), corner(corners[2]),
                                              corner(corners[3])};
            covering->pixels.Cover(quad, within, culled);
            return true;
        }
        return false;
    };
    for (size_t first = 0; first + 2 < indices.size(); first += 3) {
        if (first + 5 < indices.size() && coverQuad(indices.subspan(first, 3), indices.subspan(first + 3, 3))) {
            first += 3;
            continue;
        }
        const std::array<Vector4, 3> triangle{corner(indices[first]), corner(indices[first + 1]),
                                              corner(indices[first + 2])};
        covering->pixels.Cover(triangle, within, culled);
    }
}

void Device::WarmLightingOf(const DrawCall& call, Shader& shader, Shading shading, bool hasFlatFaces,
                            const Matrix4x4& viewProjection, DepthUse depthUse, size_t firstIndex) {
    if (!ReadsTheLight(shader))
        return;
    std::array<Shading, 5> ways;
    size_t count = 0;
    // A draw that takes the shadow where it lies may find none falling on it now, and a caster's shadow on it in a
    // later frame, as an athlete who runs up to a board.
    if (shading.hasShadow)
        ways[count++] = shading;
    if (!call.skin.empty() || call.movesWithAFigure) {
        // Another renderer of the same material may take the shadow where this one does not.
        const bool mayBeShadowed = lighting.shadowStrength > 0 && shadowMap;
        const bool isLitAtCorners = shader.Source().isLitAtCorners;
        const bool mayBeLitAtVertices = isLitAtCorners || (call.bounds && !shader.Source().movesVertices);
        for (const bool hasShadow : {false, mayBeShadowed})
            for (const bool atVertices : {isLitAtCorners, mayBeLitAtVertices})
                ways[count++] = ShadingOf(hasShadow, atVertices, hasFlatFaces);
    }
    const unsigned features = FeaturesOfDraw(call, shader, MaterialOf(call));
    const auto isMissing = [&](Shading way) { return !HasProgram(shader, features | LightingFeatures(lighting, way)); };
    const std::span<const Shading> all(ways.data(), count);
    if (std::ranges::none_of(all, isMissing))
        return;
    // An empty scissor rectangle lets no pixel through, while the driver still readies the program for the draw's
    // state as a real draw would.
    constexpr PixelArea nowhere{0, 0, 0, 0};
    isWarming = true;
    if (!scissor)
        glEnable(GL_SCISSOR_TEST);
    for (const Shading way : all)
        if (isMissing(way))
            DrawWith(call, shader, way, viewProjection, depthUse, firstIndex, std::span<const PixelArea>(&nowhere, 1));
    isWarming = false;
    if (scissor)
        SetScissor(*scissor);
    else
        glDisable(GL_SCISSOR_TEST);
}

void Device::DrawWith(const DrawCall& call, Shader& shader, Shading shading, const Matrix4x4& viewProjection,
                      DepthUse depthUse, size_t firstIndex, std::optional<std::span<const PixelArea>> areas) {
    if (areas && areas->empty())
        return;
    // One program serves every way of lighting a shader that takes no light: the graphics driver keeps about a MiB of
    // each.
    if (!ReadsTheLight(shader))
        shading = {};
    const Material& material = MaterialOf(call);
    const unsigned features = FeaturesOfDraw(call, shader, material) | LightingFeatures(lighting, shading);
    const Program* program = ProgramOf(shader, features);
    if (!program)
        return;

    if (shading.hasShadow && shading.atVertices)
        AwaitShadowMap();
    glUseProgram(program->handle.Id());
    SetTransforms(*program, call, viewProjection);
    SetVector(program->time, Vector4(0.05f, 1, 2, 3) * Time::time());
    if (call.clip)
        SetVector(program->clip, {call.clip->x, call.clip->y, call.clip->xMax(), call.clip->yMax()});
    SetLightingOf(*program, shading.hasShadow);
    SetProperties(*program, shader.Source(), material, call);
    ApplyShaderState(shader.Source(), depthUse);
    ApplyStencil(call.stencil);
    // Shadow casters stand a little back, so that the surfaces they are made of do not shadow themselves.
    Switch(GL_POLYGON_OFFSET_FILL, isShadowTarget);
    glPolygonOffset(1.5f, 2);

    BindVertices(call);
    // The vertices of a kept mesh that moves them as a whole stay inside the boxes of their stretches. The warming
    // draws over no pixel, and must still be made.
    const bool mayLeaveOut = call.cache && call.skin.empty() && !shader.Source().movesVertices && !isWarming &&
                             call.indices.size() >= 2 * StretchIndices;
    const std::span<const Bounds> boxes = mayLeaveOut ? StretchBoxesOf(call) : std::span<const Bounds>();
    const Matrix4x4 toClip = boxes.empty() ? Matrix4x4::identity() : viewProjection * call.transform;
    const auto drawAll = [&] {
        if (!areas) {
            DrawStretches(call, firstIndex, boxes, toClip, scissor.value_or(viewport));
            return;
        }
        // Nothing but the scissor changes between them.
        for (const PixelArea area : *areas) {
            SetScissor(area);
            DrawStretches(call, firstIndex, boxes, toClip, area);
        }
    };
    // Triangles on one plane, as a figure's shadow laid flat, give the pixels that they share depths that differ by
    // their rounding, and a test of depth alone lets some through twice: each pixel is marked in the stencil as it is
    // blended, and the marks are taken off again by the same triangles, which write nothing else.
    const bool marksPixels = BlendsOnce(shader.Source()) && depthUse == DepthUse::AsShaderSays &&
                             call.stencil.mode == StencilMode::Off && !isShadowTarget && !isWarming;
    if (!marksPixels) {
        drawAll();
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilMask(BlendedPixelBit);
    glStencilFunc(GL_NOTEQUAL, BlendedPixelBit, BlendedPixelBit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    drawAll();
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    glStencilFunc(GL_ALWAYS, 0, BlendedPixelBit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_ZERO);
    drawAll();
    glStencilMask(0xFF);
    ApplyShaderState(shader.Source(), depthUse);
    ApplyStencil(call.stencil);
}

void Device::DrawStretches(const DrawCall& call, size_t firstIndex, std::span<const Bounds> boxes,
                           const Matrix4x4& toClip, PixelArea area) {
    const size_t end = firstIndex + call.indices.size();
    const auto drawIndices = [](size_t from, size_t to) {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): GL wants a buffer offset as a pointer
        const void* const start = reinterpret_cast<const void*>(from * sizeof(uint32_t));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(to - from), GL_UNSIGNED_INT, start);
    };
    // Stretches begin at whole triangles of the indices held; a draw that does not is made whole.
    if (boxes.empty() || call.indices.size() < 2 * StretchIndices || firstIndex % 3 != 0 ||
        call.indices.size() % 3 != 0) {
        drawIndices(firstIndex, end);
        return;
    }
    // Triangles that lie outside the area lay no pixel there, so leaving them out changes nothing in the picture; the
    // others are drawn in their order, in as few runs as they make.
    const std::array<Vector4, 6> halves = HalvesOfArea(toClip, viewport, area);
    std::optional<std::pair<size_t, size_t>> run;
    for (size_t stretch = firstIndex / StretchIndices; stretch * StretchIndices < end; ++stretch) {
        if (stretch >= boxes.size() || !Misses(halves, boxes[stretch])) {
            const size_t from = std::max(stretch * StretchIndices, firstIndex);
            const size_t to = std::min((stretch + 1) * StretchIndices, end);
            if (run && run->second == from) {
                run->second = to;
                continue;
            }
            if (run)
                drawIndices(run->first, run->second);
            run = {from, to};
        }
    }
    if (run)
        drawIndices(run->first, run->second);
}

void Device::BindVertices(const DrawCall& call) {
    GpuMesh& mesh = call.cache ? *call.cache : stream;
    if (mesh.vertexArray && !glIsVertexArray(mesh.vertexArray.Id())) {
        // Made in another context, as before a window brought its own: the names mean nothing in this one.
        for (GpuHandle* handle : {&mesh.vertexArray, &mesh.vertexBuffer, &mesh.indexBuffer, &mesh.skinBuffer})
            handle->Forget();
        mesh.version.reset();
    }
    if (!mesh.vertexArray)
        CreateVertexArray(mesh);
    glBindVertexArray(mesh.vertexArray.Id());
    if (call.cache && mesh.version == call.version)
        return;
    const GLenum usage = call.cache ? GL_STATIC_DRAW : GL_STREAM_DRAW;
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer.Id());
    glBufferData(GL_ARRAY_BUFFER, call.vertices.size_bytes(), call.vertices.data(), usage);
    const std::span<const uint32_t> held = IndicesHeld(call);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, held.size_bytes(), held.data(), usage);
    UploadSkin(mesh, call.skin, usage);
    mesh.version = call.cache ? std::optional(call.version) : std::nullopt;
}

void Device::SetTransforms(const Program& program, const DrawCall& call, const Matrix4x4& viewProjection) {
    glUniformMatrix4fv(program.objectToWorld, 1, GL_FALSE, call.transform.elements.data());
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, viewProjection.elements.data());
    // Normals go by the inverse transpose, so that a scale that is not the same on all axes keeps them upright.
    if (program.normalMatrix >= 0)
        glUniformMatrix4fv(program.normalMatrix, 1, GL_TRUE, call.transform.inverse().elements.data());
    if (program.bones >= 0)
        SetBones(program.bones, call.bones);
}

void Device::SetLightingOf(const Program& program, bool hasShadow) {
    if (program.toLight >= 0) {
        glUniform3f(program.toLight, lighting.toLight.x, lighting.toLight.y, lighting.toLight.z);
        SetColor(program.lightColor, lighting.lightColor);
        SetColor(program.ambient, lighting.ambient);
    }
    glUniform3f(program.cameraPosition, lighting.cameraPosition.x, lighting.cameraPosition.y,
                lighting.cameraPosition.z);
    if (program.fog >= 0) {
        SetVector(program.fogColor, {lighting.fogColor.r, lighting.fogColor.g, lighting.fogColor.b, 1});
        SetVector(program.fog, {0, lighting.fogDensity, lighting.fogStart, lighting.fogEnd});
    }
    if (program.shadowMap < 0)
        return;
    SetVector(program.shadow, {hasShadow ? lighting.shadowStrength : 0, lighting.shadowBias,
                               lighting.shadowExtent * shadowMapScale, 1.0f / std::max(shadowMapSize, 1)});
    // From the coordinates of the whole map to those of the texture that holds its part in use.
    Matrix4x4 worldToShadow = lighting.worldToShadow;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 2; ++row)
            worldToShadow.elements[column * 4 + row] *= shadowMapScale;
    glUniformMatrix4fv(program.worldToShadow, 1, GL_FALSE, worldToShadow.elements.data());
    if (!noShadowMap)
        noShadowMap = MakeDepthTexture(1);
    glActiveTexture(GL_TEXTURE0 + Program::ShadowMapUnit);
    glBindTexture(GL_TEXTURE_2D, hasShadow ? shadowMap.Id() : noShadowMap.Id());
}

void Device::Record(const RenderTexture* target, std::vector<RecordedTriangles>* into) {
    recorded = target ? into : nullptr;
    recordedTarget = target ? target->GetInstanceID() : 0;
}

bool Device::Supports(Shader& shader) {
    return ProgramOf(shader, 0);
}

bool Device::HasProgram(const Shader& shader, unsigned features) const {
    return shader.programs && shader.programs->byFeatures.contains(features);
}

bool Device::ReadsTheLight(Shader& shader) {
    KeepProgramsOf(shader);
    return shader.programs->readsTheLight;
}

unsigned Device::FeaturesOfDraw(const DrawCall& call, Shader& shader, const Material& material) {
    KeepProgramsOf(shader);
    // The texture that SetProperties binds for `_MainTex`, the first of the properties.
    Texture* const texture = call.texture ? call.texture : material.GetTexture("_MainTex").Get();
    const bool isUsable = Ref(texture) && texture->GetInstanceID() != targetId;
    const Texture& bound = isUsable ? *texture : *Texture2D::whiteTexture();
    // Only what the device already holds: a texture yet to be sent may hold anything by then.
    const bool isWhite =
        shader.programs->readsMainTexel && bound.gpuTexture && !bound.needsUpload && bound.isOneWhiteTexel;
    return FeaturesOf(call) | (isWhite ? Program::WhiteMainTexture : 0u);
}

void Device::KeepProgramsOf(Shader& shader) {
    if (shader.programs)
        return;
    std::shared_ptr<ShaderPrograms>& kept = programsByText[shader.originalText];
    if (!kept)
        kept = std::make_shared<ShaderPrograms>(
            ShaderPrograms{.readsTheLight = Program::ReadsTheLight(shader.Source()),
                           .readsMainTexel = Program::ReadsMainTexel(shader.Source())});
    shader.programs = kept;
}

const Program* Device::ProgramOf(Shader& shader, unsigned features) {
    KeepProgramsOf(shader);
    const auto [entry, isNew] = shader.programs->byFeatures.try_emplace(features);
    auto& program = entry->second;
    if (isNew)
        program = Program::Compile(shader.Source(), features);
    return program ? &*program : nullptr;
}

void Device::SetProperties(const Program& program, const ShaderSource& source, const Material& material,
                           const DrawCall& call) {
    int unit = 0;
    for (size_t i = 0; i < source.properties.size(); ++i) {
        const std::string& name = source.properties[i].name;
        const Program::PropertyPlaces places = program.properties[i];
        switch (source.properties[i].kind) {
        case ShaderSource::Kind::Float:
            glUniform1f(places.value, material.FloatToDraw(name));
            break;
        case ShaderSource::Kind::Vector:
            SetVector(places.value, material.GetVector(name));
            break;
        case ShaderSource::Kind::Texture:
            SetVector(places.scaleAndOffset, material.TextureTransform(name));
            if (places.value >= 0)
                BindSampler(places.value, unit++,
                            i == 0 && call.texture ? call.texture : material.GetTexture(name).Get());
            break;
        }
    }
    if (program.alphaTexture >= 0)
        BindSampler(program.alphaTexture, unit, call.alphaTexture);
}

void Device::BindSampler(int location, int unit, Texture* texture) {
    // Reading the texture that is being drawn into has no defined result.
    const bool isUsable = Ref(texture) && texture->GetInstanceID() != targetId;
    glActiveTexture(GL_TEXTURE0 + unit);
    Bind(isUsable ? *texture : *Texture2D::whiteTexture());
    glUniform1i(location, unit);
}

}
