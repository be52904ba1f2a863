#pragma once

#include "foundation/platform/plat_dependant.h"
#include "platform/engine/assets/asset_bundle.h"
#include "platform/engine/assets/text_asset.h"
#include "platform/engine/scene/routine.h"
#include "platform/runtime/collections/hash_set.h"

namespace qx::Engine {
class AudioListener;
class Camera;
class Texture2D;
}

namespace qx::Vesper {
class LuaTable;
}

namespace qx::Quarrix::VantelFramework {

/// Finds and loads the game's scripts, bundles, assets and scenes, and keeps the update folder current.
/// Assets go by their project path, "Assets/QuarrixRes/...". Main thread only, unless a member says otherwise.
class REFLECT WRAPPED ResManager {
    using EngineObject = Engine::EngineObject;
    using SceneObject = Engine::SceneObject;
    using Routine = Engine::Routine;

public:
    /// Long routines report "FirstLoad", "PendingUpdate", "Count", "Progress", "Run" and "Error", each with a value.
    using ProgressReport = Action<std::string, Value>;

    // assets/asset_records.h has these.
    class AssetDesc;
    class AssetDesc_DynTex;
    class AssetDesc_DynSprite;
    class AssetDesc_FromManifest;
    class AssetDesc_PackedTex;
    class AssetDesc_NewPackedTex;
    class AssetBundleInfo;
    class AssetInfo;
    class LoadResAsyncRequest;
    class PackedSceneObjs;

    // Distribution flags. Wherever variants are searched, a later flag wins.

    /// The built-in flags and then the optional ones, without the forbidden ones. Any thread may ask, once the main
    /// thread has.
    static Array<std::string> GetDistributeFlags();
    static Array<std::string> ReloadDistributeFlags();
    /// Forgets what is read from the package only once: the flags, whether files come on demand, the built-in
    /// versions. The next use reads them again, as the first did; for a package that is replaced under a running
    /// client.
    HIDDEN static void ForgetPackageSettings();
    /// These three keep the choice in the preferences, and give the active flags.
    static Array<std::string> AddDistributeFlag(const std::string& flag);
    static Array<std::string> RemoveDistributeFlag(const std::string& flag);
    /// Switches the built-in flags of two "<"-separated lists off and on. Optional flags are gone until a reload.
    static Array<std::string> ChangeDistributeFlag(std::string_view dels, std::string_view adds);
    static void UnloadResForDistribute(const std::string& flag);
    static void ReinitResForDistribute(const std::string& flag);

    // Descriptors and the index.

    /// Stores the descriptor of each line; the last line for a path wins.
    static void ParseAssetsDesc(std::string_view strdesc);
    /// The path without its "distribute/<flag>/".
    static std::string GetUndistributedAssetPath(const std::string& path);
    /// From the index, else through the manifest, else from a descriptor file. A miss is remembered.
    static Ref<AssetDesc> TryGetAssetDesc(const std::string& asset);
    /// Also logs a miss.
    static Ref<AssetDesc> GetAssetDesc(const std::string& asset);
    /// Rebuilds the descriptor table, the manifest and the language table, all in its first step.
    static Routine SplitResIndexAsyncAll(ProgressReport funcReport);
    /// Turns an index file into one descriptor file for each asset, and leaves it empty in the update folder.
    static Routine SplitResIndexAsync(std::string file, ProgressReport funcReport);
    static Routine SplitResIndexAsyncFor(const std::string& dflag, const ProgressReport& funcReport);
    static void SplitResIndex(const std::string& file);
    /// Rebuilds the table after the flags changed, and forgets the loaded assets whose descriptor did.
    static void UpdateResInfo();
    /// An asset may lie in a further folder, whose name ends in ".i", below its own.
    static bool IsIParentDirectoryAssetPath(const std::string& path);
    static std::string GetUnIParentDirectoryAssetPath(const std::string& path);
    static std::string GetIParentDirectoryAssetPath(const std::string& path);

    // Bundles.

    using BundleSet = Dictionary<std::string, Ref<AssetBundleInfo>>;
    using BundleCheck = Delegate<bool(Ref<AssetBundleInfo>, Ref<AssetDesc>, BundleSet)>;

    /// A folder's assets share a bundle, and each scene has its own: "res/Game/UI", "s/res/Game/Menu".
    static std::string EncodeBundleName(const std::string& path);
    /// From the update folder, else the expansion file, else the package. It counts no reference.
    static Ref<AssetBundleInfo> LoadAssetBundle(const std::string& name);
    static Ref<AssetBundleInfo> LoadAssetBundleAndAddRef(const std::string& name);
    /// Loads and counts all bundles of an asset, and gives the one that contains it. The counts are the caller's,
    /// unless the load fails or the check refuses.
    static Ref<AssetBundleInfo> LoadAssetBundleFor(const std::string& asset, const BundleCheck& funcCheck);
    static void MarkPermanent(const std::string& assetname);
    static void UnloadUnusedBundle();

