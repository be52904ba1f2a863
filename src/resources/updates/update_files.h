#pragma once

#include "platform/engine/scene/routine_steps.h"
#include "resources/res_manager.h"

#include <unordered_set>

// What the routines that fill the update folder share.
namespace qx::Quarrix::VantelFramework {

using Report = ResManager::ProgressReport;
using Paths = std::vector<std::string>;

/// Where the shipped files lie: in a plain folder, in Android's package, or behind an address.
enum class Streaming { Folder, Package, Url };
Streaming StreamingKind();

std::string InUpdateFolder(std::string_view relativePath);
std::string InStreamingFolder(std::string_view relativePath);
/// The package's entry for a path below the streaming-assets folder.
std::string PackageEntryOf(const std::string& streamingPath);
/// Files::StaysInside, which also logs a name that does not.
bool IsSafeName(std::string_view relativeName);

/// Empty ones are dropped.
std::vector<std::string> LinesOf(std::string_view text);
std::vector<std::string> FieldsOf(std::string_view line);
/// Raises when the file cannot be read.
std::string ReadText(const std::string& path);
/// The files below a folder; none when it cannot be listed.
Paths FilesBelow(const std::string& folder);
/// With all that it holds. A missing one is no failure.
void DeleteFolder(const std::string& folder);

/// These write "<target>.tmp" and move that into place, so the target is never half written. A failure raises.
void Install(const Ref<Stream>& source, const std::string& target);
void Install(std::string_view content, const std::string& target);
/// For a step whose failure is to be passed over.
void IgnoringFailure(const std::function<void()>& step);

/// The archive; none raises.
Ref<ZipArchive> Readable(const Ref<ZipArchive>& archive);
/// None when the package has no such entry.
std::optional<std::string> ReadPackageText(const std::string& entryName);
bool InstallFromPackage(const std::string& entryName, const std::string& target);
/// Installs the entry "assets/<path>" at that path of the update folder.
void InstallShippedEntry(ZipArchive& package, const ZipEntry& entry);

/// A line "name|version"; the version is 0 when it is missing or no number.
struct VersionRecord {
    static VersionRecord Parse(std::string_view line);

    std::string name;
    int version = 0;
};

/// What the version table holds for the name, if that is a number.
std::optional<int> RecordedVersion(const std::string& name);

/// How a read of an archive is repeated.
struct Retries {
    /// With LastAsException the earlier failures are errors.
    enum class Level { Error, LastAsException, Exception };

    /// Logs the failure of that attempt, counted from 0. Call it in the catch block: it passes the last one on.
    void Fail(const std::exception& error, int attempt) const;

    Level level = Level::Error;
    int attempts = 10;
};

template <class Work>
auto Retry(Retries retries, const Work& work) {
    for (int attempt = 0;; ++attempt) {
        try {
            return work();
        } catch (const std::exception& error) {
            retries.Fail(error, attempt);
        }
    }
}
Engine::Routine RetryRoutine(Retries retries, std::function<Engine::Routine()> makeAttempt);

/// Whether no file can be placed at the path: a folder stands there, or a file stands where one of its folders must.
/// Such a file is left out, for no later attempt would place it either.
bool CannotBePlaced(const std::string& path);

/// Moves a pending update to its place. One that no start could place is logged and dropped, and the start goes on.
void MovePendingFile(const std::string& file, const std::string& target);

/// Lets a loop give up the frame after 200 ms of work:
///     if (slice.IsOver()) {
///         co_yield nullptr;
///         slice.Restart();
///     }
class TimeSlice {
public:
    bool IsOver() const;
    /// The next slice starts when the loop goes on, not with its next item.
    void Restart() { start = Now(); }

private:
    static uint32_t Now();

    uint32_t start = Now();
};

/// Reports "Count", and "Progress" before each item is handled, in time slices.
Engine::Routine ForEachReported(Paths items, Report report, std::function<void(const std::string&)> handle);

/// What earlier attempts have finished.
using DoneSet = std::shared_ptr<std::unordered_set<std::string>>;
inline DoneSet NewDoneSet() {
    return std::make_shared<DoneSet::element_type>();
}
/// ForEachReported for an archive's files. Those in `done` are only reported, and each that is handled joins them.
Engine::Routine ForEachEntry(Ref<ZipArchive> archive, std::function<bool(const std::string&)> isWanted, DoneSet done,
                             Report report, std::function<void(ZipArchive&, const ZipEntry&)> handle);

}
