// Read by the sanitizers, in the builds that have them.
// The address sanitizer keeps the callers of every block allocated and freed, 30 of them unless told: ten still show
// a report where a block came from and went, and the sample's longest tests take about a tenth less time.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1:detect_stack_use_after_return=0:malloc_context_size=10";
}

extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

extern "C" const char* __tsan_default_options() {
    return "halt_on_error=1";
}

// The software graphics driver orders the work of its threads in ways that the sanitizer cannot see.
extern "C" const char* __tsan_default_suppressions() {
    return "race:swrast_dri.so\n";
}
