#pragma once

#include <string_view>

/// The names of the toolkit's own shaders, which Shader::Find always knows.
namespace qx::ToolkitShaders {

inline constexpr std::string_view PackedSprites = "Custom/UI/Packed Sprites";
/// Multiplies the picture's alpha by that of the part "_MaskUV" of "_MaskTex".
inline constexpr std::string_view AlphaMask = "Custom/UI/Alpha Mask";
inline constexpr std::string_view Scroll = "Custom/UI/Scroll Packed Sprites";

}
