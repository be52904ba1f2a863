#pragma once

#include "platform/engine/render/shader.h"
#include "platform/engine/render/texture.h"

namespace qx::Engine {

/// A shader with values for its properties. A value that was never set reads as the shader's own, or else as zero.
/// Content names the shader by path ("shader") or by name ("shaderName"), and gives "floats", "vectors" (colours
/// too), "textures" and "textureTransforms" (scale x and y, offset x and y) by property name.
class REFLECT WRAPPED Material final : public EngineObject {
public:
    Material() = default;
    /// Without a shader that works, it draws in magenta.
    explicit Material(const Ref<Shader>& shader);
    explicit Material(const Ref<Material>& original);

    /// The one shared material of a shader in BuiltInShaders. It is made again if somebody destroys it.
    HIDDEN static Ref<Material> BuiltIn(std::string_view shaderName);

    /// Setting a name that Shader::Find does not know raises.
    PROPERTY SERIALIZED std::string shaderName() const;
    void shaderName(std::string_view value);
    PROPERTY SERIALIZED Ref<Shader> shader() const { return ownShader; }
    void shader(const Ref<Shader>& value) { ownShader = value; }

    PROPERTY Color color() const { return GetColor("_Color"); }
    void color(Color value) { SetColor("_Color", value); }
    PROPERTY Ref<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void mainTexture(const Ref<Texture>& value) { SetTexture("_MainTex", value); }
    PROPERTY Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void mainTextureScale(Vector2 value) { SetTextureScale("_MainTex", value); }
    PROPERTY Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void mainTextureOffset(Vector2 value) { SetTextureOffset("_MainTex", value); }

    /// Whether the shader declares it.
    bool HasProperty(const std::string& name) const { return ownShader && ownShader->Source().FindProperty(name); }
    float GetFloat(const std::string& name) const { return floats.GetOr(name, InitialValue(name).x); }
    void SetFloat(const std::string& name, float value) { floats.Set(name, value); }
    /// The value set on this material, or else a global one of the shaders, or else the shader's own.
    HIDDEN float FloatToDraw(const std::string& name) const;
    Vector4 GetVector(const std::string& name) const { return vectors.GetOr(name, InitialValue(name)); }
    void SetVector(const std::string& name, Vector4 value) { vectors.Set(name, value); }
    Color GetColor(const std::string& name) const;
    void SetColor(const std::string& name, Color value) { SetVector(name, {value.r, value.g, value.b, value.a}); }
    Ref<Texture> GetTexture(const std::string& name) const { return textures.GetOr(name, nullptr); }
    void SetTexture(const std::string& name, const Ref<Texture>& value) { textures.Set(name, value); }
    Vector2 GetTextureScale(const std::string& name) const;
    void SetTextureScale(const std::string& name, Vector2 value);
    Vector2 GetTextureOffset(const std::string& name) const;
    void SetTextureOffset(const std::string& name, Vector2 value);
    HIDDEN Vector4 TextureTransform(const std::string& name) const { return textureTransforms.GetOr(name, {1, 1}); }

    void CopyPropertiesFromMaterial(const Ref<Material>& other);

private:
    Vector4 InitialValue(const std::string& name) const;

    Ref<Shader> ownShader;
    SERIALIZED Dictionary<std::string, float> floats;
    SERIALIZED Dictionary<std::string, Vector4> vectors;
    SERIALIZED Dictionary<std::string, Ref<Texture>> textures;
    SERIALIZED Dictionary<std::string, Vector4> textureTransforms;
};

}
