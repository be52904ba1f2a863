/*
 * Reads and writes quads in a triangle stream, where two corners appear twice, and checks the size
 * before a stream grows.
 */
#include "ui/toolkit/effects/vertex_stream.h"

namespace qx::VertexStream {

using Engine::UIVertex;

Quad QuadAt(const List<UIVertex>& stream, int first) {
    // Corner 3 sits at offset 4, because offset 3 repeats corner 2: a quad at 6 is read from 6, 7,
    // 8 and 10.
    return {stream[first], stream[first + 1], stream[first + 2], stream[first + 4]};
}

void SetQuad(const List<UIVertex>& stream, int first, const Quad& quad) {
    for (const int corner : cornerOrder)
        stream[first++] = quad[corner];
}

void AddQuad(const List<UIVertex>& stream, const Quad& quad) {
    for (const int corner : cornerOrder)
        stream.Add(quad[corner]);
}

void Reserve(const List<UIVertex>& stream, int factor) {
    // Widened before multiplying, so the product cannot overflow ahead of the check.
    const int64_t total = static_cast<int64_t>(stream.Count()) * factor;
    if (total > Engine::UI::VertexHelper::MaxVertices)
        throw InvalidOperationException("The effect would give the mesh too many vertices.");
    stream.Items().reserve(total);
}

}