    // Assets. What cannot be loaded is none.

    /// "?Resources:<name>" is a built-in resource.
    static Ref<EngineObject> LoadRes(const std::string& name);
    static Ref<EngineObject> LoadRes(const std::string& name, const Type* type);
    static Ref<EngineObject> LoadResDistribute(const std::string& name, const Type* type);
    static Ref<EngineObject> LoadFromResource(const std::string& name, const Type* type);
    /// Loads of one path share their request while it runs.
    static Ref<LoadResAsyncRequest> LoadResAsync(const std::string& name, const Type* type = nullptr);
    static Ref<LoadResAsyncRequest> LoadResDistributeAsync(const std::string& name, const Type* type);
    /// Loads the bundles, but not the object.
    static Ref<AssetInfo> PreloadRes(const std::string& name) { return PreloadResDistribute(name); }
    static Ref<AssetInfo> PreloadResDistribute(const std::string& name);
    /// The object of a record whose bundles are loaded. It changes no count.
    static Ref<EngineObject> GetAssetAndAddRef(const Ref<AssetInfo>& ai, const Type* type);
    /// There is a texture even when the bytes are no picture.
    static Ref<Engine::Texture2D> LoadTexFromBytes(const Ref<Engine::TextAsset>& textAsset);

    template <class T>
    static Ref<T> LoadRes(const std::string& name) {
        return TryCast<T>(LoadRes(name, TypeOf<T>()));
    }

    // Scenes.

    /// At the end of the frame.
    static void LoadScene(const std::string& name, bool additive = false);
    static void LoadSceneImmediate(const std::string& name, bool additive = false, bool isAtEndOfFrame = false);
    static Ref<LoadResAsyncRequest> LoadSceneAsync(const std::string& name, bool additive = false);
    static bool LoadSceneDistribute(const std::string& path, bool additive, bool isAtEndOfFrame = false);
    static Ref<LoadResAsyncRequest> LoadSceneDistributeAsync(const std::string& path, bool additive);
    /// Releases the records of the loaded scenes at the end of the frame, which may be now.
    static void UnloadCurrentScene(bool isAtEndOfFrame = false);
    static void UnloadSceneList(const List<Ref<AssetInfo>>& list);
    static Routine UnloadSceneListWork(List<Ref<AssetInfo>> list);

    /// Found by their tags, or made and kept.
    static Ref<Engine::Camera> GetUIMainCamera();
    static Ref<Engine::Camera> GetUIDialogCamera();
    static Ref<Engine::AudioListener> GetUIAudioListener();

    /// What the manager keeps, as scripts read it: the records of the loaded scenes, the newest first; the kept
    /// objects; and those of them that DestroyAll destroys all the same. Each is the live list.
    VALUE static List<Ref<AssetInfo>> RunningScene();
    VALUE static List<Ref<EngineObject>> DontDestroyOnLoadObjs();
    VALUE static List<Ref<EngineObject>> CanDestroyAllObjs();
    /// The numbers of the layers named "UI" and "Dialog", and of the two that parked screens move to.
    VALUE static int Scene_Obj_Layer();
    VALUE static int Dialog_Obj_Layer();
    VALUE static int Scene_Cache_Obj_Layer() { return SceneCacheObjLayer(); }
    VALUE static int Dialog_Cache_Obj_Layer() { return DialogCacheObjLayer(); }

    // Kept objects, and parked screens.

