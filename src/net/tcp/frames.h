#pragma once

#include "platform/runtime/runtime.h"

// A frame is its payload's length and its message type, both 32 bits and little-endian, and then the payload.
namespace qx::Quarrix::VantelFramework::Network {

class REFLECT Constants {
public:
    static constexpr int HEAD_DATA_LEN = 4;
    static constexpr int HEAD_TYPE_LEN = 4;
    static constexpr int HEAD_LEN = HEAD_DATA_LEN + HEAD_TYPE_LEN;
};

/// Messages of the other types are UTF-8 text.
constexpr bool IsByteMessage(uint32_t type) {
    return type > 9999;
}

std::string EncodeFrame(uint32_t type, std::string_view payload);

struct REFLECT TmpSocketData {
    Bytes data = nullptr;
    uint32_t protocallType = 0;
    /// Of the whole frame.
    uint32_t buffLength = 0;
    uint32_t dataLength = 0;
};

/// Cuts frames out of the bytes of one connection. It grows with what has arrived, not with what a header claims.
class REFLECT DataBuffer final : public Object {
public:
    /// 0 means 1024.
    explicit DataBuffer(uint32_t minBuffLen = 0);

    void AddBuffer(const Bytes& data, int dataLen);
    HIDDEN void AddBuffer(std::string_view data) { _buff += data; }
    /// Reads the header of the first frame, if it is there. A length that no array can hold raises.
    void UpdateDataLength();
    /// Takes the first frame out; false, and an empty record, while it is not whole.
    bool GetData(TmpSocketData& record);

private:
    HIDDEN size_t _minBuffLen;
    HIDDEN std::string _buff;
    /// The first frame's header; its buffLength is 0 until that has been read.
    HIDDEN TmpSocketData head;
};

}
