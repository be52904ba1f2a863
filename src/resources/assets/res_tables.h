#pragma once

#include "resources/assets/asset_records.h"

// What the files of the resource manager share.
namespace qx::Quarrix::VantelFramework {

inline constexpr std::string_view assetRoot = "Assets/QuarrixRes/";

struct ResTables {
    /// Raises on any thread but the main one.
    static ResTables& Get();

    HashSet<std::string> NonExistingFiles;
    /// By undistributed path; none records a look-up that failed.
    Dictionary<std::string, Ref<ResManager::AssetDesc>> AssetDescs;
    Ref<Engine::AssetBundleManifest> ResManifest;
    /// By the name that they were asked for.
    ResManager::BundleSet LoadedAssetBundles;
    Dictionary<std::string, Ref<ResManager::AssetInfo>> LoadedAssets;
    /// The newest first.
    List<Ref<ResManager::AssetInfo>> RunningScene;
    List<Ref<Engine::EngineObject>> DontDestroyOnLoadObjs;
    List<Ref<Engine::EngineObject>> CanDestroyAllObjs;
    Ref<Engine::Transform> cacheToDontDestroyRoot;
};

/// The paths to try for an asset: its variant for each flag from the last to the first, and then itself.
std::vector<std::string> VariantsOf(const std::string& path);
/// The file of the bundle that holds the asset, such as "res_game_ui.ab".
std::string BundleFileOf(const std::string& assetPath);
/// The next ask for the flags reads them again.
void ForgetDistributeFlags();

}
