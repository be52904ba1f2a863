/*
 * Draws one texture over the whole of another as a single quad, once any pending frame has caught
 * up.
 */
#include "platform/engine/render/graphics.h"

#include "platform/engine/render/device/device.h"
#include "platform/engine/render/drawing.h"
#include "platform/engine/render/quad.h"

namespace qx::Engine {

void Graphics::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination, const Ref<Material>& material) {
    const Ref<RenderTexture> target = destination.AsObject() ? destination : Drawing::ScreenTexture();
    // The pending frame has to land first: drawn after the blit, it could paint over these pixels.
    Drawing::CatchUpFor(*target);
    if (const Ref<RenderTexture> rendered = TryCast<RenderTexture>(source))
        Drawing::CatchUpFor(*rendered);
    // Compared after the screen stands in for a missing destination, so blitting the screen's
    // texture to none raises too.
    if (source == target)
        throw ArgumentException("A texture cannot be drawn into itself.");
    const Ref<Material> used = material ? material : Material::BuiltIn(BuiltInShaders::Copy);
    const auto quad = MakeQuad({-1, -1}, {2, 0}, {0, 2});
    Device& device = Device::Get();
    device.SetTarget(*target, PixelArea::Of(*target));
    device.Draw({.vertices = quad, .indices = QuadIndices, .material = used.Get(), .texture = source.Get()},
                Matrix4x4::identity(), Device::DepthUse::Ignore);
}

}
