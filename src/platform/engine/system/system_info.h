#pragma once

#include "platform/engine/render/render_texture.h"

namespace qx::Engine {

/// What the operating system says about the machine.
class REFLECT WRAPPED SystemInfo {
public:
    PROPERTY static std::string operatingSystem();
    /// The maker's name for the machine, or else its architecture.
    PROPERTY static std::string deviceModel();
    PROPERTY static std::string processorType();
    PROPERTY static int processorCount();
    /// In MiB.
    PROPERTY static int systemMemorySize();
    /// Starts the graphics device; main thread only.
    PROPERTY static std::string graphicsDeviceName();
    /// Every device that can draw at all can run them.
    PROPERTY static bool supportsImageEffects() { return true; }
    /// Only ARGB32, which Default stands for: a render texture asked for in another format is drawn in that one.
    static bool SupportsRenderTextureFormat(RenderTextureFormat format) { return RenderTexture::Supports(format); }
    /// The engine reads no motion sensors and drives no motor.
    PROPERTY static bool supportsGyroscope() { return false; }
    PROPERTY static bool supportsVibration() { return false; }
    PROPERTY static std::string engineVersion() { return "1.0.0"; }
};

}
