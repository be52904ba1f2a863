/*
 * Writes and reads length-prefixed payloads over a memory stream. Each constructor sets only the
 * writer or only the reader, which fixes what the object can be used for.
 */
#include "net/tcp/byte_stream_buff.h"

#include "platform/runtime/io/text_streams.h"
#include "platform/runtime/strings.h"

namespace qx::Quarrix::VantelFramework::Network {

ByteStreamBuff::ByteStreamBuff() : stream(New<MemoryStream>()), writer(stream) {}

ByteStreamBuff::ByteStreamBuff(const Bytes& bytes) : stream(New<MemoryStream>(bytes)), reader(stream) {}

void ByteStreamBuff::Write_UTF8String(std::string_view value) {
    // The length counts bytes, not characters: "é" in UTF-8 is written as 2 and then two bytes.
    Write_Int(static_cast<int32_t>(value.size()));
    writer->Write(value);
}

void ByteStreamBuff::Write_UniCodeString(std::string_view value) {
    const std::u16string units = Strings::ToUtf16(value);
    // Two bytes for each unit, so "ab" is written as 4 and then four bytes.
    Write_UTF8String({reinterpret_cast<const char*>(units.data()), 2 * units.size()});
}

Bytes ByteStreamBuff::Read_Bytes() {
    const int32_t length = Read_Int();
    if (length < 0)
        throw ArgumentOutOfRangeException("The length is negative.");
    // A length of 1000 with 10 bytes left allocates and reads 10, so a false length cannot cause a
    // huge allocation.
    const Bytes bytes(std::min<int64_t>(length, reader->Length() - reader->Position()));
    reader->Read(bytes, 0, bytes.Length());
    return bytes;
}

std::string ByteStreamBuff::Read_UTF8String() {
    return Strings::ValidUtf8(ViewOf(Read_Bytes()));
}

std::string ByteStreamBuff::Read_UniCodeString() {
    return DecodeUtf16(ViewOf(Read_Bytes()));
}

void ByteStreamBuff::Close() {
    stream = nullptr;
    writer = nullptr;
    reader = nullptr;
}

Bytes ByteStreamBuff::flip(const Bytes& bytes) {
    std::ranges::reverse(bytes.Items());
    return bytes;
}

}
