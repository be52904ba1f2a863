#pragma once

#include "resources/assets/asset_records.h"

namespace qx::Quarrix::VantelFramework {

/// How an asset's object is made from its bundle, by the kind of its descriptor. Immediate and asynchronous loads
/// follow the same recipe.
struct AssetRecipe {
    using Objects = Array<Ref<Engine::EngineObject>>;

    /// What to load from the bundle.
    std::string objectName;
    const Type* objectType = nullptr;
    /// The type whose sub-record takes the result; null for the record itself.
    const Type* storedAs = nullptr;
    /// Picks or builds the result from what was loaded.
    std::function<Ref<Engine::EngineObject>(const Objects&)> finish;

    /// None when the descriptor lists no object of that type. A decoded texture's sprite has no recipe of its own:
    /// see NeedsDecodedTexture.
    static std::optional<AssetRecipe> For(const ResManager::AssetInfo& record, const Type* type);

    /// Whether what is asked for is the sprite over a texture that is decoded from bytes.
    static bool NeedsDecodedTexture(const ResManager::AssetInfo& record, const Type* type);
    /// That sprite, which has the descriptor's size; none without a texture.
    static Ref<Engine::EngineObject> SpriteOver(const Ref<Object>& texture, const Ref<ResManager::AssetDesc>& desc);
};

}
