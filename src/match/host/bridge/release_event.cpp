/*
 * Blocks a thread until another one signals, and counts the signals already promised to waiting
 * threads apart from the one kept for later.
 */
#include "match/host/bridge/release_event.h"

#include "platform/runtime/threads/threads.h"

namespace qx {

void ReleaseEvent::Set() {
    const std::lock_guard lock(mutex);
    // With two waiters, two calls raise releases to 2, and a third sets isSet for a later wait.
    if (releases < waiters)
        ++releases;
    else
        isSet = true;
    released.notify_all();
}

void ReleaseEvent::Reset() {
    const std::lock_guard lock(mutex);
    isSet = false;
}

void ReleaseEvent::Wait(const std::stop_token& stop) {
    std::unique_lock lock(mutex);
    if (std::exchange(isSet, false))
        return;
    if (MainThread::IsCurrent())
        throw InvalidOperationException("The main thread cannot wait for the presentation.");
    ++waiters;
    if (released.wait(lock, stop, [this] { return releases > 0; }))
        --releases;
    --waiters;
}

}
