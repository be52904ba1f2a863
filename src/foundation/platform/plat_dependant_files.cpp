/*
 * Opens, lists, copies and moves files for the rest of the client. The openers, listing and
 * deletion turn an exception into a log entry and an empty answer, while copying and moving log it
 * and raise it again. The writing calls share one helper that makes the missing folder, and
 * CopyFile is built from the same public openers.
 */
#include "foundation/logging/log.h"
#include "foundation/platform/plat_dependant.h"
#include "platform/runtime/io/data_buffers.h"
#include "platform/runtime/io/files.h"

#include <filesystem>

namespace qx::Quarrix::PlatExt {

namespace {

// With the flag set, the folder is made first and there is one attempt. Without it, a failed first
// attempt is logged, the folder is made and the same open is tried again, which spares the folder
// work when the folder exists.
Ref<Stream> OpenForWriting(const std::string& path, FileMode mode, bool isFolderMadeFirst) {
    const auto open = [&]() -> Ref<Stream> { return New<FileStream>(path, mode); };
    Ref<Stream> stream = isFolderMadeFirst ? nullptr : Log::Failures(open);
    if (!stream) {
        PlatDependant::CreateFolder(Files::FolderOf(path));
        stream = Log::Failures(open);
    }
    if (stream && !stream->CanSeek())
        Log::Error("{} cannot append.", path);
    return stream;
}

// Hands none through, so a failed open stays none and no reader or writer is built over it.
template <class Text>
Ref<Text> Over(const Ref<Stream>& stream) {
    return stream ? New<Text>(stream) : nullptr;
}

// Sub-folders are held back until the folder's own files are listed. A link to a folder is neither
// listed nor entered, so a link that points back up cannot make the walk endless; a link to a file
// is listed like a file.
void ListFiles(const std::filesystem::path& folder, std::vector<std::string>& files) {
    const RecursionGuard guard;
    std::vector<std::filesystem::path> folders;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_directory())
            files.push_back(entry.path());
        else if (!entry.is_symlink())
            folders.push_back(entry.path());
    }
    for (const std::filesystem::path& below : folders)
        ListFiles(below, files);
}

// Gives the buffer back in the destructor, so that it returns to the pool even when a read or
// write raises.
struct BorrowedBuffer {
    ~BorrowedBuffer() { DataBuffers::GiveBack(bytes); }
    Bytes bytes = DataBuffers::Take();
};

void LogAndPassOn(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        Log::Exception(error);
        // A bare throw keeps the exception's own type for the caller.
        throw;
    }
}

}

Ref<Stream> PlatDependant::OpenRead(const std::string& path) {
    return Log::Failures([&] { return New<FileStream>(path, FileMode::Read); });
}

Ref<StreamReader> PlatDependant::OpenReadText(const std::string& path) {
    return Over<StreamReader>(OpenRead(path));
}

Ref<Stream> PlatDependant::OpenAppend(const std::string& path, bool isCheckAndCreateDir) {
    return OpenForWriting(path, FileMode::Append, isCheckAndCreateDir);
}

Ref<StreamWriter> PlatDependant::OpenAppendText(const std::string& path, bool isCheckAndCreateDir) {
    return Over<StreamWriter>(OpenAppend(path, isCheckAndCreateDir));
}

Ref<Stream> PlatDependant::OpenWrite(const std::string& path, bool isCheckAndCreateDir) {
    // A failed delete is only logged; the open in Create mode is still tried.
    DeleteFile(path);
    return OpenForWriting(path, FileMode::Create, isCheckAndCreateDir);
}

Ref<StreamWriter> PlatDependant::OpenWriteText(const std::string& path) {
    return Over<StreamWriter>(OpenWrite(path, true));
}

void PlatDependant::CreateFolder(const std::string& path) {
    Log::Failures([&] { Files::CreateFolder(path); });
}

void PlatDependant::DeleteFile(const std::string& path) {
    try {
        Files::Delete(path);
    } catch (const DirectoryNotFoundException&) {
        return;
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

bool PlatDependant::IsFileExist(const std::string& path) {
    return Files::Exists(path);
}

Array<std::string> PlatDependant::GetAllFiles(const std::string& dir) {
    return Log::Failures([&] {
        const Array<std::string> files;
        // A folder that does not exist gives an empty array, not an error.
        if (std::filesystem::is_directory(Files::SystemPath(dir)))
            ListFiles(dir, files.Items());
        return files;
    });
}

bool PlatDependant::IsFileSameName(const std::string& src, const std::string& dst) {
    // Two empty paths count as the same, one empty path never matches, and neither reaches the
    // file system calls.
    if (src == dst || src.empty() || dst.empty())
        return src == dst;
    return Log::Failures([&] {
        // Compares the spelling of the full paths: "a/../b.txt" equals "b.txt", but two links to
        // one file stay different.
        return std::filesystem::absolute(src).lexically_normal() == std::filesystem::absolute(dst).lexically_normal();
    });
}

void PlatDependant::CopyTo(const Ref<Stream>& src, const Ref<Stream>& dst) {
    const BorrowedBuffer buffer;
    // A read may fill just part of the buffer, so `count` bytes are written, and a count of 0 ends
    // the copy. Neither stream is closed here.
    while (const int count = src->Read(buffer.bytes, 0, buffer.bytes.Length()))
        dst->Write(buffer.bytes, 0, count);
}

void PlatDependant::CopyFile(const std::string& src, const std::string& dst) {
    // Opening the target deletes it first, so copying a file onto itself would destroy the source.
    if (IsFileSameName(src, dst) || src.empty() || dst.empty())
        return;
    // Opened before the target is touched: an unreadable source leaves the old target in place.
    const Ref<Stream> source = OpenRead(src);
    if (!source) {
        Log::Info("{} cannot be read.", src);
        return;
    }
    LogAndPassOn([&] {
        const Ref<Stream> target = OpenWrite(dst, true);
        if (!target)
            throw IOException(dst + " cannot be written.");
        CopyTo(source, target);
    });
}

void PlatDependant::MoveFile(const std::string& src, const std::string& dst) {
    const bool isSame = IsFileSameName(src, dst);
    // Each reason is logged by itself before the common return, so two empty paths write three
    // entries.
    if (isSame)
        Log::Info("Move same file: {} -> {}", src, dst);
    if (src.empty())
        Log::Info("MoveFile, src is empty");
    if (dst.empty())
        Log::Info("MoveFile, dst is empty");
    if (isSame || src.empty() || dst.empty())
        return;
    // A failure here is only logged; the move then fails and raises.
    CreateFolder(Files::FolderOf(dst));
    LogAndPassOn([&] { Files::Move(src, dst); });
}

}
