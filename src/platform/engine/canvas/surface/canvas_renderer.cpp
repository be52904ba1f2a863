/*
 * Holds the geometry, surface and tint of one scene object until they are drawn. Changes to these
 * pass through NoteChange, so a reader that remembers Version can tell that its copy is stale. The
 * mask setting leaves that count alone and reports a structure change instead.
 */
#include "platform/engine/canvas/surface/canvas_renderer.h"

#include "platform/engine/canvas/surface/canvas_batches.h"
#include "platform/runtime/threads/threads.h"

namespace qx::Engine {

void CanvasRenderer::SetMesh(const Ref<Mesh>& mesh) {
    if (!mesh)
        return SetGeometry({}, {});
    const std::span<const DrawVertex> meshVertices = mesh->DrawVertices();
    const std::span<const uint32_t> meshIndices = mesh->DrawIndices();
    SetGeometry({meshVertices.begin(), meshVertices.end()}, {meshIndices.begin(), meshIndices.end()});
}

void CanvasRenderer::SetGeometry(std::vector<DrawVertex> newVertices, std::vector<uint32_t> newIndices) {
    NoteChange();
    vertices = std::move(newVertices);
    indices = std::move(newIndices);
}

void CanvasRenderer::SetMaterial(const Ref<Material>& material, const Ref<Texture>& texture) {
    NoteChange();
    surface.material = material;
    surface.texture = texture;
}

void CanvasRenderer::SetAlphaTexture(const Ref<Texture>& texture) {
    NoteChange();
    surface.alphaTexture = texture;
}

// The early return keeps the version still, so setting the same colour in every frame makes
// nothing stale.
void CanvasRenderer::SetColor(Color color) {
    if (color == tint)
        return;
    NoteChange();
    tint = color;
}

// The count made by SetGeometry covers the surface as well. Tint and mask setting stay as they
// are.
void CanvasRenderer::Clear() {
    SetGeometry({}, {});
    surface = {};
}

void CanvasRenderer::hasPopInstruction(bool value) {
    if (std::exchange(popsMask, value) != value)
        CanvasBatches::NoteStructureChange();
}

void CanvasRenderer::NoteChange() {
    MainThread::Require("A canvas renderer");
    ++version;
}

}
