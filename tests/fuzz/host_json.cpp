// The host's own JSON, which reads server messages and content files. What it parses must write back to text that
// parses to the same text again.
#include "fuzz.h"
#include "platform/runtime/json.h"

using namespace qx;

QX_FUZZ_TARGET {
    Fuzzing::Refusable([&] {
        const std::string written = Json::Write(Json::Parse(Fuzzing::BytesOf(data, size)));
        if (Json::Write(Json::Parse(written)) != written)
            __builtin_trap();
    });
    return 0;
}
