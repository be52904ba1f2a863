#pragma once

#include "platform/engine/render/material.h"
#include "platform/engine/render/render_texture.h"

namespace qx::Engine {

class REFLECT WRAPPED Graphics {
public:
    /// Stretches the source over the destination (none: the screen), as the main texture of the material if there is
    /// one. Raises when the two are the same texture.
    static void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination,
                     const Ref<Material>& material = nullptr);
};

/// For an enabled behaviour beside a camera: it gets each picture of that camera, and fills the destination.
/// Several run in the order of the components; one that raises is skipped.
class REFLECT IImageEffect {
public:
    virtual ~IImageEffect() = default;
    virtual void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) = 0;
    /// Whether OnRenderImage may be given one texture as both source and destination, as an effect that has read all
    /// of its source before it writes can be. A camera that draws its whole target then spares a copy of its picture.
    HIDDEN virtual bool WorksInPlace() const { return false; }
};

}
