/*
 * Builds one quad from the sprite's bounds and outer texture coordinates, and draws it with the
 * renderer's materials.
 */
#include "platform/engine/render/sprite_renderer.h"

#include "platform/engine/render/quad.h"

namespace qx::Engine {

void SpriteRenderer::Draw(const DrawPass& pass) {
    if (!sprite || !sprite->texture())
        return;
    // Scaling both the corner and the edges mirrors about the pivot: an x range from -1 to 2 runs
    // from 1 to -2.
    const Vector3 flip(flipX ? -1 : 1, flipY ? -1 : 1, 1);
    const Vector3 size = Vector3::Scale(sprite->bounds().size(), flip);
    const auto quad =
        MakeQuad(Vector3::Scale(sprite->bounds().min(), flip), {size.x, 0}, {0, size.y}, color, sprite->outerUV());
    DrawWithMaterials(pass, {.vertices = quad,
                             .indices = QuadIndices,
                             .transform = transform()->localToWorldMatrix(),
                             .texture = sprite->texture().Get()});
}

}
