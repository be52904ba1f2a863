/*
 * Fills and queries the table that leads from an asset path to its descriptor. RebuildTable reads
 * the base index and then that of each active flag; what they lack is looked up on demand by
 * TryGetAssetDesc, through the engine's manifest or a descriptor file of the asset.
 * SplitResIndexAsync produces those descriptor files from an index, and UpdateResInfo rebuilds the
 * table while keeping loaded assets whose descriptor has not moved.
 */
#include "foundation/language/language_converter.h"
#include "foundation/logging/log.h"
#include "foundation/platform/plat_dependant.h"
#include "platform/runtime/io/files.h"
#include "platform/runtime/strings.h"
#include "resources/assets/res_tables.h"
#include "resources/updates/update_files.h"

#include <filesystem>

namespace qx::Quarrix::VantelFramework {

using namespace Engine;

namespace {

using Desc = ResManager::AssetDesc;

constexpr const char* manifestBundle = "?res";

std::string IndexFileOf(const std::string& flag) {
    return flag.empty() ? "res/index.txt" : fmt::format("res/distribute/{}.txt", flag);
}

std::string DescriptorFileOf(const std::string& asset) {
    return InUpdateFolder(fmt::format("resdesc/{}.desc.txt", asset));
}

/// The index file of the update folder, else the shipped one; none when there is neither.
std::optional<std::string> ReadIndex(const std::string& file) {
    // Existence alone decides, so even an empty file in the update folder hides the shipped index.
    for (const std::string& path : {InUpdateFolder(file), InStreamingFolder(file)})
        if (Files::Exists(path))
            return Log::Failures([&] { return ReadText(path); });
    if (StreamingKind() != Streaming::Package || !ResManager::LoadAssetsFromApk())
        return std::nullopt;
    return Retry({.level = Retries::Level::Exception}, [&] { return ReadPackageText("assets/" + file); });
}

void LoadManifest(ResTables& tables) {
    if (const auto record = ResManager::LoadAssetBundle(manifestBundle)) {
        const Array<Ref<EngineObject>> objects = record->Bundle->LoadAllAssets();
        const Ref<AssetBundleManifest> manifest =
            objects.IsEmpty() ? nullptr : TryCast<AssetBundleManifest>(objects[0]);
        // The manifest is cloned because the original goes away with its bundle on the next line.
        tables.ResManifest = manifest ? Clone(manifest) : nullptr;
        record->Unload(true);
    }
    // Runs after a failed load too, so that the manifest bundle never stays among the ordinary
    // ones.
    tables.LoadedAssetBundles.Remove(manifestBundle);
}

void RebuildTable() {
    ResTables& tables = ResTables::Get();
    EngineObject::DestroyImmediate(tables.ResManifest);
    tables.AssetDescs.Clear();
    ResManager::ParseAssetsDesc(ReadIndex(IndexFileOf("")).value_or(""));
    // Flag indexes come after the base index because a later entry replaces an earlier one under
    // the same undistributed path; among the flags, the last one listed wins.
    for (const std::string& flag : ResManager::GetDistributeFlags())
        ResManager::ParseAssetsDesc(ReadIndex(IndexFileOf(flag)).value_or(""));
    // An index whose base entry has this name relies on the manifest, and with that loaded,
    // TryGetAssetDesc makes descriptors for paths the index does not list.
    if (const Ref<Desc> base = ResManager::GetAssetDesc("base"); base && base->Name == "assetbundlemanifest")
        LoadManifest(tables);
    LanguageConverter::InitData();
}

// The first variant with a file decides, and just the first line of that file is read.
void ParseDescriptorFileOf(const std::string& asset) {
    for (const std::string& variant : VariantsOf(asset)) {
        if (Files::Exists(DescriptorFileOf(variant))) {
            const auto reader = New<StreamReader>(New<FileStream>(DescriptorFileOf(variant), FileMode::Read));
            ResManager::ParseAssetsDesc(reader->ReadLine().value_or(""));
            return;
        }
    }
}

void WriteDescriptorFile(const std::string& line) {
    const std::vector<std::string> fields = FieldsOf(line);
    // The first field becomes part of a file path, so a name that IsSafeName refuses drops the
    // whole line.
    if (fields.empty() || !IsSafeName(fields[0]))
        return;
    // A line with a name and nothing more withdraws the asset, so its descriptor file is deleted.
    if (fields.size() >= 2)
        Files::WriteAtomically(DescriptorFileOf(fields[0]), line);
    else
        PlatDependant::DeleteFile(DescriptorFileOf(fields[0]));
}

// Two nulls count as equal, and a null against a descriptor as different.
bool Differ(const Ref<Desc>& a, const Ref<Desc>& b) {
    return a && b ? a->Path != b->Path : a || b;
}

}

void ResManager::ParseAssetsDesc(std::string_view strdesc) {
    const auto descriptors = ResTables::Get().AssetDescs;
    for (const std::string& line : LinesOf(strdesc))
        if (const Ref<AssetDesc> desc = AssetDesc::Parse(line))
            descriptors.Set(GetUndistributedAssetPath(desc->Path), desc);
}

// Strips the folder and flag: "Assets/QuarrixRes/distribute/vip/ui/a.png" becomes assetRoot
// followed by "ui/a.png". This lets callers ask for one path whichever flag supplies the asset. A
// path with no slash after the flag comes back unchanged.
std::string ResManager::GetUndistributedAssetPath(const std::string& path) {
    constexpr std::string_view prefix = "Assets/QuarrixRes/distribute/";
    const size_t flagEnd = path.starts_with(prefix) ? path.find('/', prefix.size()) : std::string::npos;
    return flagEnd == std::string::npos ? path : std::string(assetRoot) + path.substr(flagEnd + 1);
}

Ref<Desc> ResManager::TryGetAssetDesc(const std::string& asset) {
    const ResTables& tables = ResTables::Get();
    // Find tells a stored null from no entry, so a miss is remembered and the disk is not searched
    // again for it.
    if (const Ref<AssetDesc>* known = tables.AssetDescs.Find(asset))
        return *known;
    Ref<AssetDesc> desc;
    if (tables.ResManifest) {
        // Nothing is looked up yet: BundleName stays unset until BundleLoad resolves it, so a
        // descriptor from here does not prove that the asset exists.
        desc = New<AssetDesc_FromManifest>();
        desc->Path = asset;
    } else {
        Log::Failures([&] { ParseDescriptorFileOf(asset); });
        desc = tables.AssetDescs.GetOr(asset, nullptr);
    }
    tables.AssetDescs.Set(asset, desc);
    return desc;
}

Ref<Desc> ResManager::GetAssetDesc(const std::string& asset) {
    const Ref<AssetDesc> desc = TryGetAssetDesc(asset);
    if (!desc)
        Log::Error("{} not found.", asset);
    return desc;
}

Routine ResManager::SplitResIndexAsyncAll(ProgressReport /*funcReport*/) {
    RebuildTable();
    co_return;
}

// The file name is taken by value because the routine lives on after the call that made it.
Routine ResManager::SplitResIndexAsync(std::string file, ProgressReport funcReport) {
    const std::optional<std::string> index = ReadIndex(file);
    if (!index)
        co_return;
    const std::vector<std::string> lines = LinesOf(*index);
    funcReport.Raise("Count", static_cast<int>(lines.size()));
    if (!lines.empty())
        funcReport.Raise("FirstLoad", true);
    TimeSlice slice;
    for (const std::string& line : lines) {
        funcReport.Raise("Progress", line);
        WriteDescriptorFile(line);
        // Gives the frame back whenever the time slice is used up, then starts a new slice.
        if (slice.IsOver()) {
            co_yield nullptr;
            slice.Restart();
        }
    }
    // Written last, so a run that was cut short starts over from the full index. From then on
    // ReadIndex finds this empty text, and descriptors come from the files written above.
    Files::WriteAtomically(InUpdateFolder(file), "");
}

Routine ResManager::SplitResIndexAsyncFor(const std::string& dflag, const ProgressReport& funcReport) {
    return SplitResIndexAsync(IndexFileOf(dflag), funcReport);
}

void ResManager::SplitResIndex(const std::string& file) {
    RunToEnd(SplitResIndexAsync(file, nullptr));
}

void ResManager::UpdateResInfo() {
    ResTables& tables = ResTables::Get();
    // Moved out beforehand, because RebuildTable clears whatever table is in place.
    const auto kept = std::exchange(tables.AssetDescs, {});
    RebuildTable();
    for (const auto& [path, record] : tables.LoadedAssets)
        GetAssetDesc(path);

    for (const auto& [path, desc] : kept) {
        if (!Differ(desc, tables.AssetDescs.GetOr(path, nullptr))) {
            // The old descriptor goes back in, keeping its Permanent mark and resolved bundle. If
            // a flag now supplies the asset from its own folder, the paths differ and the loaded
            // record is dropped instead.
            tables.AssetDescs.Set(path, desc);
        } else if (const Ref<AssetInfo> record = tables.LoadedAssets.GetOr(path, nullptr)) {
            record->Destroy();
            tables.LoadedAssets.Remove(path);
        }
    }
}

bool ResManager::IsIParentDirectoryAssetPath(const std::string& path) {
    return Files::FolderOf(path).ends_with(".i");
}

// Moves the file up out of its ".i" folder: "ui/x.i/a.png" becomes "ui/a.png".
std::string ResManager::GetUnIParentDirectoryAssetPath(const std::string& path) {
    if (!IsIParentDirectoryAssetPath(path))
        return path;
    return Files::FolderOf(Files::FolderOf(path)) + path.substr(path.rfind('/'));
}

// Looks the other way, for a ".i" folder beside the file that holds the same file name. The
// iteration order is unspecified, so with several such folders either may be returned. A folder
// that cannot be read gives no entries, and the path comes back as it was.
std::string ResManager::GetIParentDirectoryAssetPath(const std::string& path) {
    std::error_code noFolder;
    for (const auto& entry : std::filesystem::directory_iterator(Files::FolderOf(path), noFolder)) {
        const std::string candidate = entry.path() / std::filesystem::path(path).filename();
        if (IsIParentDirectoryAssetPath(candidate) && Files::Exists(candidate))
            return Strings::Replace(candidate, "\\", "/");
    }
    return path;
}

}
