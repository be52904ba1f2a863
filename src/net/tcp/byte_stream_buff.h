#pragma once

#include "platform/runtime/io/stream.h"

namespace qx::Quarrix::VantelFramework::Network {

/// Builds or reads a binary payload. Integers are little-endian. Bytes, texts and floats follow their length as a
/// 32-bit integer, and floats are big-endian. Reading past the end, using the wrong form or a closed one raises.
class REFLECT ByteStreamBuff final : public Object {
public:
    /// The form that writes.
    ByteStreamBuff();
    /// The form that reads.
    explicit ByteStreamBuff(const Bytes& bytes);

    void Write_Byte(uint8_t value) { WriteRaw(value); }
    void Write_Bool(bool value) { WriteRaw<uint8_t>(value); }
    void Write_Short(int16_t value) { WriteRaw(value); }
    void Write_uShort(uint16_t value) { WriteRaw(value); }
    void Write_Int(int32_t value) { WriteRaw(value); }
    void Write_uInt(uint32_t value) { WriteRaw(value); }
    void Write_Long(int64_t value) { WriteRaw(value); }
    void Write_uLong(uint64_t value) { WriteRaw(value); }
    void Write_Bytes(const Bytes& value) { Write_UTF8String(ViewOf(value)); }
    void Write_UTF8String(std::string_view value);
    /// UTF-16, little-endian.
    void Write_UniCodeString(std::string_view value);
    void Write_Float(float value) { Write_Bytes(flip(ToBytes(RawBytesOf(value)))); }
    void Write_Double(double value) { Write_Bytes(flip(ToBytes(RawBytesOf(value)))); }

    uint8_t Read_Byte() { return ReadRaw<uint8_t>(); }
    bool Read_Bool() { return Read_Byte() != 0; }
    int16_t Read_Short() { return ReadRaw<int16_t>(); }
    uint16_t Read_uShort() { return ReadRaw<uint16_t>(); }
    int32_t Read_Int() { return ReadRaw<int32_t>(); }
    uint32_t Read_uInt() { return ReadRaw<uint32_t>(); }
    int64_t Read_Long() { return ReadRaw<int64_t>(); }
    uint64_t Read_uLong() { return ReadRaw<uint64_t>(); }
    /// Fewer than the length says when the data ends first.
    Bytes Read_Bytes();
    std::string Read_UTF8String();
    std::string Read_UniCodeString();
    float Read_Float() { return New<ByteStreamBuff>(flip(Read_Bytes()))->ReadRaw<float>(); }
    double Read_Double() { return New<ByteStreamBuff>(flip(Read_Bytes()))->ReadRaw<double>(); }

    /// Everything written, wherever the position is.
    Bytes ToArray() const { return stream->ToArray(); }
    void Reset() { stream->SetLength(0); }
    void Close();
    /// Reverses the array in place.
    static Bytes flip(const Bytes& bytes);

private:
    template <class T>
    static std::string_view RawBytesOf(const T& value) {
        return {reinterpret_cast<const char*>(&value), sizeof(T)};
    }
    template <class T>
    void WriteRaw(T value) {
        writer->Write(RawBytesOf(value));
    }
    template <class T>
    T ReadRaw() {
        T value{};
        if (reader->Read(std::span(reinterpret_cast<char*>(&value), sizeof(T))) != sizeof(T))
            throw EndOfStreamException();
        return value;
    }

    Ref<MemoryStream> stream;
    /// The stream again, in the form that may use it so.
    Ref<Stream> writer;
    Ref<Stream> reader;
};

}
