/*
 * Loads assets by name, at once or through a request. Either way a live result in the LoadedAssets
 * table is used first; otherwise the asset's bundles are loaded into its record, an AssetRecipe
 * says what to read from them, and the result is stored in the slot the recipe names. Requests are
 * stored in the same slots as objects, so later asynchronous callers join a load that is under
 * way.
 */
#include "platform/engine/assets/resources.h"
#include "platform/engine/render/texture2d.h"
#include "platform/runtime/strings.h"
#include "resources/assets/asset_recipe.h"
#include "resources/assets/res_tables.h"
#include "resources/ondemand/split_res_manager.h"

#include <fmt/format.h>

namespace qx::Quarrix::VantelFramework {

using namespace Engine;

namespace {

using Info = ResManager::AssetInfo;
using Request = ResManager::LoadResAsyncRequest;

Ref<Info> RecordOf(const std::string& name) {
    return ResTables::Get().LoadedAssets.GetOr(name, nullptr);
}

// Gives an object or the request loading it; callers cast to tell which.
Ref<Object> HeldFor(const std::string& name, const Type* type) {
    const Ref<Info> record = RecordOf(name);
    return record ? record->Held(type) : nullptr;
}

/// Loads the asset's bundles and gives its record, which is made if there is none. An earlier record takes the new
/// bundles only when it is to be refreshed, or has lost its own; the counts that it held are not given back.
Ref<Info> LoadBundlesOf(const std::string& name, bool refreshes) {
    // Stays null if the callback is not run; callers must allow for that.
    Ref<Info> record;
    ResManager::LoadAssetBundleFor(name, [&](const Ref<ResManager::AssetBundleInfo>& containing,
                                             const Ref<ResManager::AssetDesc>& desc,
                                             const ResManager::BundleSet& counted) {
        record = RecordOf(name);
        if (!record) {
            ResTables::Get().LoadedAssets.Set(name, record = New<Info>());
            record->Desc = desc;
        }
        if (refreshes || !record->ContainingBundle || !record->ContainingBundle->Bundle) {
            record->ContainingBundle = containing;
            record->DepBundles = {};
            for (const auto& [bundleName, bundle] : counted)
                record->DepBundles.Add(bundle);
        }
        return true;
    });
    return record;
}

// A record outlives its bundle, whose Bundle becomes null on unloading, so finding a record is not
// enough to load from it.
bool CanLoad(const Ref<Info>& record) {
    return record && record->Desc && record->ContainingBundle && record->ContainingBundle->Bundle;
}

// A failed load stores nothing, so it neither creates a sub-record nor replaces an earlier one.
Ref<EngineObject> Stored(const Ref<EngineObject>& object, Info& record, const Type* type) {
    if (object)
        record.Slot(type)->Asset(object);
    return object;
}

Ref<Request> StartRequest(const Ref<AsyncOperation>& operation, const Ref<Info>& slot, Request::Conversion convert) {
    const Ref<Request> request = New<Request>(operation, slot, std::move(convert));
    // Stored at once, so a second caller finds this request before it is done.
    slot->Asset(request);
    return request;
}

/// The request that is loading this already, or a finished one for an object; else none.
Ref<Request> RequestFor(const Ref<Object>& held) {
    const Ref<EngineObject> object = TryCast<EngineObject>(held);
    return object ? New<Request>(object) : TryCast<Request>(held);
}

Ref<Request> LoadAsync(const Ref<Info>& record, const Type* type) {
    if (AssetRecipe::NeedsDecodedTexture(*record, type)) {
        // Asking for Texture2D skips this branch, so the recursion is one level deep. A decoded
        // texture has a recipe for that type, so the request is not null.
        const Ref<Request> texture = LoadAsync(record, TypeOf<Texture2D>());
        // Ignores its argument and asks the texture's request, which decodes on demand. It
        // therefore does not matter which of the two requests is polled first.
        const auto sprite = [texture, desc = record->Desc](const Ref<EngineObject>&) {
            return AssetRecipe::SpriteOver(texture->asset(), desc);
        };
        // A finished texture request may have no operation left to wait for, and a request without
        // one never runs its conversion, so the sprite is built here.
        return texture->isDone() ? New<Request>(Stored(sprite(nullptr), *record, nullptr))
                                 : StartRequest(texture->asyncOp(), record, sprite);
    }
    const std::optional<AssetRecipe> recipe = AssetRecipe::For(*record, type);
    if (!recipe)
        return nullptr;
    // Looks in the slot the recipe stores to, which can differ from the type asked for. A
    // DynSprite asked for as Sprite is kept in the record itself, so the callers' lookup by type
    // misses it and this one finds it.
    if (const Ref<Request> shared = RequestFor(record->Held(recipe->storedAs)))
        return shared;
    const auto load =
        record->ContainingBundle->Bundle->LoadAssetWithSubAssetsAsync(recipe->objectName, recipe->objectType);
    // The conversion receives a single object, but finish needs the whole array, so the load is
    // captured and asked for allAssets.
    return StartRequest(
        load, record->Slot(recipe->storedAs),
        [load, finish = recipe->finish](const Ref<EngineObject>&) { return finish(load->allAssets()); });
}

}

Ref<EngineObject> ResManager::LoadRes(const std::string& name) {
    return SplitResManager::CheckSplitResExist(name, "LoadRes") ? LoadRes(name, nullptr) : nullptr;
}

Ref<EngineObject> ResManager::LoadRes(const std::string& name, const Type* type) {
    constexpr std::string_view builtInMark = "?Resources:";
    // Must come before the test for a leading "?", which would turn these names away.
    // "?Resources:ui/a" loads "ui/a"; other names starting with "?" give null.
    if (name.starts_with(builtInMark))
        return LoadFromResource(name.substr(builtInMark.size()), type);
    return name.empty() || name.starts_with('?') ? nullptr : LoadResDistribute(name, type);
}

Ref<EngineObject> ResManager::LoadResDistribute(const std::string& name, const Type* type) {
    // A request in progress is not an EngineObject, so this loads without waiting for it. The
    // object then takes the request's place, and the request leaves it there when it finishes.
    const Ref<EngineObject> alive = TryCast<EngineObject>(HeldFor(name, type));
    return alive ? alive : GetAssetAndAddRef(LoadBundlesOf(name, true), type);
}

Ref<EngineObject> ResManager::LoadFromResource(const std::string& name, const Type* type) {
    if (name.empty())
        return nullptr;
    // The last flag wins. With flags {"a", "b"}, the name "ui/x" is tried as "distribute/b/ui/x",
    // "distribute/a/ui/x" and finally "ui/x".
    const std::vector<std::string> flags = GetDistributeFlags().Items();
    for (auto flag = flags.rbegin(); flag != flags.rend(); ++flag)
        if (const auto variant =
                Resources::Load(Strings::Replace(fmt::format("distribute/{}/{}", *flag, name), "\\", "/"), type))
            return variant;
    return Resources::Load(name, type);
}

Ref<Request> ResManager::LoadResAsync(const std::string& name, const Type* type) {
    return SplitResManager::CheckSplitResExist(name, "LoadResAsync") ? LoadResDistributeAsync(name, type) : nullptr;
}

// Null means that the bundles could not be had or the descriptor lists no such type; callers must
// check before polling.
Ref<Request> ResManager::LoadResDistributeAsync(const std::string& name, const Type* type) {
    if (const Ref<Request> shared = RequestFor(HeldFor(name, type)))
        return shared;
    const Ref<AssetInfo> record = LoadBundlesOf(name, false);
    return CanLoad(record) ? LoadAsync(record, type) : nullptr;
}

// Loads bundles but no object, and counts the record once per call, also when it was already
// loaded.
Ref<Info> ResManager::PreloadResDistribute(const std::string& name) {
    const Ref<AssetInfo> known = RecordOf(name);
    const Ref<AssetInfo> record = CanLoad(known) ? known : LoadBundlesOf(name, false);
    if (record)
        record->AddRef();
    return record;
}

Ref<EngineObject> ResManager::GetAssetAndAddRef(const Ref<AssetInfo>& ai, const Type* type) {
    if (!CanLoad(ai))
        return nullptr;
    if (AssetRecipe::NeedsDecodedTexture(*ai, type))
        return Stored(AssetRecipe::SpriteOver(GetAssetAndAddRef(ai, TypeOf<Texture2D>()), ai->Desc), *ai, nullptr);
    const std::optional<AssetRecipe> recipe = AssetRecipe::For(*ai, type);
    if (!recipe)
        return nullptr;
    // The recipe may store under another type than the one asked for, so an object missed by the
    // first lookup can still be found here.
    if (const Ref<EngineObject> alive = TryCast<EngineObject>(ai->Held(recipe->storedAs)))
        return alive;
    const auto loaded = ai->ContainingBundle->Bundle->LoadAssetWithSubAssets(recipe->objectName, recipe->objectType);
    return Stored(recipe->finish(loaded), *ai, recipe->storedAs);
}

// Needs a text asset, since it is read unchecked; Decode tests for null first. The 1 by 1 size is
// only a starting point for LoadImage.
Ref<Texture2D> ResManager::LoadTexFromBytes(const Ref<TextAsset>& textAsset) {
    const Ref<Texture2D> texture = New<Texture2D>(1, 1, TextureFormat::ARGB32, false);
    texture->name(textAsset->name());
    texture->LoadImage(textAsset->bytes());
    texture->wrapMode = TextureWrapMode::Clamp;
    texture->Apply(false, true);
    return texture;
}

}
