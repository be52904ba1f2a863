// What every fuzz target shares: the sanitizers' settings, and the check for memory kept on each read.
#include "fuzz.h"

#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A reader may ask for more memory than there is, which the runtime turns into std::bad_alloc; libFuzzer's own
// limit (-malloc_limit_mb) still reports a single request that is absurd.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1:detect_stack_use_after_return=0";
}

extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

void qx::Fuzzing::RunInput(int (*read)(const uint8_t*, size_t), const uint8_t* data, size_t size) {
    static const bool checksGrowth = std::getenv("QX_FUZZ_GROWTH") != nullptr;
    if (!checksGrowth) {
        read(data, size);
        return;
    }
    // The first reads may fill caches that last, and the fuzzer's own thread or a library's lazy state may take a few
    // bytes now and then while an input is read. What a reader keeps for good it keeps on every read: the input is
    // read three times more, and it is a fault only when each of them leaves more behind.
    read(data, size);
    read(data, size);
    size_t least = SIZE_MAX;
    for (int measured = 0; measured < 3 && least > 0; ++measured) {
        const size_t before = __sanitizer_get_current_allocated_bytes();
        read(data, size);
        const size_t after = __sanitizer_get_current_allocated_bytes();
        least = std::min(least, after > before ? after - before : 0);
    }
    if (least > 0) {
        std::fprintf(stderr, "An input keeps %zu more bytes each time it is read.\n", least);
        std::abort();
    }
}
