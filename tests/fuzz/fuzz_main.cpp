// What every fuzz target shares: the sanitizers' settings.

// A reader may ask for more memory than there is, which the runtime turns into std::bad_alloc; libFuzzer's own
// limit (-malloc_limit_mb) still reports a single request that is absurd.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1:detect_stack_use_after_return=0";
}

extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}
