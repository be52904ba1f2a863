#include "platform/runtime/threads/reentrant_lock.h"

#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace qx {

namespace {

/// Whether the process may run a barrier on all of its threads; asked once.
bool HasProcessBarrier() {
    static const bool registered = syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0 &&
                                   syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) == 0;
    return registered;
}

/// A full barrier on every running thread of the process, so that the favoured thread's mark and its look at
/// `othersWant` are seen in the order it made them.
void ProcessBarrier() {
    // It fails only without the registration, which HasProcessBarrier made.
    while (syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) != 0)
        std::this_thread::yield();
}

/// Spins at first, then yields, then sleeps a little between looks.
void Pause(int round) {
    if (round < 64) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    } else if (round < 128)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::microseconds(20));
}

}

ReentrantLock::ReentrantLock() : favoured(HasProcessBarrier() ? ThisThread() : nullptr) {}

void ReentrantLock::WaitAsFavoured() {
    do {
        favouredIn.store(false, std::memory_order_release);
        othersWant.wait(true, std::memory_order_acquire);
        favouredIn.store(true, std::memory_order_relaxed);
        std::atomic_signal_fence(std::memory_order_seq_cst);
    } while (othersWant.load(std::memory_order_acquire));
}

void ReentrantLock::LockAsOther() {
    if (int expected = free; !state.compare_exchange_strong(expected, held, std::memory_order_acquire))
        while (state.exchange(awaited, std::memory_order_acquire) != free)
            state.wait(awaited, std::memory_order_relaxed);
    if (!favoured)
        return;
    othersWant.store(true, std::memory_order_relaxed);
    ProcessBarrier();
    // The favoured thread lets go without waking anyone, so look again and again.
    for (int round = 0; favouredIn.load(std::memory_order_acquire); ++round)
        Pause(round);
}

void ReentrantLock::UnlockAsOther() {
    if (favoured) {
        // The exchange is a full barrier, so a favoured thread that has begun to wait is woken.
        othersWant.exchange(false, std::memory_order_release);
        othersWant.notify_all();
    }
    if (state.exchange(free, std::memory_order_release) == awaited)
        state.notify_one();
}

}
