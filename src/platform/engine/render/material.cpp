/*
 * Keeps a material's values by property name and falls back to its shader where none was set.
 * Reads go to the material's own dictionaries first and end in InitialValue, which asks the
 * shader's source, so swapping the shader changes the unset values and leaves the set ones.
 * Built-in materials are shared through one kept map and found by shader name.
 */
#include "platform/engine/render/material.h"

#include "platform/runtime/threads/kept.h"

#include <fmt/format.h>

#include <map>

namespace qx::Engine {

namespace {

// The transparent comparison lets BuiltIn search with a string_view, without building a string for
// each lookup.
struct BuiltInMaterials {
    std::map<std::string, Ref<Material>, std::less<>> byShader;
};

// Fills a new dictionary, so a later Set on one material does not show in the other. Textures are
// copied as references: both materials then name the same texture.
template <class T>
Dictionary<std::string, T> CopyOf(const Dictionary<std::string, T>& values) {
    Dictionary<std::string, T> copy;
    for (const auto& [name, value] : values)
        copy.Set(name, value);
    return copy;
}

}

Material::Material(const Ref<Shader>& shader) : EngineObject(shader ? shader->name() : ""), ownShader(shader) {}

// The original must not be null, as its name is read first.
Material::Material(const Ref<Material>& original) : EngineObject(original->name()), ownShader(original->ownShader) {
    CopyPropertiesFromMaterial(original);
}

Ref<Material> Material::BuiltIn(std::string_view shaderName) {
    auto& materials = Kept<BuiltInMaterials>().byShader;
    auto entry = materials.find(shaderName);
    if (entry == materials.end())
        entry = materials.emplace(shaderName, nullptr).first;
    Ref<Material>& material = entry->second;
    // An entry outlives its material, so an empty one means a first request or a destroyed
    // material. One that has no shader is looked up again on each request.
    if (!material)
        material = New<Material>(Shader::Find(shaderName));
    else if (!material->ownShader)
        material->ownShader = Shader::Find(shaderName);
    return material;
}

std::string Material::shaderName() const {
    return ownShader ? ownShader->name() : "";
}

void Material::shaderName(std::string_view value) {
    const Ref<Shader> found = value.empty() ? nullptr : Shader::Find(value);
    // Raised before the assignment, so an unknown name leaves the old shader in place. An empty
    // name takes the shader away.
    if (!found && !value.empty())
        throw ArgumentException(fmt::format("There is no shader \"{}\".", value));
    ownShader = found;
}

float Material::FloatToDraw(const std::string& name) const {
    // A value set to 0 must still win over a global one, so the key is tested and not the value.
    if (floats.ContainsKey(name))
        return floats.GetOr(name, 0);
    return Shader::FindGlobalFloat(name).value_or(InitialValue(name).x);
}

Color Material::GetColor(const std::string& name) const {
    const Vector4 value = GetVector(name);
    return {value.x, value.y, value.z, value.w};
}

Vector2 Material::GetTextureScale(const std::string& name) const {
    const Vector4 transform = TextureTransform(name);
    return {transform.x, transform.y};
}

void Material::SetTextureScale(const std::string& name, Vector2 value) {
    // Scale and offset share one entry, so the other half is read first and written back. Setting
    // only a scale of (2, 3) stores (2, 3, 0, 0).
    const Vector2 offset = GetTextureOffset(name);
    textureTransforms.Set(name, {value.x, value.y, offset.x, offset.y});
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
    const Vector4 transform = TextureTransform(name);
    return {transform.z, transform.w};
}

void Material::SetTextureOffset(const std::string& name, Vector2 value) {
    const Vector2 scale = GetTextureScale(name);
    textureTransforms.Set(name, {scale.x, scale.y, value.x, value.y});
}

void Material::CopyPropertiesFromMaterial(const Ref<Material>& other) {
    // Replaces whole dictionaries and does not merge: a value that only this material had is gone.
    // The shader stays as it was.
    floats = CopyOf(other->floats);
    vectors = CopyOf(other->vectors);
    textures = CopyOf(other->textures);
    textureTransforms = CopyOf(other->textureTransforms);
}

Vector4 Material::InitialValue(const std::string& name) const {
    const ShaderSource::Property* property = ownShader ? ownShader->Source().FindProperty(name) : nullptr;
    return property ? property->initial : Vector4();
}

}
