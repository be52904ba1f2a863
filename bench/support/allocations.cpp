/*
 * Replaces the global `new` and `delete` to count allocations per thread. The count never goes
 * down, so the cost of some work is the difference between two readings.
 */
#include "support/allocations.h"

#include <cstdlib>
#include <new>

namespace {

constinit thread_local size_t allocationCount = 0;

}

void* operator new(size_t size) {
    ++allocationCount;
    if (void* memory = std::malloc(size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}

namespace qx::Bench {

size_t AllocationCount() {
    return allocationCount;
}

}
