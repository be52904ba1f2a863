#pragma once

#include "platform/engine/render/draw_call.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/render_texture.h"

namespace qx::Engine {

struct Program;

struct PixelArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    static PixelArea Of(const Texture& texture) { return {0, 0, texture.width(), texture.height()}; }
    static PixelArea Of(Rect rect) {
        return {Truncate(rect.x), Truncate(rect.y), Truncate(rect.width), Truncate(rect.height)};
    }
};

/// OpenGL ES 3, on the main thread. Using a destroyed render texture raises.
class Device {
public:
    enum class DepthUse { AsShaderSays, Ignore };

    /// Uses the window's context, or else makes one. Raises NotSupportedException when there can be none.
    static Device& Get();
    std::string Name() const;

    /// What Clear and Draw work on, until Read, Copy or Show is called.
    void SetTarget(RenderTexture& texture, PixelArea area);
    /// Always clears depth and stencil.
    void Clear(std::optional<Color> color);
    void Draw(const DrawCall& call, const Matrix4x4& viewProjection, DepthUse depthUse);
    bool Supports(Shader& shader);

    /// Bottom row first. Raises when the area leaves the texture.
    std::vector<Color32> Read(RenderTexture& texture, PixelArea area);
    void Copy(RenderTexture& from, PixelArea fromArea, RenderTexture& to, PixelArea toArea);
    /// Stretches the texture over that area of the window, with black around it.
    void Show(RenderTexture& texture, PixelArea area);

private:
    Device();

    /// Binds it to the active unit, bringing the device's copy up to date.
    void Bind(Texture& texture);
    unsigned FramebufferOf(RenderTexture& texture);
    void CreateFramebuffer(RenderTexture& texture);
    void Stretch(unsigned from, PixelArea fromArea, unsigned to, PixelArea toArea);
    /// None when it does not compile.
    const Program* ProgramOf(Shader& shader, unsigned features);
    void SetProperties(const Program& program, const ShaderSource& source, const Material& material,
                       const DrawCall& call);
    void BindSampler(int location, int unit, Texture* texture);

    /// The instance number of the target.
    int targetId = 0;
};

}
