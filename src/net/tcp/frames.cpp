/*
 * Packs messages into frames and cuts the received byte stream back into messages. AddBuffer
 * appends whatever has arrived, and GetData is meant to be called until it returns false, since
 * one read may hold several frames or only a part of one. A header that has been parsed stays in
 * head until its frame is whole, so it is read once. DataBuffer has no lock of its own.
 */
#include "net/tcp/frames.h"

#include <fmt/format.h>

#include <bit>

namespace qx::Quarrix::VantelFramework::Network {

namespace {

// Header is copied to and from the wire exactly as it lies in memory, so the host's byte order
// must be the wire's.
static_assert(std::endian::native == std::endian::little);

struct Header {
    uint32_t payloadLength;
    uint32_t type;
};
static_assert(sizeof(Header) == Constants::HEAD_LEN);

constexpr size_t defaultCapacity = 1024;

}

std::string EncodeFrame(uint32_t type, std::string_view payload) {
    const auto header =
        std::bit_cast<std::array<char, sizeof(Header)>>(Header{static_cast<uint32_t>(payload.size()), type});
    return std::string(header.data(), header.size()).append(payload);
}

DataBuffer::DataBuffer(uint32_t minBuffLen) : _minBuffLen(minBuffLen == 0 ? defaultCapacity : minBuffLen) {}

void DataBuffer::AddBuffer(const Bytes& data, int dataLen) {
    if (dataLen < 0 || dataLen > data.Length())
        throw ArgumentOutOfRangeException("The array does not hold that many bytes.");
    AddBuffer(ViewOf(data).substr(0, dataLen));
}

void DataBuffer::UpdateDataLength() {
    if (head.buffLength != 0 || _buff.size() < sizeof(Header))
        return;
    Header header{};
    std::memcpy(&header, _buff.data(), sizeof(Header));
    // Added in 64 bits: a claimed length of 0xFFFFFFFF plus 8 would wrap to 7 in 32 bits and pass
    // the check below.
    const uint64_t frameLength = uint64_t{header.payloadLength} + sizeof(Header);
    if (!std::in_range<int32_t>(frameLength))
        throw OverflowException(fmt::format("A frame of {} bytes cannot be held.", frameLength));
    head = {nullptr, header.type, static_cast<uint32_t>(frameLength), header.payloadLength};
}

bool DataBuffer::GetData(TmpSocketData& record) {
    record = {};
    UpdateDataLength();
    // A payload of 5 bytes makes a frame of 13, so with 12 bytes buffered the record stays empty
    // and head keeps the header.
    if (head.buffLength == 0 || _buff.size() < head.buffLength)
        return false;
    record = std::exchange(head, {});
    record.data = ToBytes(std::string_view(_buff).substr(sizeof(Header), record.dataLength));
    _buff.erase(0, record.buffLength);
    if (_buff.capacity() > std::max(_minBuffLen, 2 * _buff.size()))
        _buff.shrink_to_fit();
    return true;
}

}
