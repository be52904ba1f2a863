// The reassembly of TCP frames from bytes that arrive in pieces of any size, and the reading of byte messages.
//
// The first byte chooses where the stream is cut into arrivals. Whatever frames come out must be exactly the bytes
// that went in, in their order.
#include "engine_setup.h"
#include "fuzz.h"
#include "net/tcp/byte_stream_buff.h"
#include "net/tcp/frames.h"
#include "quiet_log.h"

using namespace qx;
using namespace qx::Quarrix::VantelFramework::Network;

namespace {

/// Reads a byte message as a handler might: a mix of the forms, chosen by its own first bytes, to its end.
void ReadPayload(const Bytes& payload) {
    const Ref<ByteStreamBuff> reader = New<ByteStreamBuff>(payload);
    const std::span<const uint8_t> plan = payload.Items();
    for (size_t step = 0; step < 64; ++step) {
        switch ((step < plan.size() ? plan[step] : step) % 8) {
        case 0:
            reader->Read_Byte();
            break;
        case 1:
            reader->Read_Short();
            break;
        case 2:
            reader->Read_Int();
            break;
        case 3:
            reader->Read_Long();
            break;
        case 4:
            reader->Read_UTF8String();
            break;
        case 5:
            reader->Read_UniCodeString();
            break;
        case 6:
            reader->Read_Float();
            break;
        default:
            reader->Read_Double();
            break;
        }
    }
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzzing::StartEngine();
    Fuzzing::QuietLog();
    return 0;
}

QX_FUZZ_TARGET {
    std::string_view bytes = Fuzzing::BytesOf(data, size);
    const size_t piece = Fuzzing::TakeByte(bytes) % 17 + 1;
    const Ref<DataBuffer> buffer = New<DataBuffer>(static_cast<uint32_t>(piece * 3));

    std::string framed;
    bool isRefused = false;
    for (size_t start = 0; start < bytes.size() && !isRefused; start += piece) {
        const std::string_view arrival = bytes.substr(start, piece);
        buffer->AddBuffer(Bytes(std::vector<uint8_t>(arrival.begin(), arrival.end())),
                          static_cast<int>(arrival.size()));
        try {
            for (TmpSocketData frame; buffer->GetData(frame);) {
                if (frame.dataLength != static_cast<uint32_t>(frame.data.Length()) ||
                    frame.buffLength != frame.dataLength + Constants::HEAD_LEN)
                    __builtin_trap();
                framed += EncodeFrame(frame.protocallType, ViewOf(frame.data));
                if (IsByteMessage(frame.protocallType))
                    Fuzzing::Refusable([&] { ReadPayload(frame.data); });
            }
        } catch (const OverflowException&) {
            // A header that claims more than an array can hold ends the connection.
            isRefused = true;
        }
    }
    if (!bytes.starts_with(framed))
        __builtin_trap();
    return 0;
}
