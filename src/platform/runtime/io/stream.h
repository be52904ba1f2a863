#pragma once

#include "platform/runtime/runtime.h"

#include <mutex>

namespace qx::System::IO {

/// A sequence of bytes. Any thread may use it, and may close it while another writes; using a closed one raises.
class REFLECT Stream : public Object, public IDisposable {
public:
    /// All three are false once the stream is closed.
    PROPERTY bool CanRead() const;
    PROPERTY bool CanWrite() const;
    PROPERTY bool CanSeek() const;
    PROPERTY int64_t Length() const;
    PROPERTY int64_t Position() const;
    void Position(int64_t position);
    /// Cuts the stream, or fills it up with zeros. A position beyond the new end moves to it.
    void SetLength(int64_t length);

    /// The number of bytes read, which is 0 only at the end.
    int Read(const Bytes& buffer, int offset, int count);
    void Write(const Bytes& buffer, int offset, int count);
    HIDDEN size_t Read(std::span<char> buffer);
    HIDDEN void Write(std::string_view data);
    HIDDEN std::string ReadToEnd();

    void Close();
    void Dispose() override { Close(); }

protected:
    struct Abilities {
        bool read = false;
        bool write = false;
        bool seek = false;
    };

    // These run under the lock, and only while the stream is open and has the ability.
    virtual size_t ReadSome(std::span<char> buffer) = 0;
    virtual void WriteAll(std::string_view) { throw NotSupportedException(); }
    virtual int64_t Size() const { throw NotSupportedException(); }
    virtual void Resize(int64_t) { throw NotSupportedException(); }
    virtual int64_t Tell() const { throw NotSupportedException(); }
    virtual void MoveTo(int64_t) { throw NotSupportedException(); }
    virtual void Release() {}

    Abilities abilities;
    mutable std::mutex mutex;

private:
    bool Can(bool Abilities::* ability) const;
    std::unique_lock<std::mutex> Require(bool Abilities::* ability) const;

    bool isClosed = false;
};

class REFLECT MemoryStream final : public Stream {
public:
    MemoryStream();
    /// Starts at the beginning of a copy of the bytes.
    explicit MemoryStream(const Bytes& content);

    /// The whole content, also after closing.
    Bytes ToArray() const;

private:
    size_t ReadSome(std::span<char> buffer) override;
    void WriteAll(std::string_view data) override;
    int64_t Size() const override { return std::ssize(content); }
    void Resize(int64_t length) override;
    int64_t Tell() const override { return position; }
    void MoveTo(int64_t target) override { position = target; }

    std::vector<uint8_t> content;
    int64_t position = 0;
};

enum class REFLECT SearchOption { TopDirectoryOnly, AllDirectories };

enum class REFLECT FileMode {
    Read,
    /// Writes into a file that is created, or cut to nothing.
    Create,
    /// Writes into a file that is created or kept, starting at its end.
    Append,
};

/// Writes are not buffered: what Write has returned from is with the operating system.
class REFLECT FileStream final : public Stream {
public:
    FileStream(std::string path, FileMode mode);
    ~FileStream() override;

    PROPERTY const std::string& Name() const { return path; }

private:
    size_t ReadSome(std::span<char> buffer) override;
    void WriteAll(std::string_view data) override;
    int64_t Size() const override;
    void Resize(int64_t length) override;
    int64_t Tell() const override;
    void MoveTo(int64_t position) override;
    void Release() override;

    /// The result of a system call, which raises when it is negative.
    int64_t Checked(int64_t result) const;

    std::string path;
    int descriptor = -1;
};

}

namespace qx {
using System::IO::FileMode;
using System::IO::FileStream;
using System::IO::MemoryStream;
using System::IO::Stream;
}
