#pragma once

#include "platform/runtime/errors.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qx::Fuzzing {

/// The bytes that libFuzzer hands over.
inline std::string_view BytesOf(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Runs a read that may refuse the bytes with one of the runtime's exceptions, as its callers expect. Anything else
/// that escapes, a standard library's error included, is a fault and ends the run.
template <class Read>
void Refusable(Read&& read) {
    try {
        read();
    } catch (const Exception&) { // NOLINT(bugprone-empty-catch): refusing the bytes is the reader's right answer
    }
}

/// Cuts a selector byte off the front of the bytes, for targets that drive several readers.
inline uint8_t TakeByte(std::string_view& bytes) {
    if (bytes.empty())
        return 0;
    const auto first = static_cast<uint8_t>(bytes.front());
    bytes.remove_prefix(1);
    return first;
}

}

namespace qx::Fuzzing {

/// With QX_FUZZ_GROWTH set, each input is read twice, then three times more, and the run stops when each of those three
/// leaves more memory behind than before it: what a reader keeps for good on each read is a leak that the leak checker
/// cannot see, since it is still reachable.
void RunInput(int (*read)(const uint8_t*, size_t), const uint8_t* data, size_t size);

}

#define QX_FUZZ_TARGET                                                                                                 \
    static int ReadFuzzedInput(const uint8_t* data, size_t size);                                                      \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {                                          \
        qx::Fuzzing::RunInput(ReadFuzzedInput, data, size);                                                            \
        return 0;                                                                                                      \
    }                                                                                                                  \
    static int ReadFuzzedInput(const uint8_t* data, size_t size)
