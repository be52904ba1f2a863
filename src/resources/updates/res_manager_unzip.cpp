#include "foundation/logging/log.h"
#include "platform/runtime/io/files.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/threads/threads.h"
#include "resources/updates/update_files.h"

#include <filesystem>
#include <set>

namespace qx::Quarrix::VantelFramework {

namespace {

using Names = std::unordered_set<std::string>;

constexpr const char* task = "UnzipPackageStreamingResZipPathBackground";
constexpr int packageTries = 10;
constexpr int extractionAttempts = 5;

bool IsFolder(const ZipEntry& entry) {
    return entry.IsFolder() || entry.name.ends_with('\\');
}

/// An entry such as "." or one below a file of the same archive has no place, and would fail every attempt: it is
/// logged and skipped, and the rest is extracted.
bool IsPlaceable(const std::string& target) {
    if (!CannotBePlaced(target))
        return true;
    Log::Error("Skipped an entry that has no place: {}", target);
    return false;
}

/// Visits the entries that are not done, and marks each once its visit has returned.
void ForEachLeft(ZipArchive& archive, Names& done, const std::function<void(const ZipEntry&)>& visit) {
    for (const ZipEntry& entry : archive.Entries()) {
        if (Shutdown::IsRequested())
            throw IOException("The program is ending.");
        if (!done.contains(entry.name))
            visit(entry);
        done.insert(entry.name);
    }
}

/// None for a file that cannot be opened, and for anything that is no source.
Ref<ZipArchive> OpenSource(const Value& source) {
    if (source.IsString())
        return PlatDependant::OpenRead(source.AsString()) ? New<ZipArchive>(source.AsString()) : nullptr;
    if (source.Is<Bytes>())
        return New<ZipArchive>("bytes", std::string(ViewOf(source.As<Bytes>())));
    const Ref<Stream> stream = TryCast<Stream>(source);
    if (!stream)
        return nullptr;
    if (stream->CanSeek())
        stream->Position(0);
    std::string content = stream->ReadToEnd();
    stream->Close();
    return New<ZipArchive>("stream", std::move(content));
}

/// A folder that does not exist yet, filled under another name beside it and then renamed into place.
class StagedFolder {
public:
    /// None when the folder is there already, or its parent cannot take another beside it.
    static std::optional<StagedFolder> For(const std::string& folder) {
        const std::filesystem::path target = std::filesystem::path(folder).parent_path();
        std::error_code error;
        if (target.empty() || std::filesystem::exists(target, error) || error)
            return std::nullopt;
        std::filesystem::path staging = target;
        staging += ".unzipping";
        // What a run that was killed left.
        std::filesystem::remove_all(staging, error);
        if (!std::filesystem::create_directories(staging, error))
            return std::nullopt;
        return StagedFolder(target, std::move(staging));
    }

    /// Where an entry of that name is written.
    std::string PathOf(const std::string& name) const { return (staging / name).string(); }

    /// A failure leaves no part of the file.
    void Write(const Ref<Stream>& source, const std::string& name) {
        const std::filesystem::path file = staging / name;
        const std::string path = file.string();
        // The folder is new, so nothing in it is to be replaced, and each of its folders needs making only once.
        if (madeFolders.insert(file.parent_path()).second)
            std::filesystem::create_directories(file.parent_path());
        const Ref<Stream> stream = New<FileStream>(path, FileMode::Create);
        try {
            PlatDependant::CopyTo(source, stream);
            stream->Close();
        } catch (const std::exception&) {
            stream->Close();
            PlatDependant::DeleteFile(path);
            throw;
        }
    }

    void MoveIntoPlace() const {
        std::error_code error;
        std::filesystem::rename(staging, target, error);
        if (error)
            throw IOException(
                fmt::format("{} cannot be moved to {}: {}", staging.string(), target.string(), error.message()));
    }

private:
    StagedFolder(std::filesystem::path target, std::filesystem::path staging)
        : target(std::move(target)), staging(std::move(staging)) {}

