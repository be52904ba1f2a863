/*
 * Holds the steps from which updates are put together: finding paths, reading texts and archives,
 * putting files in place, and repeating work that fails. Each write goes through InstallWith,
 * which fills a temporary file and then moves it over the target. Long loops run as routines that
 * report progress and give up the frame when their time slice is over. RetryRoutine starts a
 * failed routine afresh, and a done set shared between the attempts lets ForEachEntry pass over
 * the entries it has already dealt with.
 */
#include "resources/updates/update_files.h"

#include "foundation/logging/log.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/frame/clock.h"
#include "platform/runtime/io/files.h"
#include "platform/runtime/strings.h"

#include <filesystem>

namespace qx::Quarrix::VantelFramework {

using namespace Engine;

namespace {

constexpr uint32_t sliceMilliseconds = 200;

void InstallWith(const std::string& target, const std::function<void(const Ref<Stream>&)>& write) {
    const std::string temporary = target + ".tmp";
    const Ref<Stream> stream = PlatDependant::OpenWrite(temporary, true);
    if (!stream)
        throw IOException(temporary + " cannot be written.");
    try {
        write(stream);
        // Closed before the move, so that the file is complete when it takes the target's name.
        stream->Close();
        PlatDependant::MoveFile(temporary, target);
    } catch (const std::exception&) {
        // Without this a failed write would leave its ".tmp" file in the folder. The target has
        // not been written to.
        PlatDependant::DeleteFile(temporary);
        throw;
    }
}

}

Streaming StreamingKind() {
    // A path with "://" is an address and cannot be opened as a folder. On Android it leads into
    // the package, elsewhere to a URL.
    if (!Strings::Contains(Application::streamingAssetsPath(), "://"))
        return Streaming::Folder;
    return Application::platform() == RuntimePlatform::Android ? Streaming::Package : Streaming::Url;
}

std::string InUpdateFolder(std::string_view relativePath) {
    return fmt::format("{}/{}", ResManager::UpdatePath(), relativePath);
}

std::string InStreamingFolder(std::string_view relativePath) {
    return fmt::format("{}/{}", Application::streamingAssetsPath(), relativePath);
}

std::string PackageEntryOf(const std::string& streamingPath) {
    // The root is replaced before the slashes are turned, while it still matches the path as it
    // was given. With the root R, "R/res\a.ab" becomes "assets/res/a.ab".
    return Strings::Replace(Strings::Replace(streamingPath, Application::streamingAssetsPath(), "assets"), "\\", "/");
}

bool IsSafeName(std::string_view relativeName) {
    const bool isSafe = Files::StaysInside(relativeName);
    if (!isSafe)
        Log::Error("Skipped a name that leaves its folder: {}", relativeName);
    return isSafe;
}

std::vector<std::string> LinesOf(std::string_view text) {
    return Strings::Split(text, "\r\n", Strings::EmptyFields::Drop);
}

std::vector<std::string> FieldsOf(std::string_view line) {
    return Strings::Split(line, "|", Strings::EmptyFields::Drop);
}

std::string ReadText(const std::string& path) {
    return DecodeText(Files::ReadAll(path));
}

Paths FilesBelow(const std::string& folder) {
    const Array<std::string> files = PlatDependant::GetAllFiles(folder);
    return files ? files.Items() : Paths();
}

void DeleteFolder(const std::string& folder) {
    // The test makes a missing folder pass quietly, and leaves a plain file of that name alone.
    if (std::filesystem::is_directory(Files::SystemPath(folder)))
        std::filesystem::remove_all(folder);
}

void Install(const Ref<Stream>& source, const std::string& target) {
    InstallWith(target, [&](const Ref<Stream>& stream) { PlatDependant::CopyTo(source, stream); });
}

void Install(std::string_view content, const std::string& target) {
    InstallWith(target, [&](const Ref<Stream>& stream) { stream->Write(content); });
}

void IgnoringFailure(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception&) {
        return;
    }
}

Ref<ZipArchive> Readable(const Ref<ZipArchive>& archive) {
    if (!archive)
        throw Exception("Apk Archive Cannot be read.");
    return archive;
}

// A missing entry gives none, but a package that cannot be had raises, so the two cases stay
// apart.
std::optional<std::string> ReadPackageText(const std::string& entryName) {
    const Ref<ZipArchive> package = Readable(ResManager::AndroidApkZipArchive());
    const std::optional<ZipEntry> entry = package->Find(entryName);
    return entry ? std::optional(DecodeText(package->Open(*entry)->ReadToEnd())) : std::nullopt;
}

bool InstallFromPackage(const std::string& entryName, const std::string& target) {
    const Ref<ZipArchive> package = Readable(ResManager::AndroidApkZipArchive());
    const std::optional<ZipEntry> entry = package->Find(entryName);
    // Without the entry the target stays as it is, and the caller gets false.
    if (entry)
        Install(package->Open(*entry), target);
    return entry.has_value();
}

