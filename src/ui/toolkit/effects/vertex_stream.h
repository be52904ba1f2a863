#pragma once

#include "platform/engine/canvas/graphics/vertex_helper.h"

/// A stream lists a mesh triangle by triangle, so a quad takes six vertices: its corners 0, 1, 2, 2, 3, 0.
namespace qx::VertexStream {

using Quad = std::array<Engine::UIVertex, 4>;

inline constexpr int elementStep = 6;
inline constexpr std::array<int, elementStep> cornerOrder{0, 1, 2, 2, 3, 0};

/// These three take the place of the quad's first vertex, or add to the end.
Quad QuadAt(const List<Engine::UIVertex>& stream, int first);
void SetQuad(const List<Engine::UIVertex>& stream, int first, const Quad& quad);
void AddQuad(const List<Engine::UIVertex>& stream, const Quad& quad);

/// Makes room for that many times the stream's vertices; raises when no mesh could hold them.
void Reserve(const List<Engine::UIVertex>& stream, int factor);

/// Replaces the mesh by its stream, as `change` leaves it.
template <class Change>
void Rewrite(Engine::UI::VertexHelper& mesh, Change&& change) {
    const List<Engine::UIVertex> stream;
    mesh.GetUIVertexStream(stream);
    change(stream);
    mesh.Clear();
    mesh.AddUIVertexTriangleStream(stream);
}

}