    std::filesystem::path target;
    std::filesystem::path staging;
    std::set<std::filesystem::path> madeFolders;
};

[[noreturn]] void FailToOpen(const std::string& name) {
    throw Exception(fmt::format("{} Open ZIP File is Error ===>> {}", task, name));
}

/// Gives the way to open the shipped zip, once it is known to be there.
std::function<Ref<ZipArchive>()> FindShippedZip(const std::string& path) {
    if (StreamingKind() == Streaming::Folder || !ResManager::LoadAssetsFromApk()) {
        if (!Files::Exists(path) || !PlatDependant::OpenRead(path))
            FailToOpen(path);
        return [path] { return New<ZipArchive>(path); };
    }
    const std::string name = PackageEntryOf(path);
    for (int tries = 1;; ++tries) {
        const Ref<ZipArchive> package = ResManager::AndroidApkZipArchive();
        if (package && package->Find(name))
            return [=] { return package->OpenNested(name); };
        Shutdown::Sleep(std::chrono::milliseconds(1));
        if (tries == packageTries && package)
            FailToOpen(name);
        if (tries == packageTries)
            throw Exception(fmt::format("{} AndroidApkZipArchive Apk Archive Cannot be read.", task));
    }
}

/// Gives the number of entries.
size_t UnpackShippedZip(const std::string& path) {
    Names done;
    for (int attempt = 0; attempt < extractionAttempts; ++attempt) {
        const auto open = FindShippedZip(path);
        try {
            const Ref<ZipArchive> archive = open();
            ForEachLeft(*archive, done, [&](const ZipEntry& entry) {
                if (IsFolder(entry) || !IsSafeName(entry.name) || !IsPlaceable(InUpdateFolder(entry.name)))
                    return;
                Install(archive->Open(entry), InUpdateFolder(entry.name));
                Log::Info("{} Unzip entry: {}", task, entry.name);
            });
            return done.size();
        } catch (const std::exception& error) {
            Log::Error("{} CheckUnStreamingResZip ==>>> {}", task, FullText(error));
        }
    }
    throw Exception(fmt::format("{}  ERROR: {} to: {}", task, path, ResManager::UpdatePath()));
}

}

void ResManager::UnzipPackageRaw(const Value& src, const std::optional<std::string>& dir) {
    std::string folder = Strings::Replace(dir.value_or(UpdatePath()), "\\", "/");
    if (folder.empty())
        throw ArgumentException("The folder to unzip into is empty.");
    if (!folder.ends_with('/'))
        folder += '/';
    // A folder that is not there yet is filled beside its place and then moved there whole, which spares each file
    // its own move; otherwise each file is written beside itself and moved into place.
    std::optional<StagedFolder> staged = StagedFolder::For(folder);
    const auto place = [&](const Ref<Stream>& entry, const std::string& name) {
        if (staged)
            staged->Write(entry, name);
        else
            Install(entry, folder + name);
    };
    Names done;
    try {
        Retry({Retries::Level::Exception, TryCast<Stream>(src) ? 1 : 3}, [&] {
            const Ref<ZipArchive> archive = OpenSource(src);
            if (!archive)
                return;
            ForEachLeft(*archive, done, [&](const ZipEntry& entry) {
                Log::Info("Unzip entry: {} to: {}", entry.name, dir.value_or(""));
                if (IsFolder(entry)) {
                    Log::Info("dir, skipped.");
                } else if (IsSafeName(entry.name) &&
                           IsPlaceable(staged ? staged->PathOf(entry.name) : folder + entry.name)) {
                    place(archive->Open(entry), entry.name);
                    Log::Info("Unzip entry Complete: {}{}", folder, entry.name);
                }
            });
        });
    } catch (const std::exception&) {
        // What was written is whole, as it would be file by file; the failure to report is the first.
        if (staged)
            IgnoringFailure([&] { staged->MoveIntoPlace(); });
        throw;
    }
    if (staged)
        staged->MoveIntoPlace();
}

Ref<PlatDependant::TaskProgress> ResManager::UnzipPackageBackground(const std::string& src,
                                                                    const std::optional<std::string>& dst) {
    return PlatDependant::RunBackground([=](const Ref<PlatDependant::TaskProgress>&) { UnzipPackage(src, dst); });
}

Ref<PlatDependant::TaskProgress>
ResManager::UnzipPackageStreamingResZipPathBackground(const std::string& streamingResZipPath,
                                                      const std::string& streamingResUnZipFlagFile) {
    return PlatDependant::RunBackground([=](const Ref<PlatDependant::TaskProgress>&) {
        const size_t count = UnpackShippedZip(streamingResZipPath);
        try {
            Install("ok\n", streamingResUnZipFlagFile);
        } catch (const std::exception& error) {
            throw Exception(fmt::format("{} StreamingResUnZipFlagFile ==>>: {}", task, FullText(error)));
        }
        Log::Info("{} [ {} ] Unzip Count: {}", task, streamingResZipPath, count);
    });
}

}
