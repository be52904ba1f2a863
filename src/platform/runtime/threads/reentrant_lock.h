#pragma once

#include <atomic>

namespace qx {

/// A lock that the thread holding it may take again, as often as it releases it. It serves std::lock_guard and
/// std::unique_lock. Taking it again on the same thread costs no atomic operation, and neither does taking it on the
/// thread that made it, which matters where every call between the host and a script holds it: that thread only marks
/// itself in and looks whether another wants it. The other threads pay for that instead: each of them takes it with
/// a barrier that the system runs on every thread of the process, some microseconds, and waits by polling. Where the
/// system has no such barrier, every thread takes it as the others do.
class ReentrantLock {
public:
    ReentrantLock();
    ReentrantLock(const ReentrantLock&) = delete;
    ReentrantLock& operator=(const ReentrantLock&) = delete;

    void lock() {
        const void* self = ThisThread();
        if (owner.load(std::memory_order_relaxed) == self) {
            ++depth;
            return;
        }
        if (self == favoured) [[likely]] {
            favouredIn.store(true, std::memory_order_relaxed);
            // The others' barrier orders this store before the load below.
            std::atomic_signal_fence(std::memory_order_seq_cst);
            if (othersWant.load(std::memory_order_acquire)) [[unlikely]]
                WaitAsFavoured();
        } else {
            LockAsOther();
        }
        owner.store(self, std::memory_order_relaxed);
        depth = 1;
    }

    /// Whether the thread that holds it has taken it once, and not again inside that. Only that thread may ask.
    bool HeldOnce() const { return depth == 1; }

    /// Only the thread that holds the lock may call it.
    void unlock() {
        if (--depth > 0)
            return;
        owner.store(nullptr, std::memory_order_relaxed);
        if (ThisThread() == favoured) [[likely]]
            favouredIn.store(false, std::memory_order_release);
        else
            UnlockAsOther();
    }

private:
    static constexpr int free = 0;
    static constexpr int held = 1;
    static constexpr int awaited = 2;

    /// Tells threads apart more cheaply than std::this_thread::get_id.
    static const void* ThisThread() {
        static constinit thread_local const char marker = 0;
        return &marker;
    }

    void WaitAsFavoured();
    void LockAsOther();
    void UnlockAsOther();

    /// The thread that made the lock, or none where the system has no barrier for the others to run.
    const void* const favoured;
    /// Set while the favoured thread holds the lock or is about to.
    std::atomic<bool> favouredIn = false;
    /// Set while one of the other threads holds the lock or is about to.
    std::atomic<bool> othersWant = false;
    /// The other threads take turns by it; marking it awaited makes the thread that releases it wake one of those
    /// that wait.
    std::atomic<int> state = free;
    std::atomic<const void*> owner = nullptr;
    int depth = 0;
};

}
