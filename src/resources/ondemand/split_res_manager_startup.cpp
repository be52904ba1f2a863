/*
 * Brings the device's files in line with the package at start-up, in routines that give the frame
 * back when their time slice is over. CheckVersions compares the version table with the build,
 * picks a first run, a reconciliation or neither, and has the archive of a limited build unpacked.
 * The table is written after the lists it stands for, so a run that stops early is repeated at the
 * next start. MovePendingUpdate is a separate path that installs the pending folder and merges its
 * lists into the local one.
 */
#include "app/components/lua_behaviour.h"
#include "foundation/logging/log.h"
#include "platform/runtime/io/files.h"
#include "platform/runtime/strings.h"
#include "resources/ondemand/split_res_manager.h"
#include "resources/updates/update_files.h"

namespace qx {

using namespace Engine;
using namespace Quarrix::VantelFramework;

namespace {

using Manager = SplitResManager;

constexpr const char* shippedList = "InAppSplitResList.txt";
constexpr const char* listUpdateName = "SplitResInfoList.txt";

std::string ServerListPath() {
    return InUpdateFolder("ServerAllResList.txt");
}

/// The key whose line shows that this kind of build has written the version table.
std::string MarkerKey() {
    // A build that has both flags is marked by "split_res".
    return ResManager::GetDistributeFlags().Contains("split_res") ? "split_res" : "split_limit_res";
}

bool IsVersionTableComplete() {
    const std::vector<std::string> lines = LinesOf(Strings::ToLower(ReadText(Manager::UpdateVersionPath())));
    const auto has = [&](const std::string& key) {
        return std::ranges::any_of(lines, [&](const std::string& line) { return line.starts_with(key); });
    };
    return has("cdn") && has(MarkerKey());
}

// Text that is no number counts as 0, and a missing line as -1. Device 13 against build 12 is up
// to date. 12 against 12 is so only if the marker's line is at least 12, and 11 against 12 is not.
bool IsUpToDate() {
    const auto number = [](const std::string& text) { return Strings::TryParseInt(text).value_or(0); };
    const int device = number(Manager::UpdateAppResVersion());
    const int build = number(Manager::BuildAppSplitResVersion);
    return device > build || (device == build && number(Manager::GetUpdateVersionByKey(MarkerKey())) >= device);
}

bool CopyShipped(const std::string& name, const std::string& target) {
    return Manager::CopyStreamingToUpdateFile(InStreamingFolder(name), target);
}

bool CopyServerFiles() {
    return CopyShipped("AllResList.txt", ServerListPath()) &&
           CopyShipped(Manager::SplitResGroupInfoFile, InUpdateFolder("ServerSplitResGroupInfo.txt")) &&
           CopyShipped(Manager::ConfigFile, InUpdateFolder(Manager::ConfigFile));
}

void DeleteScriptsFiles() {
    PlatDependant::DeleteFile(InUpdateFolder(Manager::ServerConfigFile));
    PlatDependant::DeleteFile(Manager::CdnPath());
}

void ClearDownloadArea(const Report& report) {
    DeleteFolder(Manager::UpdateResDir());
    report.Raise("Progress", "clear " + Manager::UpdateResDir());
}

Routine FirstRun(Report report) {
    report.Raise("FirstLoad", true);
    report.Raise("Count", 5);
    // A failure here ends the clearing, but not the first run.
    IgnoringFailure([&] {
        for (const std::string folder : {"videos", "res", "spt"}) {
            DeleteFolder(InUpdateFolder(folder));
            report.Raise("Progress", "clear " + folder);
        }
        ClearDownloadArea(report);
    });
    if (CopyShipped(shippedList, Manager::LocalListPath()) && CopyServerFiles()) {
        DeleteScriptsFiles();
        report.Raise("Progress", "create LocalSplitResList and BuildAppSplitResAllList");
        // Written last, because CheckVersions takes a missing table for a first run. If a copy
        // failed there is no table, and the next start tries again.
        Manager::CreateVersionPath(Manager::UpdateVersionPath(), Manager::BuildAppSplitResVersion, "0");
        report.Raise("Progress", "create Version");
    } else {
        Console::Error("CheckUpdateResAndAppResVersion first is ERROR!!!!!");
    }
    co_yield Manager::CheckUnStreamingResZip(report);
}

Routine StartOver(const char* complaint, const Report& report) {
    // Goes first, so that a restart that is interrupted counts as a first run at the next start.
    PlatDependant::DeleteFile(Manager::UpdateVersionPath());
    Console::Error(complaint);
    return FirstRun(report);
}

/// Brings the local list in line with the list of a new build, and deletes the files that no longer match.
Routine Reconcile(Report report) {
    report.Raise("FirstLoad", true);
    report.Raise("Count", 3);
    TimeSlice slice;
    // The line to write for each local file. Downloads append to the list, so only a file's last line describes it.
    const Dictionary<std::string, Ref<SplitResInfo>> local;
    Manager::SplitResInfoCallFun(Manager::LocalListPath(),
                                 [&](const Ref<SplitResInfo>& entry) { local.Set(entry->GetLocalFileName(), entry); });
    report.Raise("Progress", "SplitResInfo [localSplitResListUrl]");
    if (slice.IsOver()) {
        co_yield nullptr;
        slice.Restart();
    }

    // Whole lines find the entries that did not change at all. The map finds the same file under a
    // changed line.
    std::unordered_set<std::string> buildLines;
    const Manager::EntryMap buildFiles;
    std::vector<Ref<SplitResInfo>> forced;
    Manager::SplitResInfoCallFun(ServerListPath(), [&](const Ref<SplitResInfo>& entry) {
        buildLines.insert(entry->ResInfo);
        buildFiles.Set(entry->FileNameHash, entry);
        if (entry->DownloadType == SplitBundleDownloadType::ForcedDownload)
            forced.push_back(entry);
    });
    report.Raise("Progress", "SplitResInfo [buildAppSplitResAllListUrl]");
    if (slice.IsOver()) {
        co_yield nullptr;
        slice.Restart();
    }

    std::vector<Ref<SplitResInfo>> stale;
    for (const auto& [file, entry] : local) {
        if (buildLines.contains(entry->ResInfo))
            continue;
        // If the build has the same version under another line, say "select" turned into "video"
        // at version 5, the file stays and takes the new line. With version 6 in the build, or no
        // entry, the file is stale. Removal waits for the next loop, so no key leaves the map
        // while it is walked.
        if (const auto same = buildFiles.GetOr(entry->FileNameHash, nullptr); same && same->ResVer == entry->ResVer)
            local.Set(file, same);
        else
            stale.push_back(entry);
    }
    report.Raise("Progress", "init [OutListInfoList]");
    report.Raise("Count", static_cast<int>(stale.size()));
    for (const Ref<SplitResInfo>& entry : stale) {
        report.Raise("Progress", entry->FileName);
        // The old list and version table are still on disk while files are deleted, so a run that
        // stops here is repeated.
        entry->DeleteFile();
        local.Remove(entry->GetLocalFileName());
        if (slice.IsOver()) {
            co_yield nullptr;
            slice.Restart();
        }
    }
    // Added after the removals, so that a forced file whose old version was just deleted is listed
    // again, with the build's line.
    for (const Ref<SplitResInfo>& entry : forced)
        local.Set(entry->GetLocalFileName(), entry);

    report.Raise("Count", 2);
    std::string text;
    for (const auto& [file, entry] : local)
        text += entry->ResInfo + "\n";
    // The list has to come before the table: once the table holds the build's version and marker,
    // the next start no longer reconciles.
    Install(text, Manager::LocalListPath());
    report.Raise("Progress", "create [localSplitResListUrl]");
    // The "resex" version is read from the old table before that is replaced, so it carries over.
    Manager::CreateVersionPath(Manager::UpdateVersionPath(), Manager::BuildAppSplitResVersion,
                               Manager::UpdateAppResExVersion());
    report.Raise("Progress", "create [UpdateVersionPath]");
}

Routine CheckVersions(Report report) {
    if (!Manager::IsSplitResApp())
        co_return;
    // FirstRun ends with the unpacking itself, so nothing is left to do after it.
    if (!Files::Exists(Manager::UpdateVersionPath())) {
        co_yield FirstRun(report);
        co_return;
    }
    if (!IsVersionTableComplete())
        co_yield StartOver("CheckUpdateResAndAppResVersion first is split no UpdateVersion !!!!!", report);
    // Also reached after a start over. If that succeeded, the table holds the build's version and
    // marker, and this block is skipped.
    if (!IsUpToDate()) {
        ClearDownloadArea(report);
        DeleteScriptsFiles();
        // Reconcile reads both lists, so the server list must be the new build's and the local one
        // must exist.
        if (!CopyServerFiles() || !Files::Exists(Manager::LocalListPath()))
            co_yield StartOver("CheckUpdateResAndAppResVersion first [def res]  is ERROR!!!!!", report);
        co_yield Reconcile(report);
    }
    co_yield Manager::CheckUnStreamingResZip(report);
}

}

Routine SplitResManager::CheckUpdateResAndAppResVersion(const Report& report) {
    return Flattened(CheckVersions(report));
}

Routine SplitResManager::CheckUnStreamingResZip(Report report) {
    if (!IsSplitLimitResApp())
        co_return;
    if (!Files::Exists(StreamingResUnZipFlagFile())) {
        const auto unpacking =
            ResManager::UnzipPackageStreamingResZipPathBackground(StreamingResZipPath(), StreamingResUnZipFlagFile());
        for (float shown = 0; !unpacking->Done; co_yield New<WaitForEndOfFrame>()) {
            // This is no measure of the work, which runs in the background: the value climbs by
            // 0.02 a frame and starts again from 0 after 2.
            shown = shown + 0.02f > 2 ? 0 : shown + 0.02f;
            report.Raise("Run", shown);
        }
        if (report) {
            report("Run", 1);
            co_yield New<WaitForEndOfFrame>();
        }
        // A failure is reported and logged, then raised after half a second, so the completion
        // call below is not reached.
        if (const std::string error = unpacking->Error.Get().value_or(""); !error.empty()) {
            report.Raise("Error", nullptr);
            Log::Exception("{}", error);
            co_yield New<WaitForSeconds>(0.5f);
            throw Exception(error);
        }
    }
    LuaBehaviour::SplitLimitUnZipResOnComplete();
}

Routine SplitResManager::MovePendingUpdate(Report report) {
    const std::string folder = InUpdateFolder("pending/");
    // One that an interrupted run has left is not a pending file: the newer updates are merged over it.
    const std::string accumulator = fmt::format("{}{}.temp", folder, listUpdateName);
    Paths files = FilesBelow(folder);
    // Tested before the accumulator is taken out of the list: if that is the one file left, its
    // entries still have to reach the local list.
    if (files.empty())
        co_return;
    std::erase(files, accumulator);
    // A merge that was killed leaves its unfinished output, and both of its inputs.
    if (const std::string unfinished = accumulator + ".tmp"; std::erase(files, unfinished) > 0)
        PlatDependant::DeleteFile(unfinished);
    report.Raise("PendingUpdate", true);
    report.Raise("Count", static_cast<int>(files.size()));
    TimeSlice slice;
    for (std::string& file : files) {
        // The first list is moved to the accumulator when there is none yet, and later ones are
        // merged over it. The name is blanked so that the second loop moves nothing for it but
        // still reports a step, which keeps the steps equal to "Count".
        if (file.ends_with(listUpdateName))
            MergeSplitResInfoFile(accumulator, std::exchange(file, ""), accumulator, true);
        if (slice.IsOver()) {
            co_yield nullptr;
            slice.Restart();
        }
    }
    for (const std::string& file : files) {
        Log::Info("Moving pending update: {}", file);
        report.Raise("Progress", file.empty() ? Value() : Value(file));
        if (!file.empty())
            MovePendingFile(file, InUpdateFolder(file.substr(folder.size())));
        if (slice.IsOver()) {
            co_yield nullptr;
            slice.Restart();
        }
    }
    // Without the shipped list as a base, the pending entries alone would become the whole local
    // list.
    if (!Files::Exists(LocalListPath()))
        CopyShipped(shippedList, LocalListPath());
    // Comes after the moves, so that the list gains entries once their files have been handled. If
    // the run stops earlier, the accumulator waits for the next one. Without an accumulator
    // nothing changes.
    MergeSplitResInfoFile(LocalListPath(), accumulator, LocalListPath(), true);
    if (slice.IsOver()) {
        co_yield nullptr;
        slice.Restart();
    }
}

void SplitResManager::MovePendingUpdateAllFile() {
    // Takes the same steps within a single call, with no receiver for the progress.
    RunToEnd(MovePendingUpdate(nullptr));
}

}
