#include "app/startup/launcher.h"

// Read by the leak checker of a sanitizer's build: the session bus library that a window brings in keeps a buffer of
// its own to the end of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv) {
    return qx::Startup::Launch(argc, argv);
}
