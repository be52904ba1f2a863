/*
 * Maps the stream operations onto POSIX calls on one descriptor, whose file offset is the stream's
 * position. Stream's public methods take the lock and check the state before they call in here, so
 * these methods only turn failed calls into errors that name the path.
 */
#include "platform/runtime/io/files.h"
#include "platform/runtime/io/stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qx::System::IO {

FileStream::FileStream(std::string name, FileMode mode) : path(std::move(name)) {
    const bool writes = mode != FileMode::Read;
    const int access = !writes ? O_RDONLY : O_WRONLY | O_CREAT | (mode == FileMode::Create ? O_TRUNC : 0);
    descriptor = static_cast<int>(Checked(open(Files::SystemPath(path), access | O_CLOEXEC, 0666)));
    // open accepts a folder for reading, so it is refused here. The destructor does not run when a
    // constructor raises, so the descriptor must be released by hand.
    if (struct stat status{}; fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        Release();
        Files::ThrowError(EISDIR, path);
    }
    // The one lseek puts Append at the end and also tests for seeking: it fails on a pipe.
    abilities = {!writes, writes, lseek(descriptor, 0, mode == FileMode::Append ? SEEK_END : SEEK_CUR) >= 0};
}

FileStream::~FileStream() {
    Close();
}

size_t FileStream::ReadSome(std::span<char> buffer) {
    return Checked(TEMP_FAILURE_RETRY(read(descriptor, buffer.data(), buffer.size())));
}

void FileStream::WriteAll(std::string_view data) {
    // write may take fewer bytes than it was given; the rest goes into the next round.
    while (!data.empty())
        data.remove_prefix(Checked(TEMP_FAILURE_RETRY(write(descriptor, data.data(), data.size()))));
}

int64_t FileStream::Size() const {
    struct stat status{};
    Checked(fstat(descriptor, &status));
    return status.st_size;
}

void FileStream::Resize(int64_t length) {
    Checked(ftruncate(descriptor, length));
}

int64_t FileStream::Tell() const {
    return Checked(lseek(descriptor, 0, SEEK_CUR));
}

void FileStream::MoveTo(int64_t position) {
    Checked(lseek(descriptor, position, SEEK_SET));
}

void FileStream::Release() {
    close(descriptor);
}

int64_t FileStream::Checked(int64_t result) const {
    if (result < 0)
        Files::ThrowError(errno, path);
    return result;
}

}
