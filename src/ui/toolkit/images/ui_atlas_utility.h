#pragma once

#include "platform/runtime/runtime.h"

namespace qx {

/// How the textures of atlases are named.
class REFLECT UIAtlasUtility {
public:
    PROPERTY static Array<std::string> textureExtensions() { return {".png", ".jpg", ".bytes"}; }
    /// Added to an atlas's name, it names the texture that holds its alpha.
    static constexpr std::string_view alphaTextureSuffix = "_Alpha";
    static constexpr std::string_view rgbAndAlphaAtlasExtension = ".png";
    static constexpr std::string_view rgbAtlasExtension = ".jpg";

    /// Between "Assets/UITextures/x" and "Assets/x". A path that has the wanted form already stays as it is.
    static std::string GetAssetPathWithoutUITextures(const std::string& path);
    /// Takes the first seven characters for "Assets/" unseen, and raises when there are fewer.
    static std::string GetAssetPathWithUITextures(const std::string& path);
};

}
