#include "app/events/lua_event.h"
#include "foundation/logging/log.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/web/web_request.h"
#include "platform/runtime/io/files.h"
#include "platform/runtime/strings.h"
#include "resources/updates/update_files.h"
#include "script/binding/services/lua_framework.h"

#include <fnmatch.h>

#include <filesystem>

namespace qx::Quarrix::VantelFramework {

using namespace Engine;

namespace {

std::atomic<bool> readsExpansionFile = false;
Locked<std::optional<std::string>> expansionFile;

/// One thread's readers of one file, opened when they are missing or closed.
class Readers {
public:
    Ref<Stream> StreamOf(const std::optional<std::string>& file) {
        if (std::exchange(path, file) != file) {
            stream = nullptr;
            archive = nullptr;
        }
        if (path && (!stream || !stream->CanSeek()))
            stream = PlatDependant::OpenRead(*path);
        return stream;
    }

    Ref<ZipArchive> ArchiveOf(const std::optional<std::string>& file) {
        if (!StreamOf(file))
            archive = nullptr;
        else if (!archive)
            archive = Log::Failures([&] { return New<ZipArchive>(*path); });
        return archive;
    }

private:
    std::optional<std::string> path;
    Ref<Stream> stream;
    Ref<ZipArchive> archive;
};

thread_local Readers packageReaders;
thread_local Readers expansionReaders;

}

std::string ResManager::UpdatePath() {
    return Application::persistentDataPath();
}

bool ResManager::LoadAssetsFromApk() {
    static const bool isAndroid = Application::platform() == RuntimePlatform::Android;
    return isAndroid;
}

bool ResManager::LoadAssetsFromObb() {
    return readsExpansionFile;
}

std::optional<std::string> ResManager::ObbPath() {
    return expansionFile;
}

void ResManager::Init() {
    const auto answer = VesperExt::LuaEvent::TrigClrEvent<std::string>("GET_MAIN_OBB_PATH");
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
    return Retry({}, [&] { return Readable(AndroidApkZipArchive())->Find("assets/" + file).has_value(); });
}

int ResManager::ObbEntryType(const std::string& file) {
    if (!ObbZipArchive())
        return 0;
    return Retry({.level = Retries::Level::LastAsException}, [&] {
        const std::optional<ZipEntry> entry = Readable(ObbZipArchive())->Find(file);
        return !entry ? 0 : entry->compressedLength == entry->length ? 2 : 1;
    });
}

Routine ResManager::CopyFromStreamingAssets(std::string path) {
    if (!IsSafeName(path))
        co_return;
    const std::string target = InUpdateFolder(path);
    PlatDependant::DeleteFile(target);
    PlatDependant::CreateFolder(Files::FolderOf(target));
    Ref<WebRequest> request;
    if (StreamingKind() == Streaming::Url)
        co_yield request = New<WebRequest>(InStreamingFolder(path));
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
    const std::string pattern = Strings::Replace(searchPattern, "[", "[[]");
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
