/*
 * Wraps file system calls so that failures become errors that name the path. ThrowError is the
 * common way out and picks the error type from the errno value. Whole-file writes and moves across
 * file systems go through Replace, which fills a temporary file beside the target and renames it.
 * IsUnfinished recognises those temporary names, so its pattern and the one in Replace must change
 * together.
 */
#include "platform/runtime/io/files.h"

#include "platform/runtime/io/stream.h"
#include "platform/runtime/strings.h"

#include <fmt/format.h>

#include <unistd.h>

#include <filesystem>

namespace qx::Files {

namespace {

bool HasFolder(const std::string& path) {
    std::error_code ignored;
    // A bare file name has an empty folder, which stands for the current one and counts as
    // present.
    return FolderOf(path).empty() || std::filesystem::is_directory(FolderOf(path), ignored);
}

constexpr std::string_view unfinishedEnd = ".tmp";

/// The name that `Replace` gives its file while it writes: the target's, the writing thread's number, and the end.
bool IsUnfinished(std::string_view name) {
    if (!name.ends_with(unfinishedEnd))
        return false;
    name.remove_suffix(unfinishedEnd.size());
    const size_t dot = name.find_last_of('.');
    // For "a.json.4711.tmp" the digits after the last remaining dot are 4711, so it matches.
    // "notes.tmp" has no second dot, and ".12.tmp" has no target name before it; neither matches.
    return dot != std::string_view::npos && dot > 0 && dot + 1 < name.size() &&
           name.find_first_not_of("0123456789", dot + 1) == std::string_view::npos;
}

/// Lets `fill` make a file beside the target, which then takes its place.
void Replace(const std::string& path, const std::function<void(const std::string&)>& fill) {
    // The thread number keeps two threads that write the same target from sharing a temporary
    // file. Being beside the target keeps the rename within one folder.
    const std::string temporary = fmt::format("{}.{}{}", path, gettid(), unfinishedEnd);
    try {
        fill(temporary);
        if (std::rename(SystemPath(temporary), SystemPath(path)) != 0)
            ThrowError(errno, path);
    } catch (const std::exception&) {
        // The result is ignored, since fill may have failed before it made the file; the first
        // error is the one passed on.
        unlink(SystemPath(temporary));
        throw;
    }
}

}

bool Exists(const std::string& path) {
    std::error_code ignored;
    const auto status = std::filesystem::status(path, ignored);
    // The system would read a path only up to a zero character and answer for another file, so
    // such a path counts as missing.
    return path.find('\0') == std::string::npos && exists(status) && !is_directory(status);
}

std::string FolderOf(const std::string& path) {
    return std::filesystem::path(path).parent_path();
}

void CreateFolder(const std::string& path) {
    std::error_code error;
    if (!path.empty())
        std::filesystem::create_directories(SystemPath(path), error);
    if (error)
        ThrowError(error.value(), path);
}

void Delete(const std::string& path) {
    if (unlink(SystemPath(path)) == 0)
        return;
    // errno is copied first because the calls in HasFolder can overwrite it.
    if (const int error = errno; error != ENOENT || !HasFolder(path))
        ThrowError(error, path);
}

void Move(const std::string& from, const std::string& to) {
    // With the source checked first, an ENOENT from rename points to the target's folder, and the
    // error can name the target.
    if (!Exists(from))
        ThrowError(ENOENT, from);
    if (std::rename(SystemPath(from), SystemPath(to)) == 0)
        return;
    // EXDEV means that the two paths are on different file systems, where rename cannot work. The
    // file is then copied, and the source is deleted only after the copy has taken its place.
    if (errno != EXDEV)
        ThrowError(errno, to);
    Replace(to, [&](const std::string& temporary) {
        if (std::error_code error; !std::filesystem::copy_file(from, temporary, error))
            ThrowError(error.value(), to);
    });
    Delete(from);
}

std::string ReadAll(const std::string& path) {
    return New<FileStream>(path, FileMode::Read)->ReadToEnd();
}

void WriteAtomically(const std::string& path, std::string_view content) {
    CreateFolder(FolderOf(path));
    Replace(path, [&](const std::string& temporary) { New<FileStream>(temporary, FileMode::Create)->Write(content); });
}

int DeleteUnfinishedWrites(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    int deleted = 0;
    // An error ends the walk without raising: a missing folder gives 0, and a later failure gives
    // the count so far.
    for (auto entry = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error))
        if (entry->is_regular_file(error) && IsUnfinished(entry->path().filename().native()) &&
            fs::remove(entry->path(), error))
            ++deleted;
    return deleted;
}

bool StaysInside(std::string_view relativeName) {
    const std::vector<std::string> steps = Strings::Split(relativeName, "/\\");
    // A leading separator shows up as an empty first step. "a/../b" is refused although it would
    // end inside, while "a..b" is an ordinary name and passes.
    return !steps.front().empty() && std::ranges::find(steps, "..") == steps.end() &&
           relativeName.find('\0') == std::string_view::npos;
}

const char* SystemPath(const std::string& path) {
    if (path.find('\0') != std::string::npos)
        throw ArgumentException("A path cannot hold a zero character.");
    return path.c_str();
}

void ThrowError(int errorNumber, const std::string& path) {
    const std::string message = fmt::format("{}: \"{}\"", std::generic_category().message(errorNumber), path);
    // ENOENT alone is split further: if the folder is there, the file is what is missing,
    // otherwise the folder is.
    if (errorNumber != ENOENT)
        throw IOException(message);
    if (HasFolder(path))
        throw FileNotFoundException(message);
    throw DirectoryNotFoundException(message);
}

}