// Cuts off the first seven characters without looking at them, so callers must pass only entries
// below "assets/". "assets/res/a.ab" is installed as "res/a.ab".
void InstallShippedEntry(ZipArchive& package, const ZipEntry& entry) {
    Install(package.Open(entry), InUpdateFolder(entry.name.substr(std::string_view("assets/").size())));
}

// "ui|12" gives ui and 12, while "ui" and "ui|x" give version 0. Fields after the second are
// ignored. An empty line gives an empty name, which ReadVersionFile takes as no record.
VersionRecord VersionRecord::Parse(std::string_view line) {
    const std::vector<std::string> fields = FieldsOf(line);
    return {fields.empty() ? "" : fields[0], fields.size() > 1 ? Strings::TryParseInt(fields[1]).value_or(0) : 0};
}

void Retries::Fail(const std::exception& error, int attempt) const {
    // Attempts count from 0, so with 10 of them the last is number 9.
    const bool isLast = attempt + 1 >= attempts;
    const std::string text = isLast ? FullText(error) : fmt::format("{}\nNeed Retry {}", FullText(error), attempt);
    if (level == Level::Exception || (level == Level::LastAsException && isLast))
        Log::Exception("{}", text);
    else
        Log::Error("{}", text);
    // Raises again the exception being handled. Outside a catch block there is none, and the
    // program would end.
    if (isLast)
        throw;
}

Routine RetryRoutine(Retries retries, std::function<Routine()> makeAttempt) {
    // The two counters stay equal only while each attempt fails. After one failure both are 1 and
    // the loop goes on; after a success attempt is 1 and failures still 0, so it ends.
    for (int attempt = 0, failures = 0; attempt == failures; ++attempt) {
        co_yield Catching(makeAttempt(), [&](const std::exception& error) { retries.Fail(error, failures++); });
    }
}

uint32_t TimeSlice::Now() {
    return Clock::Ticks();
}

void MovePendingFile(const std::string& file, const std::string& target) {
    if (!CannotBePlaced(target))
        return PlatDependant::MoveFile(file, target);
    Log::Error("A pending update cannot take its place, and is dropped: {}", file);
    PlatDependant::DeleteFile(file);
}

bool TimeSlice::IsOver() const {
    // Unsigned subtraction stays right when the tick count wraps: from 100 before the wrap to 150
    // after it gives 250. Exactly 200 is not over yet.
    return Now() - start > sliceMilliseconds;
}

bool CannotBePlaced(const std::string& path) {
    namespace fs = std::filesystem;
    // With an error code the queries below do not raise, so a path that cannot be examined does
    // not stop the caller.
    std::error_code error;
    const fs::path target(path);
    // A name such as "out/." stands for a folder.
    if (target.filename() == "." || target.filename() == ".." || fs::is_directory(target, error))
        return true;
    // Up to the first folder that stands: those above it are folders too.
    for (fs::path folder = target.parent_path(); !folder.empty() && folder != folder.root_path();
         folder = folder.parent_path()) {
        const fs::file_status status = fs::status(folder, error);
        // The nearest thing that exists decides. For "u/a/b.txt" with no "u/a", the folder "u"
        // gives false; if "u/a" is a file, the answer is true.
        if (fs::exists(status))
            return !fs::is_directory(status);
    }
    return false;
}

// The parameters are taken by value because a coroutine outlives the call that made it, and a
// reference could dangle after the first yield.
Routine ForEachReported(Paths items, Report report, std::function<void(const std::string&)> handle) {
    report.Raise("Count", static_cast<int>(items.size()));
    TimeSlice slice;
    for (const std::string& item : items) {
        report.Raise("Progress", item);
        handle(item);
        // Checked after the item, so each slice handles at least one. With items of 90 ms the
        // frame is given up after the third, at 270 ms.
        if (slice.IsOver()) {
            co_yield nullptr;
            slice.Restart();
        }
    }
}

Routine ForEachEntry(Ref<ZipArchive> archive, std::function<bool(const std::string&)> isWanted, DoneSet done,
                     Report report, std::function<void(ZipArchive&, const ZipEntry&)> handle) {
    // The names are gathered first, so that the count is known before any work starts. It includes
    // folders and finished entries, and so stays the same from one attempt to the next.
    Paths names;
    for (const ZipEntry& entry : Readable(archive)->Entries())
        if (isWanted(entry.name))
            names.push_back(entry.name);
    // The lambda refers to variables of this coroutine, which stays suspended here while the inner
    // routine runs.
    co_yield ForEachReported(names, report, [&](const std::string& name) {
        if (done->contains(name))
            return;
        if (const std::optional<ZipEntry> entry = archive->Find(name); entry && !entry->IsFolder() && IsSafeName(name))
            handle(*archive, *entry);
        // Only reached when the handling did not raise, so a failed entry is tried again. Folders
        // and refused names join too, and are not looked up again on a retry.
        done->insert(name);
    });
}

}
