/*
 * Collects vertices and triangle indices while a graphic builds its mesh, then hands both to the
 * canvas renderer. Vertices must be added before the triangles that name them, since each index is
 * checked against the current count. The quad, rectangle and stream helpers all go through AddVert
 * and AddTriangle, so they keep the same limits.
 */
#include "platform/engine/canvas/graphics/vertex_helper.h"

#include "platform/engine/canvas/axes.h"
#include "platform/engine/canvas/surface/canvas_renderer.h"

namespace qx::Engine::UI {

void VertexHelper::Clear() {
    vertices.clear();
    indices.clear();
}

void VertexHelper::AddVert(const UIVertex& vertex) {
    if (currentVertCount() == MaxVertices)
        throw InvalidOperationException("The mesh has too many vertices.");
    vertices.push_back(vertex);
}

void VertexHelper::AddTriangle(int first, int second, int third) {
    // All three are checked before the insert, so a bad index leaves the list unchanged.
    indices.insert(indices.end(), {Checked(first), Checked(second), Checked(third)});
}

void VertexHelper::AddUIVertexQuad(const Array<UIVertex>& corners) {
    AddQuad(std::array{corners[0], corners[1], corners[2], corners[3]});
}

void VertexHelper::AddQuad(std::span<const UIVertex, 4> corners) {
    // The new corners are numbered from the vertices already there.
    const int first = currentVertCount();
    for (const UIVertex& corner : corners)
        AddVert(corner);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void VertexHelper::AddRect(Rect area, Color32 color, Rect uv) {
    const auto corner = [&](float x, float y) {
        return UIVertex{Vector3::FromXY(PointIn(area, {x, y})), color, PointIn(uv, {x, y})};
    };
    AddQuad(std::array{corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)});
}

void VertexHelper::AddUIVertexTriangleStream(const List<UIVertex>& stream) {
    // Dividing and multiplying by 3 rounds down: of 8 vertices, 6 are added.
    for (const UIVertex& vertex : std::span(stream.Items()).first(stream.Count() / 3 * 3))
        AddVert(vertex);
    // Starts at the first vertex just added: with 10 now held and 6 from the stream, at 4.
    for (int first = currentVertCount() - stream.Count() / 3 * 3; first < currentVertCount(); first += 3)
        AddTriangle(first, first + 1, first + 2);
}

void VertexHelper::GetUIVertexStream(const List<UIVertex>& stream) const {
    stream.Items().clear();
    // Shared vertices are written once for each use, so a quad's 4 become 6.
    for (const uint32_t index : indices)
        stream.Add(vertices[index]);
}

void VertexHelper::CopyTo(CanvasRenderer& renderer) const {
    std::vector<DrawVertex> converted;
    converted.reserve(vertices.size());
    for (const UIVertex& vertex : vertices)
        converted.push_back({vertex.position, vertex.color, vertex.uv0, vertex.uv1});
    renderer.SetGeometry(std::move(converted), indices);
}

uint32_t VertexHelper::Checked(int index) const {
    if (index < 0 || index >= currentVertCount())
        ThrowIndexOutOfRange(index, vertices.size());
    return index;
}

}
