#include "foundation/logging/log.h"
#include "platform/runtime/io/files.h"
#include "resources/ondemand/split_res_manager.h"
#include "resources/updates/update_files.h"

namespace qx::Quarrix::VantelFramework {

using namespace Engine;

namespace {

constexpr std::string_view diffEnding = ".resindex.diff.txt";

/// The lines of an index or a diff, by their first field.
struct KeyedLines {
    KeyedLines(const std::string& path, bool isDiff) {
        for (const std::string& line : LinesOf(ReadText(path))) {
            if (const std::vector<std::string> fields = FieldsOf(line); !fields.empty()) {
                // In a diff, a key alone deletes.
                inOrder.emplace_back(fields[0], isDiff && fields.size() == 1 ? "" : line);
                last[fields[0]] = inOrder.back().second;
            }
        }
    }

    std::vector<std::pair<std::string, std::string>> inOrder;
    std::unordered_map<std::string, std::string> last;
};

std::string Merged(const KeyedLines& old, const KeyedLines& diff) {
    std::string text;
    const auto write = [&](const std::string& line) { text += line.empty() ? "" : line + "\n"; };
    for (const auto& [key, line] : old.inOrder)
        if (line == old.last.at(key))
            write(diff.last.contains(key) ? diff.last.at(key) : line);
    for (const auto& [key, line] : diff.inOrder)
        if (line == diff.last.at(key) && !old.last.contains(key))
            write(line);
    return text;
}

bool Merge(const std::string& oldPath, const std::string& diffPath, const std::string& newPath) {
    if (SplitResManager::IsSplitResApp()) {
        SplitResManager::MergeSplitResInfoFile(oldPath, diffPath, newPath, true);
        return !Files::Exists(diffPath);
    }
    return Log::Failures([&] {
        Install(Merged({oldPath, false}, {diffPath, true}), newPath);
        return true;
    });
}

/// The index that a diff applies to. One that lies in the package is copied into the update folder first.
std::optional<std::string> BaseOf(const std::string& index) {
    std::string installed = InUpdateFolder(index);
    if (Files::Exists(installed))
        return installed;
    if (StreamingKind() == Streaming::Folder && Files::Exists(InStreamingFolder(index)))
        return InStreamingFolder(index);
    const auto copy = [&] { return InstallFromPackage("assets/" + index, installed); };
    if (StreamingKind() == Streaming::Package && ResManager::LoadAssetsFromApk() && Retry({}, copy))
        return installed;
    return std::nullopt;
}

/// A diff whose merge fails stays, for the next start.
void InstallDiff(const std::string& diff, const std::string& index) {
    const std::optional<std::string> base = BaseOf(index);
    if (!base)
        PlatDependant::MoveFile(diff, InUpdateFolder(index));
    else if (Merge(*base, diff, InUpdateFolder(index)))
        PlatDependant::DeleteFile(diff);
}

}

Routine ResManager::MovePendingUpdate(const ProgressReport& funcReport) {
    return SplitResManager::IsSplitResApp() ? SplitResManager::MovePendingUpdate(funcReport)
                                            : MovePendingUpdateBase(funcReport);
}

void ResManager::MovePendingUpdate() {
    RunToEnd(MovePendingUpdate(nullptr));
}

Routine ResManager::MovePendingUpdateBase(ProgressReport funcReport) {
    const std::string folder = InUpdateFolder("pending/");
    const Paths files = FilesBelow(folder);
    if (files.empty())
        co_return;
    funcReport.Raise("PendingUpdate", true);
    funcReport.Raise("Count", static_cast<int>(files.size()));
    TimeSlice slice;
    for (const std::string& file : files) {
        Log::Info("Moving pending update: {}", file);
        funcReport.Raise("Progress", file);
        const std::string relative = file.substr(folder.size());
        if (relative.ends_with(diffEnding)) {
            InstallDiff(file, relative.substr(0, relative.size() - diffEnding.size()));
            continue;
        }
        MovePendingFile(file, InUpdateFolder(relative));
        if (slice.IsOver()) {
            co_yield nullptr;
            slice.Restart();
        }
    }
}

void ResManager::MergeResIndexDiff(const std::string& oldpath, const std::string& diffpath,
                                   const std::string& newpath) {
    Merge(oldpath, diffpath, newpath);
}

}
