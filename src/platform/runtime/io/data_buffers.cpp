/*
 * Spares form a stack per thread; a reused buffer comes back uncleared, and a null or empty one is
 * not kept.
 */
#include "platform/runtime/io/data_buffers.h"

namespace qx::DataBuffers {

namespace {

thread_local std::vector<Bytes> spare;

}

Bytes Take() {
    if (spare.empty())
        return Bytes(size);
    Bytes buffer = std::move(spare.back());
    spare.pop_back();
    return buffer;
}

void GiveBack(Bytes buffer) {
    if (buffer && !buffer.IsEmpty())
        spare.push_back(std::move(buffer));
}

}
