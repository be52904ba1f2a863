#pragma once

#include "platform/engine/render/texture2d.h"

namespace qx {

/// Saves the screen as "screenshot/share.png" of the persistent data folder, for the scripts to share. Each capture
/// gives the file's path; one that fails is logged at info level, and gives none.
class REFLECT Screenshot {
public:
    static constexpr const char* screenShotFileName = "share";
    /// A QR code takes this share of the screen's shorter side, and no fewer pixels than the minimum.
    static constexpr float qrSizeFactor = 0.2f;
    static constexpr int minTargetQRWidth = 177;

    static std::optional<std::string> Capture();
    /// These two stamp a QR code into the bottom left corner: a picture asset, or the code of a text.
    static std::optional<std::string> CaptureWithQR(const std::optional<std::string>& qrcodePath);
    static std::optional<std::string> CaptureWithQRText(const std::optional<std::string>& text);

    /// Only reduces: a factor above 1 raises.
    static Ref<Engine::Texture2D> ScaleTextureBilinear(const Ref<Engine::Texture2D>& originalTexture,
                                                       float scaleFactor);
};

}
