/*
 * Chooses, from a descriptor's kind and the requested type, what to ask the bundle for, which slot
 * keeps the result and how the loaded array becomes one object. For only decides: its callers
 * load, run finish and store the result. The sprite over a decoded texture stands apart: callers
 * test NeedsDecodedTexture before For, get the texture first and hand it to SpriteOver.
 */
#include "resources/assets/asset_recipe.h"

#include "platform/engine/assets/resources.h"
#include "resources/assets/bytes_image.h"

#include <fmt/format.h>

namespace qx::Quarrix::VantelFramework {

using namespace Engine;

namespace {

using Desc = ResManager::AssetDesc;
using Objects = AssetRecipe::Objects;

Ref<EngineObject> First(const Objects& objects) {
    return objects.IsEmpty() ? nullptr : objects[0];
}

// Used when no type was asked for. An array of texture and sprite gives the sprite; a lone texture
// gives itself, and an empty array gives null.
Ref<EngineObject> SpriteRatherThanTexture(const Objects& objects) {
    return objects.Length() > 1 && TryCast<Texture2D>(objects[0]) ? objects[1] : First(objects);
}

// The text asset only carries the encoded bytes, so it is unloaded once the texture is built; the
// texture's name and pixels are read from it before that.
Ref<EngineObject> Decode(const Objects& objects) {
    const Ref<TextAsset> bytes = TryCast<TextAsset>(First(objects));
    const Ref<Texture2D> texture = bytes ? ResManager::LoadTexFromBytes(bytes) : nullptr;
    Resources::UnloadAsset(bytes);
    return texture;
}

// CreateSprite fetches the packed texture through ResManager, so finishing this recipe can start a
// further load.
Ref<EngineObject> SpriteOfPackedImage(const Objects& objects) {
    const Ref<BytesImagePartInfo> image = TryCast<BytesImagePartInfo>(First(objects));
    return image ? image->CreateSprite() : nullptr;
}

// Loads the sprites under the packed texture's path and takes the first whose name starts with the
// prefix. The null storedAs puts that sprite in the record itself, whatever type was asked for.
AssetRecipe SpriteByPrefix(const Desc& desc, std::string prefix) {
    return {desc.DepBundles[0], TypeOf<Sprite>(), nullptr, [prefix = std::move(prefix)](const Objects& sprites) {
                const auto found = std::ranges::find_if(sprites.Items(), [&](const Ref<EngineObject>& sprite) {
                    return sprite->name().starts_with(prefix);
                });
                return found == sprites.Items().end() ? nullptr : *found;
            }};
}

std::string SourceName(const Desc& desc) {
    return desc.Name == "?" ? desc.DepBundles[0] : desc.Name;
}

// An object's position in Types is part of its name: position 0 uses the plain name, position 2
// the name, the separator and "2".
std::optional<AssetRecipe> TypedObject(const Desc& desc, const AssetBundle& bundle, const Type* type) {
    for (int i = 0; desc.Types && i < desc.Types.Length(); ++i) {
        const std::string name = i == 0 ? desc.Name : fmt::format("{}\uEE2A{}", desc.Name, i);
        // Simple names are compared exactly, so asking for a base type does not find a listed
        // derived one.
        if (desc.Types[i] != type->Name())
            continue;
        // Our bundles keep a picture's texture and sprite under one name, so a further name need not exist.
        const auto preferType = [type](const Objects& objects) {
            const auto found =
                std::ranges::find_if(objects.Items(), [&](const Value& object) { return object.IsInstanceOf(type); });
            return found == objects.Items().end() ? First(objects) : *found;
        };
        if (bundle.Contains(name))
            return AssetRecipe{name, nullptr, type, preferType};
    }
    // The type is listed, but the bundle has no object under the numbered name: the plain name is
    // loaded, narrowed to the type.
    return desc.Types && desc.Types.Contains(type->Name()) ? std::optional(AssetRecipe{desc.Name, type, type, First})
                                                           : std::nullopt;
}

}

std::optional<AssetRecipe> AssetRecipe::For(const ResManager::AssetInfo& record, const Type* type) {
    const Desc& desc = *record.Desc;
    const Type* kind = desc.GetType();
    if (kind == TypeOf<ResManager::AssetDesc_FromManifest>())
        return AssetRecipe{desc.Name, type, type, type ? First : SpriteRatherThanTexture};
    // Types {"ui"} and Name "ok" give the prefix "ui*ok"; without Types the prefix is "ok".
    if (kind == TypeOf<ResManager::AssetDesc_PackedTex>())
        return SpriteByPrefix(desc, desc.Types && !desc.Types.IsEmpty() ? desc.Types[0] + "*" + desc.Name : desc.Name);
    if (kind == TypeOf<ResManager::AssetDesc_NewPackedTex>())
        return type == TypeOf<Texture2D>() ? AssetRecipe{desc.Name, type, type, First}
                                           : SpriteByPrefix(desc, desc.Name);
    if (kind == TypeOf<ResManager::AssetDesc_DynTex>())
        return AssetRecipe{SourceName(desc), TypeOf<TextAsset>(), TypeOf<Texture2D>(), Decode};
    if (kind == TypeOf<ResManager::AssetDesc_DynSprite>())
        return AssetRecipe{SourceName(desc), TypeOf<BytesImagePartInfo>(), nullptr, SpriteOfPackedImage};
    // Reads the containing bundle without a check, so the record must have passed CanLoad.
    return type ? TypedObject(desc, *record.ContainingBundle->Bundle, type)
                : AssetRecipe{desc.Name, nullptr, nullptr, First};
}

// A null type counts as asking for the sprite too.
bool AssetRecipe::NeedsDecodedTexture(const ResManager::AssetInfo& record, const Type* type) {
    return TryCast<ResManager::AssetDesc_DynTex>(record.Desc) && type != TypeOf<Texture2D>();
}

Ref<EngineObject> AssetRecipe::SpriteOver(const Ref<Object>& texture, const Ref<Desc>& desc) {
    const Ref<Texture2D> picture = TryCast<Texture2D>(texture);
    if (!picture)
        return nullptr;
    // Not by Sprite::Create: the size may exceed that of a texture whose bytes did not decode.
    const auto sized = Cast<ResManager::AssetDesc_DynTex>(desc);
    const Ref<Sprite> sprite = New<Sprite>();
    sprite->texture(picture);
    sprite->rect({0, 0, static_cast<float>(sized->Width), static_cast<float>(sized->Height)});
    sprite->name(picture->name());
    return sprite;
}

}
