#pragma once

#include "resources/res_manager.h"

// The records of the resource manager. Main thread only.
namespace qx::Quarrix::VantelFramework {

/// Says what an asset is called in its bundle, and which bundles it needs.
class REFLECT WRAPPED ResManager::AssetDesc : public Object {
public:
    /// For a distribution's variant, the variant's path.
    std::string Path;
    /// "?" means the first entry of DepBundles.
    std::string Name;
    /// The last one contains the asset. For the packed kinds, the packed texture's asset path alone.
    Array<std::string> DepBundles = nullptr;
    /// The simple type names of the objects stored for the asset; for the packed kinds, the sprite name's prefix.
    Array<std::string> Types = nullptr;
    /// The asset and its bundles survive the normal unloads.
    bool Permanent = false;

    /// The descriptor of an index line "path|name|dependencies|size|types"; none for fewer than two fields.
    HIDDEN static Ref<AssetDesc> Parse(std::string_view line);
};

/// A texture decoded from the bytes of a text asset.
class REFLECT WRAPPED ResManager::AssetDesc_DynTex final : public AssetDesc {
public:
    int Width = 0;
    int Height = 0;
};

/// A sprite made from a BytesImagePartInfo.
class REFLECT WRAPPED ResManager::AssetDesc_DynSprite final : public AssetDesc {};

/// An asset whose bundle follows from its path and the build's manifest.
class REFLECT WRAPPED ResManager::AssetDesc_FromManifest final : public AssetDesc {
public:
    /// None until the first load, and empty when no bundle holds the asset.
    std::optional<std::string> BundleName;
};

/// A sprite of a packed texture.
class REFLECT WRAPPED ResManager::AssetDesc_PackedTex final : public AssetDesc {};

/// A packed texture, or one of its sprites.
class REFLECT WRAPPED ResManager::AssetDesc_NewPackedTex final : public AssetDesc {};

class REFLECT WRAPPED ResManager::AssetBundleInfo final : public Object {
public:
    explicit AssetBundleInfo(Ref<Engine::AssetBundle> ab) : Bundle(std::move(ab)) {}

    /// None once it has been unloaded.
    Ref<Engine::AssetBundle> Bundle;
    int RefCnt = 0;
    bool Permanent = false;

    /// Both give the new count. At 0 a bundle that is not permanent is unloaded with its objects.
    int AddRef() { return ++RefCnt; }
    int Release();
    HIDDEN void Unload(bool withObjects);
};

/// One loaded asset path. It holds its bundles, but its objects only weakly.
class REFLECT WRAPPED ResManager::AssetInfo final : public Object {
public:
    /// The object, or the request that is loading it.
    PROPERTY Ref<Object> Asset() const { return asset.Lock(); }
    void Asset(const Ref<Object>& value);
    int AssetLiveRefCnt = 0;
    /// Counts preloads and loaded scenes; it unloads nothing.
    int RefCnt = 0;
    List<Ref<AssetBundleInfo>> DepBundles = nullptr;
    Ref<AssetBundleInfo> ContainingBundle;
    Ref<AssetDesc> Desc;
    /// The objects loaded for a particular type.
    Dictionary<const Type*, Ref<AssetInfo>> SubAssets = nullptr;

    bool CheckAlive() const { return true; }
    int AddRef() { return ++RefCnt; }
    bool Release();
    /// Gives the bundle counts back. The record stays in the table.
    void Destroy();

    /// What the record, or with a type its sub-record, refers to; none when that is gone or destroyed.
    HIDDEN Ref<Object> Held(const Type* type) const;
    /// This record, or with a type a new sub-record in place of any earlier one.
    HIDDEN Ref<AssetInfo> Slot(const Type* type);

private:
    Weak<Object> asset;
};

/// An asynchronous load. Its result is converted, and stored in its record, once, when it is done.
class REFLECT WRAPPED ResManager::LoadResAsyncRequest final : public Engine::AsyncOperation {
public:
    using Conversion = Delegate<Ref<Engine::EngineObject>(Ref<Engine::EngineObject>)>;

    LoadResAsyncRequest(Ref<Engine::AsyncOperation> asyncOp, Ref<AssetInfo> info);
    LoadResAsyncRequest(Ref<Engine::AsyncOperation> asyncOp, Ref<AssetInfo> info, Conversion funcConvert);
    /// For an object that is loaded already.
    explicit LoadResAsyncRequest(Ref<Engine::EngineObject> obj) : _loadedObj(std::move(obj)) {}

    PROPERTY Ref<Engine::AsyncOperation> asyncOp() const { return operation; }
    /// Raises for an operation that leads back to this request, which would wait for itself and never be freed.
    void asyncOp(Ref<Engine::AsyncOperation> value);

    bool isDone() override;
    /// None until the request is done.
    PROPERTY Ref<Engine::EngineObject> asset();
    /// Converts and stores the result, if the operation is done and that has not happened yet.
    void SaveLoadedAsset();

private:
    void WatchFromNextFrame();

    /// Hidden from scripts, which reach it through asyncOp.
    HIDDEN Ref<Engine::AsyncOperation> operation;
    Ref<Engine::EngineObject> _loadedObj;
    bool _loaded = false;
    Ref<AssetInfo> _info;
    Conversion _funcConvert;
};

/// The roots of a screen that is to be parked.
class REFLECT WRAPPED ResManager::PackedSceneObjs final : public Object {
public:
    List<Ref<Engine::SceneObject>> sceneObj;
    /// By their canvases' sorting order.
    List<Ref<Engine::SceneObject>> dialogObjs;
};

}
