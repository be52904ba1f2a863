#pragma once

#include "platform/runtime/patch.h"
#include "platform/runtime/threads/locked.h"
#include "platform/runtime/threads/threads.h"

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

#define QX_STORED_PROPERTY(T, Name, Store, setterAccess, readCheck, writeCheck)                                        \
    PROPERTY T Name() const {                                                                                          \
        readCheck(#Name);                                                                                              \
        PATCHABLE();                                                                                                   \
        return stored##Name;                                                                                           \
    }                                                                                                                  \
    /* An access label cannot stand in parentheses. */                                                                 \
    setterAccess: /* NOLINT(bugprone-macro-parentheses) */                                                             \
    void Name(T value) {                                                                                               \
        writeCheck(#Name);                                                                                             \
        PATCHABLE(value);                                                                                              \
        stored##Name = std::move(value);                                                                               \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    HIDDEN Store stored##Name{::qx::Unset<T>()};                                                                       \
                                                                                                                       \
public:                                                                                                                \
    static_assert(true)

#define QX_ANY_THREAD(name) static_assert(true)

// For the public section of a PATCHED class: a property that only stores its value, which starts as Unset. Each
// declares `T Name() const` and `void Name(T)`, with their patch slots. Unless said otherwise, only the main thread may
// use one: any other raises before a patch could run.

#define STORED_PROPERTY(T, Name)                                                                                       \
    QX_STORED_PROPERTY(T, Name, T, public, ::qx::MainThread::Require, ::qx::MainThread::Require)
/// The setter is private.
#define READ_ONLY_PROPERTY(T, Name)                                                                                    \
    QX_STORED_PROPERTY(T, Name, T, private, ::qx::MainThread::Require, ::qx::MainThread::Require)
/// The setter is private, and any thread may read it: for what stays the same while other threads look.
#define SHARED_READ_ONLY_PROPERTY(T, Name)                                                                             \
    QX_STORED_PROPERTY(T, Name, T, private, QX_ANY_THREAD, ::qx::MainThread::Require)
/// Any thread may read and write these two.
#define ATOMIC_PROPERTY(T, Name) QX_STORED_PROPERTY(T, Name, std::atomic<T>, public, QX_ANY_THREAD, QX_ANY_THREAD)
#define LOCKED_PROPERTY(T, Name) QX_STORED_PROPERTY(T, Name, ::qx::Locked<T>, public, QX_ANY_THREAD, QX_ANY_THREAD)
