#pragma once

#include "platform/engine/scene/content_reader.h"
#include "platform/engine/scene/waits.h"
#include "platform/runtime/io/zip_archive.h"

namespace qx::Engine {

/// A load from a bundle that is done in the next frame.
class REFLECT AssetBundleRequest final : public AsyncOperation {
public:
    using Load = std::function<Array<Ref<EngineObject>>()>;
    HIDDEN static Ref<AssetBundleRequest> Start(Load load);

    bool isDone() override { return hasRun; }
    /// Empty until the request is done, and when nothing was found.
    PROPERTY Ref<EngineObject> asset() const { return loaded.IsEmpty() ? nullptr : loaded[0]; }
    PROPERTY Array<Ref<EngineObject>> allAssets() const { return loaded; }

private:
    Array<Ref<EngineObject>> loaded;
    bool hasRun = false;
};

/// A zip of assets. A name is an entry's path, in any letter case, with or without its extension. The bundle keeps
/// what it has loaded until that is unloaded or swept as unused. Paths in its content files name assets of any loaded
/// bundle, or built-in resources; its scenes load by their bare names. Main thread only.
class REFLECT AssetBundle final : public EngineObject {
public:
    /// "<zip>!<entry>" names a bundle inside a package. All three give none for what is missing or no bundle.
    static Ref<AssetBundle> LoadFromFile(const std::string& path);
    static Ref<AssetBundle> LoadFromMemory(const Bytes& bytes);
    HIDDEN static Ref<AssetBundle> LoadFromEntry(const Ref<ZipArchive>& container, const std::string& entryName);
    HIDDEN explicit AssetBundle(Ref<ZipArchive> archive);

    bool Contains(std::string_view name) const { return FindEntry(name).has_value(); }
    Array<std::string> GetAllAssetNames() const;
    /// The first object of that name that is of the type. Bad content is logged, and gives none.
    Ref<EngineObject> LoadAsset(std::string_view name, const Type* type = nullptr);
    Array<Ref<EngineObject>> LoadAssetWithSubAssets(std::string_view name, const Type* type = nullptr);
    Array<Ref<EngineObject>> LoadAllAssets();
    Ref<AssetBundleRequest> LoadAssetAsync(std::string name, const Type* type = nullptr);
    Ref<AssetBundleRequest> LoadAssetWithSubAssetsAsync(std::string name, const Type* type = nullptr);
    /// Destroys the bundle. Objects that are not destroyed with it live on with whoever holds them.
    void Unload(bool unloadAllLoadedObjects);

    template <class T>
    Ref<T> LoadAsset(std::string_view name) {
        return Cast<T>(LoadAsset(name, TypeOf<T>()));
    }

    /// Lets go of the loaded objects that nothing else holds, in all bundles. Templates stay with their bundle.
    HIDDEN static void SweepUnused();
    /// Finds what a content file names; see ContentFile::AssetResolver.
    HIDDEN static Ref<EngineObject> Resolve(const std::string& path, const Type* type);

private:
    struct Entry {
        ZipEntry file;
        std::optional<ZipEntry> meta;
        std::vector<Ref<EngineObject>> objects;
        bool isLoading = false;
    };

    static Ref<AssetBundle> Open(const std::function<Ref<ZipArchive>()>& openArchive);
    static std::optional<ContentFile> FindScene(const std::string& name);
    std::optional<size_t> FindEntry(std::string_view name) const;
    ContentFile Read(const ZipEntry& entry) const;
    std::vector<Ref<EngineObject>> ObjectsOf(size_t index);
    bool DropUnused();
    void TearDown() override;

    Ref<ZipArchive> archive;
    /// Its size never changes while the bundle lives.
    std::vector<Entry> entries;
    std::unordered_map<std::string, size_t> byName;
};

/// Lists a build's bundles by file name, and which others each of them needs.
class REFLECT AssetBundleManifest final : public DataAsset {
public:
    Dictionary<std::string, List<std::string>> dependencies;

    Array<std::string> GetAllAssetBundles() const;
    /// Direct and indirect ones, each once.
    Array<std::string> GetAllDependencies(const std::string& bundleName) const;
};

}
