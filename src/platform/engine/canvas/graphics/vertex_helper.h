#pragma once

#include "platform/engine/maths/color.h"
#include "platform/engine/maths/shapes.h"
#include "platform/runtime/runtime.h"

namespace qx::Engine {
class CanvasRenderer;

/// A new one is white and lies at the origin.
struct REFLECT WRAPPED UIVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;
    Vector2 uv1;
};

}

namespace qx::Engine::UI {

/// A graphic's mesh while it is built. A stream is a list with three vertices for each triangle.
class REFLECT WRAPPED VertexHelper final : public Object {
public:
    /// Adding more raises.
    static constexpr int MaxVertices = 1 << 20;

    PROPERTY int currentVertCount() const { return static_cast<int>(vertices.size()); }
    PROPERTY int currentIndexCount() const { return static_cast<int>(indices.size()); }
    void Clear();

    void AddVert(const UIVertex& vertex);
    void AddVert(Vector3 position, Color32 color, Vector2 uv0) { AddVert(UIVertex{position, color, uv0}); }
    /// Raises for a vertex that has not been added, as do the two after it.
    void AddTriangle(int first, int second, int third);
    UIVertex GetUIVertex(int index) const { return vertices[Checked(index)]; }
    void SetUIVertex(const UIVertex& vertex, int index) { vertices[Checked(index)] = vertex; }

    /// Four corners, as the triangles 0, 1, 2 and 2, 3, 0.
    void AddUIVertexQuad(const Array<UIVertex>& corners);
    HIDDEN void AddQuad(std::span<const UIVertex, 4> corners);
    /// Bottom left, top left, top right, bottom right.
    HIDDEN void AddRect(Rect area, Color32 color, Rect uv);
    /// Vertices beyond the last whole triangle are ignored.
    void AddUIVertexTriangleStream(const List<UIVertex>& stream);
    /// Replaces what the list holds.
    void GetUIVertexStream(const List<UIVertex>& stream) const;

    HIDDEN void CopyTo(CanvasRenderer& renderer) const;

private:
    uint32_t Checked(int index) const;

    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
};

}
