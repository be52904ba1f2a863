#include "platform/engine/render/mesh_renderer.h"

namespace qx::Engine {

Ref<Mesh> MeshFilter::mesh() {
    if (!sharedMesh || sharedMesh != ownMesh)
        mesh(sharedMesh ? Clone(sharedMesh) : New<Mesh>());
    return sharedMesh;
}

void MeshRenderer::Draw(const DrawPass& pass) {
    const Ref<MeshFilter> filter = GetComponent<MeshFilter>();
    if (const Ref<Mesh> mesh = filter ? filter->sharedMesh : nullptr)
        DrawWithMaterials(pass, {mesh->DrawVertices(), {}, transform()->localToWorldMatrix()}, *mesh);
}

}
