// The decoding of an HTTP body as its headers ask: gzip, then Base64 and the body cipher.
//
// The first byte chooses the headers, the second the sequence number of the request; the rest is the body.
#include "engine_setup.h"
#include "foundation/connections.h"
#include "fuzz.h"
#include "net/http/response_decoding.h"
#include "platform/runtime/io/codecs.h"
#include "quiet_log.h"

using namespace qx;

namespace {

/// The key that the seeds are encrypted with.
constexpr std::string_view cipherKey = "0123456789abcdef";
constexpr std::string_view token = "fuzz-token";

}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzzing::StartEngine();
    Fuzzing::QuietLog();
    Foundation::TheConnections().cipherKey = [] { return std::string(cipherKey); };
    return 0;
}

QX_FUZZ_TARGET {
    std::string_view bytes = Fuzzing::BytesOf(data, size);
    const uint8_t flags = Fuzzing::TakeByte(bytes);
    const uint8_t sequence = Fuzzing::TakeByte(bytes);

    Response response{.isDone = true, .body = ToBytes(bytes)};
    if (flags & 1)
        response.headers.emplace_back("Content-Encoding", flags & 4 ? "GZIP" : "gzip");
    if (flags & 2)
        response.headers.emplace_back("encrypted", flags & 8 ? "1" : "true");
    DecodeResponse(response, token, sequence);

    // The codecs on their own, as the scripts' helpers call them.
    Fuzzing::Refusable([&] { Codecs::FromBase64(bytes); });
    Fuzzing::Refusable([&] { Codecs::Gunzip(bytes); });
    return 0;
}
