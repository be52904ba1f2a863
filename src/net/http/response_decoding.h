#pragma once

#include "platform/engine/web/http_transfer.h"
#include "platform/runtime/runtime.h"

namespace qx {

/// What the decoding needs of a request, whichever client made it.
struct Response {
    bool isDone = false;
    std::string error;
    Engine::HttpHeaders headers;
    Bytes body = nullptr;
};

/// The body as text, unpacked and decrypted as the headers ask. A step that fails leaves the text as it was.
std::string DecodeResponse(const Response& response, std::string_view token, uint64_t sequence);

}
