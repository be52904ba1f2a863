#pragma once

#include "platform/runtime/threads/threads.h"

namespace qx {

/// The main thread's one T, made on first use and set back to T() when the shutdown releases objects.
template <class T>
T& Kept() {
    MainThread::Require("This operation");
    static T state;
    [[maybe_unused]] static const bool isRegistered =
        (Shutdown::At(Shutdown::Stage::ReleaseObjects, [] { state = T(); }), true);
    return state;
}

}
