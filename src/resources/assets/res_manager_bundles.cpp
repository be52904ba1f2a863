/*
 * Maps asset paths to bundle names and names to files, opens a bundle from the first place that
 * offers it, and keeps the records of opened bundles in ResTables. LoadAssetBundleFor starts the
 * load of an asset: a BundleLoad takes one reference on each bundle it manages to open, and those
 * references are then handed on or given back together. UnloadUnusedBundle later closes bundles
 * whose count has dropped to zero, so a reference that is never released keeps its bundle open.
 */
#include "foundation/logging/log.h"
#include "platform/engine/assets/asset_import.h"
#include "platform/runtime/io/files.h"
#include "platform/runtime/strings.h"
#include "resources/assets/res_tables.h"
#include "resources/ondemand/split_res_manager.h"
#include "resources/updates/update_files.h"

namespace qx::Quarrix::VantelFramework {

using namespace Engine;

namespace {

using BundleInfo = ResManager::AssetBundleInfo;

constexpr int storedInExpansionFile = 2;

// After a leading question mark the rest is the file name as it stands, slashes included: "?res"
// gives "res", while "res/ui/icons" gives "res_ui_icons.ab".
std::string FileNameOf(const std::string& bundleName) {
    if (bundleName.starts_with('?'))
        return bundleName.substr(1);
    return Strings::Replace(bundleName, "/", "_") + (bundleName.ends_with(".ab") ? "" : ".ab");
}

Ref<AssetBundle> OpenFromExpansionFile(const std::string& entryName) {
    Ref<ZipArchive> archive;
    // Exceptions from opening the archive are retried; when the retries run out the failure is
    // swallowed, and the archive left null makes the result null.
    IgnoringFailure([&] {
        archive = Retry({.level = Retries::Level::Exception}, [] { return Readable(ResManager::ObbZipArchive()); });
    });
    return archive ? AssetBundle::LoadFromEntry(archive, entryName) : nullptr;
}

Ref<AssetBundle> OpenBundle(const std::string& file) {
    const std::string relative = "res/" + file;
    // Names with a leading question mark keep their slashes, so the path is checked before
    // anything is opened with it.
    if (!Files::StaysInside(file))
        return nullptr;
    // The update folder is asked first, so a bundle there takes the place of the shipped one with
    // the same name.
    if (const std::string updated = InUpdateFolder(relative); Files::Exists(updated))
        return AssetBundle::LoadFromFile(updated);
    if (StreamingKind() == Streaming::Folder)
        return AssetBundle::LoadFromFile(InStreamingFolder(relative));
    if (!ResManager::LoadAssetsFromApk())
        return nullptr;
    if (ResManager::LoadAssetsFromObb() && ResManager::ObbEntryType(relative) == storedInExpansionFile)
        return OpenFromExpansionFile(relative);
    const Ref<ZipArchive> package = ResManager::AndroidApkZipArchive();
    // Inside the package the entry sits below assets/, whereas the expansion file holds it
    // directly under res/.
    return package ? AssetBundle::LoadFromEntry(package, "assets/" + relative) : nullptr;
}

/// The bundles that one load of an asset has counted.
class BundleLoad {
public:
    explicit BundleLoad(Ref<ResManager::AssetDesc> desc) : desc(std::move(desc)) {}

    /// The containing bundle, or none.
    Ref<BundleInfo> Run() {
        if (const auto resolvable = TryCast<ResManager::AssetDesc_FromManifest>(desc))
            return LoadThroughManifest(*resolvable);
        if (!desc->DepBundles || desc->DepBundles.IsEmpty())
            return nullptr;
        if (TryCast<ResManager::AssetDesc_PackedTex>(desc) || TryCast<ResManager::AssetDesc_NewPackedTex>(desc) ||
            desc->Name == "?")
            return WithDependencies(BundleFileOf(desc->DepBundles[0]), "Unable to load assetbundle: 3 ",
                                    "Unable to load assetbundle: 4 ");
        // The containing bundle is the last one listed: for a, b, c the result is the record of c,
        // even if a failed and was merely logged.
        Ref<BundleInfo> last;
        for (const std::string& name : desc->DepBundles)
            last = LoadAndCount(name, "Unable to load assetbundle: 5 ");
        return last;
    }

    // Holds one reference per name. The handle is const, yet Set still fills the set behind it.
    const ResManager::BundleSet counted;

private:
    Ref<BundleInfo> LoadThroughManifest(ResManager::AssetDesc_FromManifest& asset) {
        // An unset BundleName means not searched yet, an empty one means searched without success,
        // so each descriptor is resolved once.
        if (!asset.BundleName)
            Resolve(asset);
        const std::string bundle = asset.BundleName.value_or("");
        if (bundle.empty())
            return nullptr;
        return WithDependencies(bundle, "Unable to load assetbundle: 1 ", "Unable to load assetbundle:2 ");
    }

    // Takes the first variant whose bundle is listed in the manifest and holds it. The reference
    // on that bundle is counted here, so LoadAndCount then finds the name and takes no second one.
    void Resolve(ResManager::AssetDesc_FromManifest& asset) {
        const Ref<AssetBundleManifest> manifest = ResTables::Get().ResManifest;
        for (const std::string& variant : VariantsOf(asset.Path)) {
            const std::string name = BundleFileOf(variant);
            if (!manifest || !manifest->dependencies.ContainsKey(name))
                continue;
            const Ref<BundleInfo> record = ResManager::LoadAssetBundleAndAddRef(name);
            if (record && (asset.Path.ends_with(sceneExtension) || record->Bundle->Contains(variant))) {
                Count(name, record);
                asset.BundleName = name;
                asset.Name = Strings::ToLower(variant);
                return;
            }
            // The bundle opened but lacks this variant, so its reference goes back before the next
            // variant is tried.
            if (record)
                record->Release();
        }
        asset.BundleName = "";
    }

