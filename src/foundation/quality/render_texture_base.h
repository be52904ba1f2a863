/*
 * An image effect with a single blit per picture; the material is read from its public field each
 * time, so a replaced material applies from the next picture on.
 */
#pragma once

#include "platform/engine/render/graphics.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

/// Passes every picture of its camera through one material.
class REFLECT RenderTextureBase : public Engine::Behaviour, public Engine::IImageEffect {
public:
    Ref<Engine::Material> m_BaseMaterial;

    void OnRenderImage(const Ref<Engine::RenderTexture>& source,
                       const Ref<Engine::RenderTexture>& destination) override {
        Engine::Graphics::Blit(source, destination, m_BaseMaterial);
    }
};

}
