#include "app/startup/launcher.h"

// Read by the leak checker of a sanitizer's build: the session bus library that a window brings in keeps a buffer of
// its own to the end of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

// Read by the address sanitizer of a sanitizer's build: ten callers of each block allocated and freed, where it keeps
// 30 unless told, still show a report where the block came from and went, and the client plays its frames sooner.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=10";
}

int main(int argc, char** argv) {
    return qx::Startup::Launch(argc, argv);
}
