#pragma once

#include "platform/engine/render/shader_source.h"
#include "platform/engine/scene/engine_object.h"

namespace qx::Engine {

struct ShaderPrograms;

/// The names of the shaders that are always there.
namespace BuiltInShaders {
inline constexpr std::string_view UI = "UI/Default";
inline constexpr std::string_view UISplitAlpha = "UI/DefaultETC1";
/// Takes only the alpha from its texture.
inline constexpr std::string_view Text = "UI/Default Font";
inline constexpr std::string_view Sprites = "Sprites/Default";
/// Opaque, and fogged; what a renderer without a material draws with.
inline constexpr std::string_view Unlit = "Unlit/Texture";
/// Faded by the float `_AlphaCoefficient` (1 opaque), as are the lit transparent ones.
inline constexpr std::string_view UnlitTransparent = "Unlit/Transparent";
/// Opaque, lit by the sun and the ambient light, shadowed and fogged: `_MainTex` times `_Color`.
inline constexpr std::string_view Standard = "Standard";
/// Lit as Standard: what low-end devices draw buildings with.
inline constexpr std::string_view MobileDiffuse = "Mobile/Diffuse";
/// As Standard, but blended and two-sided, for crowd cards and nets.
inline constexpr std::string_view LitTransparent = "Transparent/Lit";
/// For RenderSettings::skybox: `_SkyColor` above, `_HorizonColor` level with the camera, `_GroundColor` below.
inline constexpr std::string_view Skybox = "Skybox/Gradient";
/// What shadow casters are drawn with into the shadow map.
inline constexpr std::string_view ShadowCaster = "Hidden/Shadow Caster";
/// The same for casters whose materials all cull back faces: only their front faces cast.
inline constexpr std::string_view ShadowCasterCulled = "Hidden/Shadow Caster Culled";
inline constexpr std::string_view Particles = "Particles/Alpha Blended";
inline constexpr std::string_view AdditiveParticles = "Particles/Additive";
/// Replaces the target's pixels, alpha included.
inline constexpr std::string_view Copy = "Hidden/Copy";
/// Magenta; stands in for a shader that is missing or does not compile.
inline constexpr std::string_view Error = "Hidden/Error";
}

/// How a surface is coloured. shader_source.h describes the text. Main thread only.
class REFLECT WRAPPED Shader final : public EngineObject {
public:
    /// Raises FormatException for a bad pragma or property. Errors in the code itself show in isSupported.
    explicit Shader(std::string_view text);

    /// The newest living shader of that name, or else a built-in or registered one; empty when there is none.
    static Ref<Shader> Find(std::string_view name);
    /// Lets Find make a shader from this text, which must last as long as the process. It may be called from the
    /// initialiser of a static, and returns true.
    HIDDEN static bool Register(std::string_view text);

    /// A float for every shader that declares a property of that name, where the material sets no value of its own.
    static void SetGlobalFloat(const std::string& name, float value);
    /// 0 for a name never set.
    static float GetGlobalFloat(const std::string& name);
    HIDDEN static std::optional<float> FindGlobalFloat(const std::string& name);

    /// Whether the device can compile it. The reason why not is logged once.
    PROPERTY bool isSupported();
    /// The highest level of detail that a caller allows, -1 for any. A shader here has a single level, which draws
    /// whatever the limit.
    int maximumLOD = -1;
    HIDDEN const ShaderSource& Source() const { return source; }

private:
    friend class Device;

    Ref<EngineObject> CopyAsset() const override;

    std::string originalText;
    ShaderSource source;
    std::shared_ptr<ShaderPrograms> programs;
};

}
