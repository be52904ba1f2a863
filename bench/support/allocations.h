#pragma once

#include <cstddef>

namespace qx::Bench {

/// How often the calling thread has allocated on the C++ heap so far.
size_t AllocationCount();

}
