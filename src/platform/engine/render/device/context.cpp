#include "platform/engine/render/device/context.h"

#include "platform/engine/frame/frame_loop.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/threads/threads.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h>
#include <fmt/format.h>
#include <link.h>
#include <malloc.h>

namespace qx::Engine {

namespace {

/// Frames between two returns of the heap's free pages.
constexpr int TrimmedEvery = 20;

/// Every TrimmedEvery frames, gives the heap's free pages back.
void TrimHeap() {
    static int frames = 0;
    if (++frames % TrimmedEvery == 0)
        malloc_trim(0);
}

void Require(bool succeeded, const char* step) {
    if (!succeeded)
        throw NotSupportedException(fmt::format("OpenGL ES 3 is not available: {} gave 0x{:X}.", step, eglGetError()));
}

}

void PrepareForGraphicsDriver() {
    // The software driver frees and allocates megabytes in every frame. Giving them back each time triples the cost.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    // Blocks of a MiB and more are mapped apart, most of them the driver's textures and targets. In the heap they left
    // holes of megabytes as one match's went and the next one's came, and whether the blocks after them fell into a
    // hole or onto fresh pages moved the next high of the resident set by up to 10 MiB between two matches that went
    // the same way. A block of that size that is made anew in each frame (the targets of a blurred frame beyond the
    // spare ones) costs its page faults each time, a few milliseconds at 1280x720.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // So the heap would keep every page that it ever held, and freed blocks are scattered across it as a match goes:
    // what stays free for a while raises the next high of the resident set by as much, more in one match than in
    // another. Every few frames its free pages go back (a fraction of a millisecond each time); what a frame frees and
    // takes again is taken from pages that are already there.
    [[maybe_unused]] static const bool isAdded =
        (FrameLoop::Add(FrameLoop::Phase::Present, "heap pages", TrimHeap), true);
}

void KeepDriverLoaded() {
    std::vector<std::string> libraries;
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* found) {
            static_cast<std::vector<std::string>*>(found)->emplace_back(library->dlpi_name);
            return 0;
        },
        &libraries);
    for (const std::string& library : libraries)
        if (library.ends_with("_dri.so"))
            dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

void MakeWindowlessContext() {
    PrepareForGraphicsDriver();
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    Require(eglInitialize(display, nullptr, nullptr), "eglInitialize");
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    Require(context != EGL_NO_CONTEXT, "eglCreateContext");
    Require(eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context), "eglMakeCurrent");
    Shutdown::At(Shutdown::Stage::Last, [display, context] {
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
        eglTerminate(display);
        eglReleaseThread();
    });
}

}
