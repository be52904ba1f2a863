#pragma once

#include "platform/engine/render/renderer.h"
#include "platform/engine/render/sprite.h"

namespace qx::Engine {

/// Draws a sprite in the plane of its transform's x and y, with the pivot at the origin.
class REFLECT WRAPPED SpriteRenderer final : public Renderer {
public:
    SpriteRenderer() : Renderer(BuiltInShaders::Sprites) {}

    Ref<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

private:
    void Draw(const DrawPass& pass) override;
};

}
