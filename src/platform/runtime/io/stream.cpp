/*
 * Puts locking and state checks around the operations that each kind of stream supplies, and
 * implements the stream in memory. A public method gets the lock from Require and holds it while
 * the virtual methods run. Those must therefore not call the public ones: the mutex is not
 * recursive, and the thread would block itself.
 */
#include "platform/runtime/io/stream.h"

namespace qx::System::IO {

namespace {

std::span<char> Slice(const Bytes& buffer, int offset, int count) {
    // Subtracting avoids offset + count, which could overflow. With 10 bytes and offset 8, a count
    // of 2 passes and 3 raises.
    if (offset < 0 || count < 0 || count > buffer.Length() - offset)
        throw ArgumentOutOfRangeException("The range is outside the buffer.");
    return {reinterpret_cast<char*>(buffer.Items().data()) + offset, static_cast<size_t>(count)};
}

int64_t NotNegative(int64_t place) {
    if (place < 0)
        throw ArgumentOutOfRangeException("A position in a stream cannot be negative.");
    return place;
}

constexpr int64_t longestInMemory = int64_t{1} << 30;

}

bool Stream::CanRead() const {
    return Can(&Abilities::read);
}

bool Stream::CanWrite() const {
    return Can(&Abilities::write);
}

bool Stream::CanSeek() const {
    return Can(&Abilities::seek);
}

int64_t Stream::Length() const {
    const auto lock = Require(&Abilities::seek);
    return Size();
}

int64_t Stream::Position() const {
    const auto lock = Require(&Abilities::seek);
    return Tell();
}

void Stream::Position(int64_t position) {
    const auto lock = Require(&Abilities::seek);
    MoveTo(NotNegative(position));
}

void Stream::SetLength(int64_t length) {
    const auto lock = Require(&Abilities::write);
    Resize(NotNegative(length));
    // A cut from 100 to 40 bytes moves position 70 to 40, while growing leaves it alone. Otherwise
    // the next write would leave a gap of zeros after the new end.
    MoveTo(std::min(Tell(), length));
}

int Stream::Read(const Bytes& buffer, int offset, int count) {
    return static_cast<int>(Read(Slice(buffer, offset, count)));
}

void Stream::Write(const Bytes& buffer, int offset, int count) {
    const std::span<char> data = Slice(buffer, offset, count);
    Write({data.data(), data.size()});
}

size_t Stream::Read(std::span<char> buffer) {
    const auto lock = Require(&Abilities::read);
    return ReadSome(buffer);
}

void Stream::Write(std::string_view data) {
    const auto lock = Require(&Abilities::write);
    WriteAll(data);
}

std::string Stream::ReadToEnd() {
    std::string content;
    std::array<char, 16384> chunk;
    // Starts at the current position, not at the beginning. The lock is taken anew for each chunk,
    // so other threads can use the stream in between.
    while (const size_t count = Read(chunk)) {
        if (std::ssize(content) > longestInMemory)
            throw OutOfMemoryException();
        content.append(chunk.data(), count);
    }
    return content;
}

void Stream::Close() {
    const std::lock_guard lock(mutex);
    // The flag lets Release run once at most; closing a descriptor twice could hit a file that has
    // since been given the same number.
    if (!std::exchange(isClosed, true))
        Release();
}

bool Stream::Can(bool Abilities::* ability) const {
    const std::lock_guard lock(mutex);
    return !isClosed && abilities.*ability;
}

std::unique_lock<std::mutex> Stream::Require(bool Abilities::* ability) const {
    // The lock goes to the caller, so that Close cannot come between the check and the operation.
    // The closed state is tested first and decides the error even when the ability is lacking too.
    std::unique_lock lock(mutex);
    if (isClosed)
        throw ObjectDisposedException("The stream is closed.");
    if (!(abilities.*ability))
        throw NotSupportedException("The stream cannot do that.");
    return lock;
}

MemoryStream::MemoryStream() {
    abilities = {true, true, true};
}

MemoryStream::MemoryStream(const Bytes& source) : MemoryStream() {
    content = source.Items();
}

Bytes MemoryStream::ToArray() const {
    // Locks directly instead of through Require, which would raise after closing.
    const std::lock_guard lock(mutex);
    return Bytes(content);
}

size_t MemoryStream::ReadSome(std::span<char> buffer) {
    // A position beyond the end makes the difference negative, and the clamp turns that into a
    // read of 0 bytes.
    const int64_t count = std::clamp<int64_t>(Size() - position, 0, std::ssize(buffer));
    if (count > 0)
        std::memcpy(buffer.data(), content.data() + position, count);
    position += count;
    return count;
}

void MemoryStream::WriteAll(std::string_view data) {
    // Going on with no data would grow the content up to a position beyond its end.
    if (data.empty())
        return;
    // With 10 bytes, writing 4 at position 8 grows the content to 12; at position 20 it grows to
    // 24, with zeros in the gap. The min keeps a huge position from overflowing the sum, which
    // still exceeds the limit, so Resize raises before the copy.
    Resize(std::max(Size(), std::min(position, longestInMemory) + std::ssize(data)));
    std::memcpy(content.data() + position, data.data(), data.size());
    position += std::ssize(data);
}

void MemoryStream::Resize(int64_t length) {
    if (length > longestInMemory)
        throw OutOfMemoryException();
    content.resize(length);
}

}
