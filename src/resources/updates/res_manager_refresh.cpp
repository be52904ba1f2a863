#include "app/events/lua_event.h"
#include "foundation/logging/log.h"
#include "platform/engine/assets/resources.h"
#include "platform/runtime/strings.h"
#include "resources/ondemand/split_res_manager.h"
#include "resources/updates/update_files.h"

namespace qx::Quarrix::VantelFramework {

using namespace Engine;

namespace {

constexpr Retries copyRetries{.level = Retries::Level::LastAsException};
constexpr const char* baseSet = "res";
constexpr const char* expansionSet = "resex";

/// Whether a path that starts with `root`, which ends in "res/", is a bundle of that flag's set.
bool BelongsTo(const std::string& flag, std::string_view root, std::string_view path) {
    if (!path.starts_with(root))
        return false;
    path.remove_prefix(root.size());
    const std::string namePart = flag.empty() ? "" : Strings::ToLower(flag) + "_";
    const bool matches = path.starts_with("distribute/" + flag) || path.starts_with("res_distribute_" + namePart) ||
                         path.starts_with("s_res_distribute_" + namePart);
    return flag.empty() ? !matches : matches;
}

std::optional<std::vector<std::string>> BuiltInLines(const char* name) {
    const Ref<TextAsset> asset = Resources::Load<TextAsset>(name);
    return asset ? std::optional(LinesOf(asset->text())) : std::nullopt;
}

/// A line without a version of its own has the version of the latest line above it that had one.
std::optional<int> ShippedVersion(const std::string& set) {
    int version = 0;
    for (const std::string& line : BuiltInLines("res/version").value_or(Paths())) {
        const std::vector<std::string> fields = FieldsOf(line);
        if (fields.size() > 1)
            version = Strings::TryParseInt(fields[1]).value_or(0);
        if (!fields.empty() && fields[0] == set)
            return version;
    }
    return std::nullopt;
}

Routine DropShippedCopies(const std::string& flag, const Report& report) {
    const std::string root = InUpdateFolder("res/");
    Paths files = FilesBelow(root);
    std::erase_if(files, [&](const std::string& file) {
        return !BelongsTo(flag, root, file) || !ResManager::IsFileInApp("res/" + file.substr(root.size()));
    });
    return ForEachReported(files, report, PlatDependant::DeleteFile);
}

Routine CopyFromPackage(const std::string& flag, const Report& report) {
    return RetryRoutine(copyRetries, [=, done = NewDoneSet()] {
        const auto isWanted = [flag](const std::string& name) { return BelongsTo(flag, "assets/res/", name); };
        return ForEachEntry(ResManager::AndroidApkZipArchive(), isWanted, done, report, InstallShippedEntry);
    });
}

Routine CopyThroughList(std::string flag, Report report) {
    std::optional<Paths> files = BuiltInLines("res/list");
    if (!files)
        co_return;
    std::erase_if(*files, [&](const std::string& file) { return !BelongsTo(flag, "res/", file); });
    report.Raise("Count", static_cast<int>(files->size()));
    for (const std::string& file : *files) {
        report.Raise("Progress", file);
        co_yield ResManager::CopyFromStreamingAssets(file);
    }
}

Routine DropDescriptors(const std::string& flag, const Report& report) {
    const std::string variants = InUpdateFolder("resdesc/Assets/QuarrixRes/distribute/");
    if (!flag.empty())
        return ForEachReported(FilesBelow(variants + flag + "/"), report, PlatDependant::DeleteFile);
    return ForEachReported(FilesBelow(InUpdateFolder("resdesc/")), report, [variants](const std::string& file) {
        if (!file.starts_with(variants))
            PlatDependant::DeleteFile(file);
    });
}

Routine RefreshSet(std::string flag, Report report) {
    const std::string set = baseSet + flag;
    const std::optional<int> version = ShippedVersion(set);
    if (!version || !ResManager::IsCachedAssetOutOfDate(set, *version))
        co_return;
    if (flag.empty() && RecordedVersion(expansionSet).value_or(*version) < *version)
        ResManager::RecordCacheVersion(expansionSet, 0);
    report.Raise("FirstLoad", true);
    if (StreamingKind() == Streaming::Url)
        co_yield CopyThroughList(flag, report);
    else if (StreamingKind() == Streaming::Package && !ResManager::LoadAssetsFromApk())
        co_yield CopyFromPackage(flag, report);
    else
        co_yield DropShippedCopies(flag, report);
    co_yield DropDescriptors(flag, report);
    ResManager::RecordCacheVersion(set, *version);
}

void HandleExpansionEntry(ZipArchive& archive, const ZipEntry& entry) {
    if (ResManager::LoadAssetsFromObb() && entry.length == entry.compressedLength)
        return PlatDependant::DeleteFile(InUpdateFolder(entry.name));
    if (ResManager::LoadAssetsFromObb())
        Log::Warning("Compressed entry in obb file: {}", entry.name);
    Install(archive.Open(entry), InUpdateFolder(entry.name));
}

Routine RefreshExpansion(Report report) {
    if (!ResManager::ObbZipArchive())
        co_return;
    const int baseVersion = RecordedVersion(baseSet).value_or(0);
    if (RecordedVersion(expansionSet).value_or(0) != 0 || !VesperExt::LuaEvent::TrigClrEvent<bool>("CHECK_MAIN_OBB"))
        co_return;
    report.Raise("FirstLoad", true);
    co_yield RetryRoutine(copyRetries, [&, done = NewDoneSet()] {
        const auto isWanted = [](const std::string& name) { return name.starts_with("res/"); };
        return ForEachEntry(ResManager::ObbZipArchive(), isWanted, done, report, HandleExpansionEntry);
    });
    ResManager::RecordCacheVersion(expansionSet, baseVersion);
}

Routine RefreshAll(Report report) {
    if (SplitResManager::IsSplitResApp())
        co_return;
    ResManager::NonExistingFiles().Clear();
    co_yield RefreshSet("", report);
    for (const std::string& flag : ResManager::GetDistributeFlags())
        co_yield RefreshSet(flag, report);
    co_yield RefreshExpansion(report);
}

}

Routine ResManager::UpdateResourceBundleLocalAll(const ProgressReport& funcReport) {
    return Flattened(RefreshAll(funcReport));
}

Routine ResManager::UpdateResourceBundleLocal(const std::string& dflag, const ProgressReport& funcReport) {
    return Flattened(RefreshSet(dflag, funcReport));
}

Routine ResManager::UpdateResourceBundleObb(const ProgressReport& funcReport) {
    return Flattened(RefreshExpansion(funcReport));
}

void ResManager::UpdateResourceBundle(const Ref<AssetBundle>& bundle, const Bytes& buffer) {
    if (!bundle)
        return;
    IsCachedBundleOutOfDateThenUpdate(bundle,
                                      [&](const std::string& name, int) { return UpdateResourceBundle(name, buffer); });
    bundle->Unload(true);
}

bool ResManager::UpdateResourceBundle(const std::string& name, const Bytes& buffer) {
    const std::string file = name + ".ab";
    return !IsSafeName(file) || !Log::Failures([&] {
        Install(ViewOf(buffer), InUpdateFolder("res/" + file));
        return true;
    });
}

}
