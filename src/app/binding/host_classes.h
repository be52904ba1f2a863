#pragma once

#include "platform/engine/scene/behaviour.h"

// Classes that exist only for the menu scripts to call.
namespace qx {

/// Add one to a scene object to run a script's routine with StartRoutine: a table with `MoveNext` and `Current`.
class REFLECT WRAPPED Coroutine_Runner final : public Engine::Behaviour {};

namespace System {

/// Host objects go as soon as nothing refers to them, so a collection only has free memory to hand back.
class REFLECT WRAPPED GC {
public:
    static void Collect();
    /// The bytes in use on the heap.
    static int64_t GetTotalMemory(bool forceFullCollection);
};

namespace Reflection {

enum class REFLECT
WRAPPED BindingFlags{Default = 0, DeclaredOnly = 2, Instance = 4, Static = 8, Public = 16, NonPublic = 32};

class REFLECT TypeExtensions {
public:
    /// The first overload of that name whose access and kind are both among the flags, or none.
    EXTENSION static Ref<Method> GetMethod(const Type* type, std::string_view name, BindingFlags flags);
};

}

}

}