    /// Has DestroyAll and the packing of screens leave the object alone, and with the flag scene loads too.
    static void DontDestroyOnLoad(const Ref<EngineObject>& obj, bool isDontDestroy = true);
    /// Has DestroyAll destroy an object that is kept, or lies below a kept one.
    static void CanDestroyAll(const Ref<EngineObject>& obj);
    static void DontDestroyOnLoadCanDestroyAll(const Ref<EngineObject>& obj);
    /// The roots of the loaded scenes.
    static List<Ref<SceneObject>> FindAllSceneObject();
    static List<Ref<EngineObject>> GetRootDontDestroyOnLoadObjs();
    /// The roots that are not kept.
    static List<Ref<SceneObject>> PackSceneObj();
    /// Sets the given dialogs apart, and destroys the roots whose canvas group lets rays through.
    static Ref<PackedSceneObjs> PackSceneAndDialogs(const Array<Ref<SceneObject>>& dialogObjs);
    /// Parks a screen, or with false restores it. It stays active with its parts switched off, unless the cache is
    /// mixing and the screen has no video to keep: then it is simply hidden.
    static void SetCacheActive(const Ref<SceneObject>& obj, bool isActive, bool isMixingCache);
    static void SetCacheActive(const List<Ref<SceneObject>>& objs, bool isActive, bool isMixingCache);
    static void UnpackSceneObj(const Ref<SceneObject>& obj, bool isMixingCache);
    static void UnpackSceneObj(const List<Ref<SceneObject>>& objs, bool isMixingCache);
    static void CacheToDontDestroyRoot(const List<Ref<SceneObject>>& objs);
    static bool HasOnUICache(const Ref<EngineObject>& obj);
    static void ChangeSceneObjectLayer(const Ref<SceneObject>& go, int layer);
    static bool CacheObjIsNull(const Ref<SceneObject>& obj) { return !obj; }
    static bool CacheObjIsNull(const List<Ref<SceneObject>>& objs);
    static void DestroySceneObjectList(const Ref<SceneObject>& obj) { EngineObject::Destroy(obj); }
    static void DestroySceneObjectList(const List<Ref<SceneObject>>& objs);
    PROPERTY static int SceneCacheObjLayer();
    PROPERTY static int DialogCacheObjLayer();

    // Release.

    /// Unloads the assets and bundles that are not permanent, or with the flag all of them.
    static void UnloadAllRes(bool unloadPermanentBundle = false);
    /// The same for bundles alone; their objects stay.
    static void UnloadAllBundleSoft();
    static void UnloadUnusedRes();
    static Routine UnloadUnusedResAsync();
    /// Leaves the current screen: UnloadAllRes, and destroys the roots that are not kept.
    static void DestroyAll();
    /// Destroys the kept objects and the permanent assets too.
    static void DestroyAllHard();
    /// Nothing is ever saved, so the second is DestroyAllHard.
    static void SaveCurObjects() {}
    static void DestroyAllExceptSaved() { DestroyAllHard(); }
    /// Tells the scripts, and frees what is unused.
    HIDDEN static void OnLowMemory();

    // The package and the expansion file. Any thread may use these, and each gets readers of its own.

    /// The persistent data folder.
    PROPERTY static std::string UpdatePath();
    /// True on Android: bundles are read from the package in place, and scripts copied out when they are required.
    PROPERTY static bool LoadAssetsFromApk();
    PROPERTY static bool LoadAssetsFromObb();
    PROPERTY static std::optional<std::string> ObbPath();
    /// Asks the event "GET_MAIN_OBB_PATH" for the expansion file, which is read in place from then on.
    static void Init();
    /// These four are none when there is no such file, or it cannot be opened, which is logged.
    PROPERTY static Ref<Stream> AndroidApkFileStream();
    PROPERTY static Ref<Stream> ObbFileStream();
    PROPERTY static Ref<ZipArchive> AndroidApkZipArchive();
    PROPERTY static Ref<ZipArchive> ObbZipArchive();
    /// `file` is relative to the streaming-assets folder.
    static bool IsFileInApp(const std::string& file);
    /// 0 for no such entry, 1 for a compressed one and 2 for a stored one.
    static int ObbEntryType(const std::string& file);
    static bool IsFileInObb(const std::string& file) { return ObbEntryType(file) != 0; }
    /// Replaces the update folder's file by the shipped one. A failure is silent, and leaves no file.
    static Routine CopyFromStreamingAssets(std::string path);
    /// Emptied at every refresh of the local bundles, and nothing adds to it: no file is ever remembered as missing.
    VALUE static HashSet<std::string> NonExistingFiles();
    static bool IsNonExistingFiles(std::string_view /*file*/) { return false; }
    static void RecordNonExistingFiles(std::string_view /*file*/) {}
    static Routine GetEmptyEnumerator() { co_return; }
    /// The pattern knows "*" and "?". A missing folder raises.
    static Array<std::string> GetDirAllFiles(const std::string& dir, const std::string& searchPattern,
                                             System::IO::SearchOption searchOption);
    static Array<std::string> GetAllFiles(const std::string& dir) { return PlatDependant::GetAllFiles(dir); }

    // The version table: "version.txt" of the update folder, and its mirror `exports.___resver` in the menus' scripts.

    /// Takes a name and a version, and answers true when the version is not to be recorded now.
    using UpdateStep = Delegate<bool(std::string, int)>;

