#include "app/binding/host_classes.h"

#include <malloc.h>

namespace qx::System {

void GC::Collect() {
    malloc_trim(0);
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
