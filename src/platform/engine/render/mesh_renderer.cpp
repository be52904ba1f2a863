#include "platform/engine/render/mesh_renderer.h"

#include "platform/engine/render/box_maths.h"

namespace qx::Engine {

Ref<Mesh> MeshFilter::mesh() {
    if (!sharedMesh || sharedMesh != ownMesh)
        mesh(sharedMesh ? Clone(sharedMesh) : New<Mesh>());
    return sharedMesh;
}

std::optional<Bounds> MeshRenderer::ShadowBounds() const {
    const Ref<MeshFilter> filter = GetComponent<MeshFilter>();
    const Ref<Mesh> mesh = filter ? filter->sharedMesh : nullptr;
    return mesh ? std::optional(TransformedBounds(mesh->bounds(), transform()->localToWorldMatrix())) : Bounds();
}

void MeshRenderer::AddShadowParts(std::vector<Bounds>& into) const {
    const Ref<MeshFilter> filter = GetComponent<MeshFilter>();
    if (const Ref<Mesh> mesh = filter ? filter->sharedMesh : nullptr) {
        const Matrix4x4 placed = transform()->localToWorldMatrix();
        for (const Bounds& group : mesh->GroupBoxes())
            into.push_back(TransformedBounds(group, placed));
    }
}

std::optional<Bounds> MeshRenderer::PlacedBounds() const {
    return ShadowBounds();
}

void MeshRenderer::Draw(const DrawPass& pass) {
    const Ref<MeshFilter> filter = GetComponent<MeshFilter>();
    if (const Ref<Mesh> mesh = filter ? filter->sharedMesh : nullptr) {
        const Matrix4x4 placed = transform()->localToWorldMatrix();
        DrawWithMaterials(pass,
                          {.vertices = mesh->DrawVertices(),
                           .transform = placed,
                           .bounds = TransformedBounds(mesh->bounds(), placed)},
                          *mesh);
    }
}

}
