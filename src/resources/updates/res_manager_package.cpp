/*
 * Answers where the game's shipped files lie and reads them, from the package, the expansion file
 * or plain folders. The settings are shared by all threads, while each thread opens its own
 * streams and archives and keeps them between calls. Init supplies the expansion file's path, and
 * until then its readers give none. ForgetPackageSettings resets the shared settings and raises a
 * counter, by which every thread's readers notice that they must reopen.
 */
#include "app/events/lua_event.h"
#include "foundation/logging/log.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/web/web_request.h"
#include "platform/runtime/io/files.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/threads/threads.h"
#include "resources/assets/res_tables.h"
#include "resources/ondemand/split_res_manager.h"
#include "resources/updates/update_files.h"
#include "script/binding/services/lua_framework.h"

#include <fnmatch.h>

#include <filesystem>

namespace qx::Quarrix::VantelFramework {

using namespace Engine;

namespace {

std::atomic<bool> readsExpansionFile = false;
/// -1 until it is first asked.
std::atomic<int> readsPackageInPlace = -1;
Locked<std::optional<std::string>> expansionFile;

/// Counts the times that the package was forgotten: each thread's readers open it again.
std::atomic<int> packageGeneration = 0;

/// One thread's readers of one file, opened when they are missing or closed.
class Readers {
public:
    Ref<Stream> StreamOf(const std::optional<std::string>& file) {
        const int current = packageGeneration;
        // A changed path or generation drops both readers, so neither outlives the file it was
        // opened for.
        if (std::exchange(path, file) != file || std::exchange(generation, current) != current) {
            stream = nullptr;
            archive = nullptr;
        }
        if (path && (!stream || !stream->CanSeek()))
            stream = PlatDependant::OpenRead(*path);
        return stream;
    }