    /// The mirror, filled from the file if there was none.
    static Ref<Vesper::LuaTable> GetCachedVersion();
    /// True for a name without a version, and for a negative `version`.
    static bool IsCachedAssetOutOfDate(const std::string& name, int version);
    /// By the bundle's text asset "version".
    static bool IsCachedBundleOutOfDate(const Ref<Engine::AssetBundle>& bundle);
    static bool IsCachedBundleOutOfDateThenUpdate(const Ref<Engine::AssetBundle>& bundle, const UpdateStep& doUpdate);
    static bool IsCachedBundleOutOfDateThenUpdate(const Ref<Engine::AssetBundle>& bundle) {
        return IsCachedBundleOutOfDate(bundle);
    }
    static void RecordCacheVersion(const std::string& name, int version);
    static void ResetCacheVersion();
    /// Writes "LoadedAssets_<time>.log" into the update folder.
    static void DumpLoadedAssets();
    /// Appends the asset's line and, below it, its sub-assets' lines, each 4 spaces deeper. `indent` is from 0 to 100.
    static void DumpLoadedAssetsImpl(std::string& sb, const Ref<AssetInfo>& assetInfo, int indent);

    // Script sets: "default", and "distribute/<flag>" for each flag.

    /// When the package's set is the newer one, drops the update folder's, and records the version.
    static Routine DecompressScriptBundle(const std::string& bundleName, const ProgressReport& funcReport = nullptr);
    /// These two extract the scripts of a bundle whose version is newer, and unload it.
    static void DecompressScriptBundle(const Ref<Engine::AssetBundle>& bundle);
    static Routine DecompressScriptBundleAsync(const Ref<Engine::AssetBundle>& bundle,
                                               const ProgressReport& funcReport);
    static Routine DeleteDecompressedScript(const std::string& bundleName, const ProgressReport& funcReport);
    static Routine CopyOrDeleteDecompressedScript(const std::string& bundleName, const ProgressReport& funcReport) {
        return DeleteDecompressedScript(bundleName, funcReport);
    }
    static Routine CopyDecompressedScript(const std::string& bundleName, const ProgressReport& funcReport);

    // Pending updates: files that wait in "pending" of the update folder for the next start.

    /// A failed move raises; what is left stays pending.
    static Routine MovePendingUpdate(const ProgressReport& funcReport);
    static void MovePendingUpdate();
    static Routine MovePendingUpdateBase(ProgressReport funcReport);
    /// Applies a diff to an index. A failure is logged, and leaves `newpath` as it was.
    static void MergeResIndexDiff(const std::string& oldpath, const std::string& diffpath, const std::string& newpath);

    // Bundle sets: the base set, whose flag is empty, and one for each flag.

    static Routine UpdateResourceBundleLocalAll(const ProgressReport& funcReport = nullptr);
    /// When the package's set is the newer one, drops the update folder's bundles and descriptors of that set.
    static Routine UpdateResourceBundleLocal(const std::string& dflag, const ProgressReport& funcReport);
    /// Once for each version of the base set, extracts the expansion file's bundles that cannot be read in place.
    static Routine UpdateResourceBundleObb(const ProgressReport& funcReport);
    /// Installs the bytes when the bundle's version is newer, and unloads it.
    static void UpdateResourceBundle(const Ref<Engine::AssetBundle>& bundle, const Bytes& buffer);
    /// Writes "res/<name>.ab". True when that failed, which is logged.
    static bool UpdateResourceBundle(const std::string& name, const Bytes& buffer);

    // Zips. No folder means the update folder, and entries that lead outside it are left out. Any thread may call them.

    static void UnzipPackage(const Bytes& data, const std::optional<std::string>& dir) { UnzipPackageRaw(data, dir); }
    static void UnzipPackage(const std::string& src, const std::optional<std::string>& dst) {
        UnzipPackageRaw(src, dst);
    }
    static void UnzipPackage(const Ref<Stream>& stream, const std::optional<std::string>& dst) {
        UnzipPackageRaw(stream, dst);
    }
    /// Takes bytes, a path or a stream, and does nothing with anything else. The last failure is raised.
    static void UnzipPackageRaw(const Value& src, const std::optional<std::string>& dir);
    static Ref<PlatDependant::TaskProgress> UnzipPackageBackground(const std::string& src,
                                                                   const std::optional<std::string>& dst);
    /// Unpacks a shipped zip into the update folder, and then writes the flag file.
    static Ref<PlatDependant::TaskProgress>
    UnzipPackageStreamingResZipPathBackground(const std::string& streamingResZipPath,
                                              const std::string& streamingResUnZipFlagFile);
};

}

namespace qx {
using Quarrix::VantelFramework::ResManager;
}
