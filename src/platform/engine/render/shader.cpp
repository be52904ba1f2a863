/*
 * Finds shaders by name, making them from built-in or registered text when no living one matches,
 * and holds the float values shared by all shaders. Every constructed Shader enters a list of weak
 * references, which Find searches before it turns to the texts. What Find makes is also held
 * strongly, so later calls get the same object. The lists and the shared floats live in Kept
 * storage, apart from the registered texts, which are a plain static.
 */
#include "platform/engine/render/shader.h"

#include "platform/engine/render/device/device.h"
#include "platform/runtime/console.h"
#include "platform/runtime/threads/kept.h"

#include <fmt/format.h>

#include <map>

namespace qx::Engine {

namespace {

struct BuiltInShader {
    std::string_view name;
    std::string_view pragmas;
    std::string_view color = "MainTexel(uv0) * color";
};

constexpr BuiltInShader BuiltIns[] = {
    {BuiltInShaders::UI},
    {BuiltInShaders::UISplitAlpha},
    {BuiltInShaders::Text, "", "vec4(color.rgb, color.a * MainTexel(uv0).a)"},
    {BuiltInShaders::Sprites},
    {BuiltInShaders::Unlit, "#pragma blend off\n#pragma depth write\n#pragma cull back",
     "Fogged(MainTexel(uv0) * color)"},
    {BuiltInShaders::UnlitTransparent, "#pragma cull back\nuniform float _AlphaCoefficient = 1;",
     "Fogged(MainTexel(uv0) * color * vec4(1, 1, 1, _AlphaCoefficient))"},
    {BuiltInShaders::Standard, "#pragma blend off\n#pragma depth write\n#pragma cull back",
     "Lit(MainTexel(uv0) * color)"},
    {BuiltInShaders::MobileDiffuse, "#pragma blend off\n#pragma depth write\n#pragma cull back",
     "Lit(MainTexel(uv0) * color)"},
    {BuiltInShaders::LitTransparent, "uniform float _AlphaCoefficient = 1;",
     "Lit(MainTexel(uv0) * color * vec4(1, 1, 1, _AlphaCoefficient))"},
    {BuiltInShaders::Skybox,
     "#pragma blend off\n#pragma depth off\nuniform vec4 _SkyColor = 0.28, 0.48, 0.8, 1;\n"
     "uniform vec4 _HorizonColor = 0.75, 0.82, 0.9, 1;\nuniform vec4 _GroundColor = 0.35, 0.33, 0.3, 1;",
     "vec4(ViewDirection().y > 0.0 ? mix(_HorizonColor.rgb, _SkyColor.rgb, ViewDirection().y) : "
     "mix(_HorizonColor.rgb, _GroundColor.rgb, min(-ViewDirection().y * 4.0, 1.0)), 1)"},
    {BuiltInShaders::ShadowCaster, "#pragma blend off\n#pragma depth write", "vec4(1)"},
    {BuiltInShaders::ShadowCasterCulled, "#pragma blend off\n#pragma depth write\n#pragma cull back", "vec4(1)"},
    {BuiltInShaders::Particles},
    {BuiltInShaders::AdditiveParticles, "#pragma blend additive"},
    {BuiltInShaders::Copy, "#pragma blend off\n#pragma depth off"},
    {BuiltInShaders::Error, "", "vec4(1, 0, 1, 1)"},
};

std::vector<std::string_view>& RegisteredTexts() {
    // Made on the first call, so that Register works from static initialisers, whatever order they
    // run in. The views do not own their text.
    static std::vector<std::string_view> texts;
    return texts;
}

struct KnownShaders {
    std::vector<Weak<Shader>> all;
    /// Those that Find made.
    std::map<std::string, Ref<Shader>> made;
};

/// Set by the game for all shaders at once, as the real time is.
using GlobalFloats = std::map<std::string, float, std::less<>>;

std::optional<std::string> TextOf(std::string_view name) {
    for (const BuiltInShader& shader : BuiltIns)
        if (shader.name == name)
            return fmt::format("#pragma name {}\n{}\nvec4 Shade() {{ return {}; }}", name, shader.pragmas,
                               shader.color);
    for (const std::string_view text : RegisteredTexts())
        if (ShaderSource::Parse(text).name == name)
            return std::string(text);
    return std::nullopt;
}

}

// Parsing comes before the listing below, so a text that raises leaves no entry behind.
Shader::Shader(std::string_view text) : originalText(text), source(ShaderSource::Parse(text)) {
    name(source.name);
    std::vector<Weak<Shader>>& all = Kept<KnownShaders>().all;
    // Dropping dead entries here keeps the list from growing as shaders come and go.
    std::erase_if(all, [](const Weak<Shader>& shader) { return !shader.Lock(); });
    all.emplace_back(this);
}

Ref<Shader> Shader::Find(std::string_view name) {
    KnownShaders& known = Kept<KnownShaders>();
    // Runs from the back, where the newest are, and compares the object's present name rather than
    // the one in its text.
    for (auto weak = known.all.rbegin(); weak != known.all.rend(); ++weak)
        if (const Ref<Shader> shader = weak->Lock(); shader && shader->name() == name)
            return shader;
    const std::optional<std::string> text = TextOf(name);
    // An older shader kept under this name is replaced; it was not matched above, for instance
    // because it has been renamed.
    return text ? known.made[std::string(name)] = New<Shader>(*text) : nullptr;
}

bool Shader::Register(std::string_view text) {
    RegisteredTexts().push_back(text);
    return true;
}

void Shader::SetGlobalFloat(const std::string& name, float value) {
    Kept<GlobalFloats>()[name] = value;
}

float Shader::GetGlobalFloat(const std::string& name) {
    return FindGlobalFloat(name).value_or(0);
}

// Unlike GetGlobalFloat, this tells a name that was never set from one set to 0.
std::optional<float> Shader::FindGlobalFloat(const std::string& name) {
    const GlobalFloats& globals = Kept<GlobalFloats>();
    const auto found = globals.find(name);
    return found == globals.end() ? std::nullopt : std::optional(found->second);
}

bool Shader::isSupported() {
    // Stays false unless the device gives an answer.
    bool compiles = false;
    Guarded("a shader", [&] { compiles = Device::Get().Supports(*this); });
    return compiles;
}

Ref<EngineObject> Shader::CopyAsset() const {
    // Parses the text again, so the copy has its own source and enters the list as the newest of
    // its name.
    return New<Shader>(originalText);
}

}