    // A dependency that fails to load is logged without failing the whole; the result depends on
    // the named bundle alone.
    Ref<BundleInfo> WithDependencies(const std::string& name, const char* failure, const char* dependencyFailure) {
        const Ref<BundleInfo> record = LoadAndCount(name, failure);
        const Ref<AssetBundleManifest> manifest = ResTables::Get().ResManifest;
        if (record && manifest)
            for (const std::string& needed : manifest->GetAllDependencies(name))
                if (!needed.empty() && !needed.starts_with("fonts"))
                    LoadAndCount(needed, dependencyFailure);
        return record;
    }

    // Takes a reference only when a name is first met, so a bundle reached by two routes is still
    // balanced by a single Release.
    Ref<BundleInfo> LoadAndCount(const std::string& name, const char* failure) {
        if (const Ref<BundleInfo>* known = counted.Find(name))
            return *known;
        const Ref<BundleInfo> record = ResManager::LoadAssetBundleAndAddRef(name);
        if (record)
            Count(name, record);
        else
            Log::Error("{}{}", failure, name);
        return record;
    }

    void Count(const std::string& name, const Ref<BundleInfo>& record) {
        // Permanence is only added here: an ordinary asset does not clear what a permanent one in
        // the same bundle has set.
        record->Permanent |= desc->Permanent;
        counted.Set(name, record);
    }

    Ref<ResManager::AssetDesc> desc;
};

}

// A scene gets a bundle of its own, while other assets share the one of their folder. Below
// assetRoot, ui/icons/a.png gives res/ui/icons; a scene maps/one directly under Assets/ but
// outside assetRoot gives s/a/maps/one. Other assets outside assetRoot end up in Common.
std::string ResManager::EncodeBundleName(const std::string& path) {
    std::string name = Strings::Replace(path, "\\", "/");
    // For a path of slashes alone find_last_not_of returns npos, which wraps to 0 when one is
    // added, so the whole name is erased.
    name.erase(name.find_last_not_of('/') + 1);
    if (Strings::ToLower(name).ends_with(sceneExtension)) {
        name.resize(name.size() - sceneExtension.size());
        constexpr std::string_view projectRoot = "Assets/";
        return name.starts_with(assetRoot)     ? "s/res/" + name.substr(assetRoot.size())
               : name.starts_with(projectRoot) ? "s/a/" + name.substr(projectRoot.size())
                                               : "s/n/" + name;
    }
    const std::string rest = name.starts_with(assetRoot) ? name.substr(assetRoot.size()) : "";
    const std::string folder = rest.substr(0, rest.rfind('/'));
    return folder.empty() ? "Common" : "res/" + folder;
}

// Takes no reference; callers that hold on to the bundle use LoadAssetBundleAndAddRef.
Ref<BundleInfo> ResManager::LoadAssetBundle(const std::string& name) {
    const BundleSet bundles = ResTables::Get().LoadedAssetBundles;
    if (!SplitResManager::CheckSplitResExist(name, "LoadAssetBundle"))
        return nullptr;
    // UnloadUnusedBundle leaves its records in the table, so a record counts as loaded only while
    // it has a Bundle; otherwise a new record replaces it below.
    if (const Ref<AssetBundleInfo> known = bundles.GetOr(name, nullptr); known && known->Bundle)
        return known;
    const Ref<AssetBundle> bundle = OpenBundle(FileNameOf(name));
    if (!bundle)
        return nullptr;
    // A bundle is known by its name, as the engine's bundles are: users pick bundles by it.
    bundle->name(name);
    bundles.Set(name, New<AssetBundleInfo>(bundle));
    return bundles[name];
}

Ref<BundleInfo> ResManager::LoadAssetBundleAndAddRef(const std::string& name) {
    const Ref<AssetBundleInfo> record = LoadAssetBundle(name);
    if (record)
        record->AddRef();
    return record;
}

// On success the caller takes over one reference for each bundle in counted. If the containing
// bundle is missing or funcCheck refuses it, all of them are released here, dependencies included.
Ref<BundleInfo> ResManager::LoadAssetBundleFor(const std::string& asset, const BundleCheck& funcCheck) {
    const Ref<AssetDesc> desc = GetAssetDesc(asset);
    if (!desc)
        return nullptr;
    BundleLoad load(desc);
    Ref<AssetBundleInfo> containing = load.Run();
    if (containing && (!funcCheck || funcCheck(containing, desc, load.counted)))
        return containing;
    for (const auto& [name, record] : load.counted)
        record->Release();
    return nullptr;
}

// The descriptor covers later loads, which pass the mark on in BundleLoad::Count; the loop covers
// the bundles of an asset that is loaded already.
void ResManager::MarkPermanent(const std::string& assetname) {
    if (const Ref<AssetDesc> desc = GetAssetDesc(assetname))
        desc->Permanent = true;
    if (const Ref<AssetInfo> record = ResTables::Get().LoadedAssets.GetOr(assetname, nullptr);
        record && record->DepBundles)
        for (const Ref<AssetBundleInfo>& bundle : record->DepBundles)
            bundle->Permanent = true;
}

void ResManager::UnloadUnusedBundle() {
    for (const auto& [name, record] : ResTables::Get().LoadedAssetBundles)
        if (!record->Permanent && record->RefCnt <= 0)
            record->Unload(true);
}

}
