#pragma once

#include "platform/runtime/collections/list.h"

/// The buffers that stream copies go through. Each thread keeps its own, so a copy allocates nothing.
namespace qx::DataBuffers {

constexpr int size = 1 << 20;

/// The buffer that this thread gave back last, or a new one.
Bytes Take();
void GiveBack(Bytes buffer);

}
