#pragma once

#include <atomic>

namespace qx {

/// A lock that the thread holding it may take again, as often as it releases it. It serves std::lock_guard and
/// std::unique_lock. Taking it while nobody holds it costs one atomic exchange, and taking it again on the same thread
/// none, which matters where every call between the host and a script holds it.
class ReentrantLock {
public:
    void lock() {
        const void* self = ThisThread();
        if (owner.load(std::memory_order_relaxed) == self) {
            ++depth;
            return;
        }
        if (int expected = free; !state.compare_exchange_strong(expected, held, std::memory_order_acquire))
            WaitForIt();
        owner.store(self, std::memory_order_relaxed);
        depth = 1;
    }

    /// Only the thread that holds the lock may call it.
    void unlock() {
        if (--depth > 0)
            return;
        owner.store(nullptr, std::memory_order_relaxed);
        if (state.exchange(free, std::memory_order_release) == awaited)
            state.notify_one();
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

    // Marking the lock awaited makes the thread that releases it wake one of those that wait.
    void WaitForIt() {
        while (state.exchange(awaited, std::memory_order_acquire) != free)
            state.wait(awaited, std::memory_order_relaxed);
    }

    std::atomic<int> state = free;
    std::atomic<const void*> owner = nullptr;
    int depth = 0;
};

}
