#pragma once

#include "platform/runtime/patch.h"
#include "platform/runtime/threads/locked.h"

namespace qx {

/// Zero, false or none; a collection is none rather than empty.
template <class T>
T Unset() {
    if constexpr (requires { typename T::IsHandle; })
        return nullptr;
    else
        return T{};
}

}

#define QX_STORED_PROPERTY(T, Name, Store, setterAccess)                                                               \
    PROPERTY T Name() const {                                                                                          \
        PATCHABLE();                                                                                                   \
        return stored##Name;                                                                                           \
    }                                                                                                                  \
    setterAccess:                                                                                                      \
    void Name(T value) {                                                                                               \
        PATCHABLE(value);                                                                                              \
        stored##Name = std::move(value);                                                                               \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    HIDDEN Store stored##Name{::qx::Unset<T>()};                                                                       \
                                                                                                                       \
public:                                                                                                                \
    static_assert(true)

// For the public section of a PATCHED class: a property that only stores its value, which starts as Unset. Each
// declares `T Name() const` and `void Name(T)`, with their patch slots.

#define STORED_PROPERTY(T, Name) QX_STORED_PROPERTY(T, Name, T, public)
/// The setter is private.
#define READ_ONLY_PROPERTY(T, Name) QX_STORED_PROPERTY(T, Name, T, private)
/// Any thread may read and write these two.
#define ATOMIC_PROPERTY(T, Name) QX_STORED_PROPERTY(T, Name, std::atomic<T>, public)
#define LOCKED_PROPERTY(T, Name) QX_STORED_PROPERTY(T, Name, ::qx::Locked<T>, public)
