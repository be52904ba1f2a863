#pragma once

#include "platform/engine/canvas/canvas_fixture.h"

namespace qx::Engine::UI {

class ToolkitFixture : public CanvasFixture {
protected:
    /// Runs a frame, and gives what the component's scene object draws, triangle by triangle.
    static std::vector<DrawVertex> Drawn(const Ref<Component>& component) {
        RunFrames();
        const Ref<CanvasRenderer> renderer = component->GetComponent<CanvasRenderer>();
        std::vector<DrawVertex> stream;
        for (const uint32_t index : renderer->Indices())
            stream.push_back(renderer->Vertices()[index]);
        return stream;
    }
    /// "x,y" for each vertex, to a tenth of a unit.
    static std::string Positions(std::span<const DrawVertex> stream) {
        std::ostringstream text;
        for (const DrawVertex& vertex : stream)
            text << (&vertex == stream.data() ? "" : " ") << RoundToEven(vertex.position.x * 10) / 10.0 << ","
                 << RoundToEven(vertex.position.y * 10) / 10.0;
        return text.str();
    }

    /// One row of sharp pixels.
    static Ref<Texture2D> Stripes(const Array<Color>& colors) {
        const Ref<Texture2D> texture = New<Texture2D>(colors.Length(), 1);
        texture->filterMode = FilterMode::Point;
        texture->SetPixels(colors);
        texture->Apply();
        return texture;
    }
    static Ref<Sprite> NamedSprite(std::string name, const Ref<Texture2D>& texture = New<Texture2D>(8, 8),
                                   std::optional<Rect> part = {}) {
        const Ref<Sprite> sprite =
            Sprite::Create(texture, part.value_or(Rect(0, 0, texture->width(), texture->height())));
        sprite->name(std::move(name));
        return sprite;
    }
};

}
