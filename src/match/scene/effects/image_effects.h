#pragma once

#include "platform/engine/maths/color.h"
#include "platform/engine/render/graphics.h"
#include "platform/engine/render/shader.h"
#include "platform/engine/render/texture2d.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

namespace Engine::UI {
class Text;
}

/// The full-screen blur of the camera beside it: the camera's picture, not the canvases drawn over it, is scaled down
/// by 2 to the power `DownSampleNum`, blurred `BlurIterations` times with taps `BlurSpreadSize` pixels apart, scaled
/// back and laid under `color` by its alpha. Enabling and disabling it switches the blur on and off.
class REFLECT WRAPPED RapidBlurEffect final : public Engine::Behaviour, public Engine::IImageEffect {
public:
    /// 0 to 4.
    int DownSampleNum = 3;
    /// 0 to 16.
    float BlurSpreadSize = 6;
    /// 0 to 8.
    int BlurIterations = 2;
    Engine::Color color = Engine::Color::clear();

    /// The settings as they are used: each clamped to its range, a spread that is not a number taking its default.
    PROPERTY int downSample() const;
    /// It reads its source only to scale it down, before it writes the destination.
    HIDDEN bool WorksInPlace() const override { return true; }
    PROPERTY float spread() const;
    PROPERTY int iterations() const;

    void OnRenderImage(const Ref<Engine::RenderTexture>& source,
                       const Ref<Engine::RenderTexture>& destination) override;
};

/// The camera's brightness, saturation and contrast, through `shader`, which reads "_Brightness", "_Saturation" and
/// "_Contrast". It switches itself off when it starts without a shader that the device can run.
class REFLECT ColorAdjustEffect final : public Engine::Behaviour, public Engine::IImageEffect {
public:
    Ref<Engine::Shader> shader;
    float brightness = 1;
    float saturation = 1;
    float contrast = 1;

    void OnRenderImage(const Ref<Engine::RenderTexture>& source,
                       const Ref<Engine::RenderTexture>& destination) override;

private:
    void Start() override;
    void OnDisable() override;

    Ref<Engine::Material> material;
};

/// Copies the camera's picture unchanged.
class REFLECT DummyEffect final : public Engine::Behaviour, public Engine::IImageEffect {
public:
    void OnRenderImage(const Ref<Engine::RenderTexture>& source,
                       const Ref<Engine::RenderTexture>& destination) override;
};

/// A building's material drawn with the plain mobile shader on low-end devices.
class REFLECT BuildingShaderLOD final : public Engine::Behaviour {
private:
    void Start() override;
};

/// An authoring tool: writes hand-made pictures into the mip levels of a texture, one picture a level.
class REFLECT GenerateMipmap final : public Engine::Behaviour {
public:
    List<Ref<Engine::Texture2D>> mipmapList = nullptr;
    /// The texture written, the list's first.
    Ref<Engine::Texture2D> texture;
    /// Shows the result.
    Ref<Engine::UI::Text> textError;
    std::string resultStr;

    /// Writes the levels and shows how that went. Without a texture it writes and shows nothing.
    void Generate();

private:
    void Start() override;
};

}