    Ref<ZipArchive> ArchiveOf(const std::optional<std::string>& file) {
        // StreamOf runs first because it brings the path and generation up to date and drops an
        // outdated archive. The archive then opens the path itself, so it does not move the
        // stream's position. A failed opening leaves none, and the next call tries again.
        if (!StreamOf(file))
            archive = nullptr;
        else if (!archive)
            archive = Log::Failures([&] { return New<ZipArchive>(*path); });
        return archive;
    }

private:
    std::optional<std::string> path;
    int generation = 0;
    Ref<Stream> stream;
    Ref<ZipArchive> archive;
};

thread_local Readers packageReaders;
thread_local Readers expansionReaders;

}

void ResManager::ForgetPackageSettings() {
    MainThread::Require("ResManager");
    ForgetDistributeFlags();
    ResTables& tables = ResTables::Get();
    // The records are reached through the table, so they must be unloaded before it is replaced.
    for (const auto& [name, record] : tables.LoadedAssetBundles)
        record->Unload(true);
    tables = ResTables{};
    SplitResManager::ForgetBuildSettings();
    // Other threads' readers cannot be reached from here; each thread compares this number at its
    // next use.
    ++packageGeneration;
    readsPackageInPlace = -1;
    expansionFile = std::nullopt;
    readsExpansionFile = false;
}

std::string ResManager::UpdatePath() {
    return Application::persistentDataPath();
}

bool ResManager::LoadAssetsFromApk() {
    // As the platform was when first asked, from any thread.
    int known = readsPackageInPlace;
    if (known < 0) {
        const int asked = Application::platform() == RuntimePlatform::Android ? 1 : 0;
        // When two threads ask at once, the first to store wins. A successful exchange leaves
        // `known` at -1, hence the second read.
        readsPackageInPlace.compare_exchange_strong(known, asked);
        known = readsPackageInPlace;
    }
    return known == 1;
}

bool ResManager::LoadAssetsFromObb() {
    return readsExpansionFile;
}

std::optional<std::string> ResManager::ObbPath() {
    return expansionFile;
}

void ResManager::Init() {
    const auto answer = VesperExt::LuaEvent::TrigClrEvent<std::string>("GET_MAIN_OBB_PATH");
    // An empty answer means no expansion file, yet the flag below is set all the same, so
    // LoadAssetsFromObb alone does not prove that there is one.
    expansionFile = answer.empty() ? std::nullopt : std::optional(answer);
    readsExpansionFile = true;
}

Ref<Stream> ResManager::AndroidApkFileStream() {
    return packageReaders.StreamOf(LuaFramework::AppDataPath());
}

Ref<ZipArchive> ResManager::AndroidApkZipArchive() {
    return packageReaders.ArchiveOf(LuaFramework::AppDataPath());
}

Ref<Stream> ResManager::ObbFileStream() {
    return expansionReaders.StreamOf(ObbPath());
}

Ref<ZipArchive> ResManager::ObbZipArchive() {
    return expansionReaders.ArchiveOf(ObbPath());
}

bool ResManager::IsFileInApp(const std::string& file) {
    if (Application::platform() != RuntimePlatform::Android)
        return PlatDependant::IsFileExist(InStreamingFolder(file));
    // On Android the streaming assets are entries below "assets/" in the package. The archive is
    // asked for anew at each try.
    return Retry({}, [&] { return Readable(AndroidApkZipArchive())->Find("assets/" + file).has_value(); });
}

int ResManager::ObbEntryType(const std::string& file) {
    if (!ObbZipArchive())
        return 0;
    return Retry({.level = Retries::Level::LastAsException}, [&] {
        const std::optional<ZipEntry> entry = Readable(ObbZipArchive())->Find(file);
        // Equal lengths count as stored: 1000 bytes packed into 400 give 1, and 1000 kept as 1000
        // give 2.
        return !entry ? 0 : entry->compressedLength == entry->length ? 2 : 1;
    });
}

Routine ResManager::CopyFromStreamingAssets(std::string path) {
    if (!IsSafeName(path))
        co_return;
    const std::string target = InUpdateFolder(path);
    // The old file goes first, so a failed copy cannot leave an outdated one behind. An unsafe
    // name has returned by now, with nothing deleted.
    PlatDependant::DeleteFile(target);
    PlatDependant::CreateFolder(Files::FolderOf(target));
    Ref<WebRequest> request;
    // The wait stays outside the lambda below, since a co_yield inside would turn that lambda into
    // a coroutine.
    if (StreamingKind() == Streaming::Url)
        co_yield request = New<WebRequest>(InStreamingFolder(path));
    // A request that failed installs nothing: the last branch opens a plain file only when no
    // request was made.
    IgnoringFailure([&] {
        if (request && request->isDone() && !request->error())
            Install(ViewOf(request->bytes()), target);
        else if (StreamingKind() == Streaming::Package)
            InstallFromPackage("assets/" + path, target);
        else if (const Ref<Stream> source = request ? nullptr : PlatDependant::OpenRead(InStreamingFolder(path)))
            Install(source, target);
    });
}

Array<std::string> ResManager::GetDirAllFiles(const std::string& dir, const std::string& searchPattern,
                                              System::IO::SearchOption searchOption) {
    if (!std::filesystem::is_directory(Files::SystemPath(dir)))
        throw DirectoryNotFoundException(fmt::format("The folder does not exist: \"{}\"", dir));
    // Brackets are special to fnmatch, so "a[1]*" becomes "a[[]1]*" and matches "a[1]b" literally.
    const std::string pattern = Strings::Replace(searchPattern, "[", "[[]");
    // Appending an empty part gives both sides of the comparison a trailing slash, so "x/res" and
    // "x/res/" count as the same folder.
    const std::filesystem::path top = std::filesystem::path(dir) / "";
    Paths files = FilesBelow(dir);
    std::erase_if(files, [&](const std::filesystem::path& file) {
        const bool isInReach =
            searchOption == System::IO::SearchOption::AllDirectories || file.parent_path() / "" == top;
        return !isInReach || fnmatch(pattern.c_str(), file.filename().c_str(), FNM_NOESCAPE) != 0;
    });
    return Array<std::string>(std::move(files));
}

}
