#include "app/binding/host_classes.h"

#include "platform/engine/frame/frame_loop.h"
#include "platform/runtime/threads/threads.h"

#include <malloc.h>

namespace qx::System {

namespace {

/// Frames until the heap is trimmed again, or 0. Main thread only: the frames count it down.
int framesToTrim = 0;

}

void GC::Collect() {
    malloc_trim(0);
    // What a scene lets go of when it is torn down is freed over the next frames: a destroyed object drops what it
    // holds at a later safe point. Without a second trim the allocator keeps those pages, and the next match would
    // touch fresh ones beside them. The trim threshold is high on purpose (the graphics driver's churn), and the
    // device's own trims come only every few frames.
    if (!MainThread::IsCurrent())
        return;
    [[maybe_unused]] static const bool isAdded = (Engine::FrameLoop::Add(Engine::FrameLoop::Phase::Present, "heap trim",
                                                                         [] {
                                                                             if (framesToTrim <= 0)
                                                                                 return;
                                                                             if (--framesToTrim == 0)
                                                                                 malloc_trim(0);
                                                                         }),
                                                  true);
    framesToTrim = 3;
}

int64_t GC::GetTotalMemory(bool forceFullCollection) {
    if (forceFullCollection)
        Collect();
    const auto heap = mallinfo2();
    return static_cast<int64_t>(heap.uordblks + heap.hblkhd);
}

Ref<Method> Reflection::TypeExtensions::GetMethod(const Type* type, std::string_view name, BindingFlags flags) {
    using enum BindingFlags;
    if (!type)
        throw ArgumentNullException("type");
    const auto has = [flags](BindingFlags flag) { return (static_cast<int>(flags) & static_cast<int>(flag)) != 0; };
    for (const Method* method : has(DeclaredOnly) ? type->Members().methods : type->AllMethods(Type::Access::Any))
        if (method->Name() == name && has(method->IsPublic() ? Public : NonPublic) &&
            has(method->IsStatic() ? Static : Instance))
            return const_cast<Method*>(method);
    return nullptr;
}

}
