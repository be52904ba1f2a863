#include "platform/engine/web/web_request.h"
#include "platform/runtime/io/files.h"
#include "resources/ondemand/split_res_manager.h"
#include "resources/updates/update_files.h"

#include <fmt/format.h>

namespace qx::Quarrix::VantelFramework {

using namespace Engine;

namespace {

constexpr std::string_view defaultSet = "default";
constexpr const char* oldFilesDeleted = "<delete old>";

/// The set's folder, relative to the update folder or the streaming assets.
std::string FolderOfSet(const std::string& set) {
    return set == defaultSet ? "spt/" : fmt::format("spt/{}/", set);
}

/// Whether a path that starts with `folder`, the set's own, is not that of another set.
bool BelongsTo(const std::string& set, const std::string& folder, const std::string& path) {
    return path.starts_with(folder) && (set != defaultSet || !path.starts_with(folder + "distribute/"));
}

/// The first line of a set's version file, when the update folder is older than that.
std::optional<VersionRecord> NewerVersion(const std::string& file) {
    const VersionRecord shipped = VersionRecord::Parse(file.substr(0, file.find_first_of("\r\n")));
    const bool isNewer = !shipped.name.empty() && ResManager::IsCachedAssetOutOfDate(shipped.name, shipped.version);
    return isNewer ? std::optional(shipped) : std::nullopt;
}

Routine RefreshFromFolder(std::string set, Report report) {
    std::string file;
    IgnoringFailure([&] { file = ReadText(InStreamingFolder(FolderOfSet(set) + "version.txt")); });
    if (const std::optional<VersionRecord> shipped = NewerVersion(file)) {
        report.Raise("FirstLoad", true);
        co_yield ResManager::CopyOrDeleteDecompressedScript(set, report);
        ResManager::RecordCacheVersion(shipped->name, shipped->version);
    }
}

Routine RefreshFromPackage(std::string set, Report report, DoneSet done) {
    const std::string folder = "assets/" + FolderOfSet(set);
    const std::optional<VersionRecord> shipped = NewerVersion(ReadPackageText(folder + "version.txt").value_or(""));
    if (!shipped)
        co_return;
    report.Raise("FirstLoad", true);
    if (!done->contains(oldFilesDeleted))
        co_yield ResManager::DeleteDecompressedScript(set, report);
    done->insert(oldFilesDeleted);
    if (!ResManager::LoadAssetsFromApk()) {
        co_yield ForEachEntry(
            ResManager::AndroidApkZipArchive(), [&](const std::string& name) { return BelongsTo(set, folder, name); },
            done, report, InstallShippedEntry);
    }
    ResManager::RecordCacheVersion(shipped->name, shipped->version);
}

Routine RefreshFromUrl(std::string set, Report report) {
    const Ref<WebRequest> request = New<WebRequest>(InStreamingFolder(fmt::format("spt/{}.ab", set)));
    co_yield request;
    if (request->isDone() && !request->error())
        co_yield ResManager::DecompressScriptBundleAsync(AssetBundle::LoadFromMemory(request->bytes()), report);
}

void ExtractScript(AssetBundle& bundle, const std::string& indexLine) {
    const std::vector<std::string> fields = FieldsOf(indexLine);
    if (fields.size() < 2 || !IsSafeName(fields[0]))
        return;
    if (const Ref<TextAsset> script = bundle.LoadAsset<TextAsset>(fields[1])) {
        Install(ViewOf(script->bytes()), InUpdateFolder("spt/" + fields[0]));
        EngineObject::DestroyImmediate(script);
    }
}

Routine ExtractScripts(Ref<AssetBundle> bundle, Report report) {
    if (!bundle)
        co_return;
    VersionRecord record;
    const auto keep = [&](const std::string& name, int version) {
        record = {name, version};
        return true;
    };
    if (ResManager::IsCachedBundleOutOfDateThenUpdate(bundle, keep)) {
        report.Raise("FirstLoad", true);
        if (const Ref<TextAsset> index = bundle->LoadAsset<TextAsset>("index"))
            co_yield ForEachReported(LinesOf(index->text()), report,
                                     [&](const std::string& line) { ExtractScript(*bundle, line); });
        ResManager::RecordCacheVersion(record.name, record.version);
    }
    bundle->Unload(true);
}

}

Routine ResManager::DecompressScriptBundle(const std::string& bundleName, const ProgressReport& funcReport) {
    if (SplitResManager::IsSplitResApp() || !IsSafeName(bundleName))
        return GetEmptyEnumerator();
    if (StreamingKind() != Streaming::Package)
        return Flattened(
            (StreamingKind() == Streaming::Url ? RefreshFromUrl : RefreshFromFolder)(bundleName, funcReport));
    return Flattened(
        RetryRoutine({}, [=, done = NewDoneSet()] { return RefreshFromPackage(bundleName, funcReport, done); }));
}

void ResManager::DecompressScriptBundle(const Ref<AssetBundle>& bundle) {
    RunToEnd(ExtractScripts(bundle, nullptr));
}

Routine ResManager::DecompressScriptBundleAsync(const Ref<AssetBundle>& bundle, const ProgressReport& funcReport) {
    return Flattened(ExtractScripts(bundle, funcReport));
}

Routine ResManager::DeleteDecompressedScript(const std::string& bundleName, const ProgressReport& funcReport) {
    if (!IsSafeName(bundleName))
        return GetEmptyEnumerator();
    const std::string folder = InUpdateFolder(FolderOfSet(bundleName));
    Paths files = FilesBelow(folder);
    std::erase_if(files, [&](const std::string& file) { return !BelongsTo(bundleName, folder, file); });
    return ForEachReported(files, funcReport, PlatDependant::DeleteFile);
}

Routine ResManager::CopyDecompressedScript(const std::string& bundleName, const ProgressReport& funcReport) {
    if (!IsSafeName(bundleName))
        return GetEmptyEnumerator();
    Paths files = FilesBelow(InStreamingFolder(FolderOfSet(bundleName)));
    std::erase_if(files, [](const std::string& file) { return !file.ends_with(".lua"); });
    return ForEachReported(files, funcReport, [](const std::string& file) {
        const std::string target = InUpdateFolder(file.substr(InStreamingFolder("").size()));
        IgnoringFailure([&] { Install(PlatDependant::OpenRead(file), target); });
    });
}

}
