#pragma once

#include "platform/runtime/runtime.h"

#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace qx {

/// An auto-reset event whose signal goes straight to a thread that waits, so that no Reset can take it back. A signal
/// that finds nobody waiting is kept for the next wait; two of those count once.
class REFLECT ReleaseEvent final : public Object {
public:
    void Set();
    void Reset();
    /// Also ends on the stop request. On the main thread, which nobody would release, it raises rather than blocks.
    HIDDEN void Wait(const std::stop_token& stop);

private:
    HIDDEN std::mutex mutex;
    HIDDEN std::condition_variable_any released;
    HIDDEN bool isSet = false;
    HIDDEN int waiters = 0;
    /// Signals handed to waiters that have not woken yet.
    HIDDEN int releases = 0;
};

}
