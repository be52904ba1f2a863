/*
 * Draws the mesh held by the filter on the same scene object and reports the boxes it fills in the
 * world. Filter finds that component and keeps it until the hierarchy's version changes; drawing
 * and both kinds of bounds go through it. A missing filter or mesh draws nothing.
 */
#include "platform/engine/render/mesh_renderer.h"

#include "platform/engine/render/box_maths.h"
#include "platform/engine/scene/transform.h"

namespace qx::Engine {

Ref<Mesh> MeshFilter::mesh() {
    // The two references agree only after the setter has run, so later reads return the same copy.
    // Assigning another sharedMesh makes them differ, and the next read copies again.
    if (!sharedMesh || sharedMesh != ownMesh)
        mesh(sharedMesh ? Clone(sharedMesh) : New<Mesh>());
    return sharedMesh;
}

std::optional<Bounds> MeshRenderer::ShadowBounds() const {
    const Ref<MeshFilter> filter = Filter();
    const Ref<Mesh> mesh = filter ? filter->sharedMesh : nullptr;
    // Without a mesh this is a default box, not an empty optional.
    return mesh ? std::optional(TransformedBounds(mesh->bounds(), transform()->localToWorldMatrix())) : Bounds();
}

void MeshRenderer::AddShadowParts(std::vector<Bounds>& into) const {
    const Ref<MeshFilter> filter = Filter();
    if (const Ref<Mesh> mesh = filter ? filter->sharedMesh : nullptr) {
        const Matrix4x4 placed = transform()->localToWorldMatrix();
        for (const Bounds& group : mesh->GroupBoxes())
            into.push_back(TransformedBounds(group, placed));
    }
}

std::optional<Bounds> MeshRenderer::PlacedBounds() const {
    return ShadowBounds();
}

Ref<MeshFilter> MeshRenderer::Filter() const {
    const uint64_t version = Transform::HierarchyVersion();
    // A search that found nothing is kept too, so a missing filter is not looked for again until
    // the version changes.
    if (!filterAt || filterAt->first != version)
        filterAt = {version, GetComponent<MeshFilter>().Get()};
    return Ref<MeshFilter>(filterAt->second);
}

void MeshRenderer::Draw(const DrawPass& pass) {
    const Ref<MeshFilter> filter = Filter();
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
