/*
 * Reads time from the steady clock or, once made manual, from a number that moves only when
 * Advance adds to it. Sleepers wait on one condition variable, and Advance wakes them all to check
 * their deadlines again.
 */
#include "platform/engine/frame/clock.h"

#include <chrono>
#include <condition_variable>

namespace qx::Engine {

namespace {

const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();

std::atomic<bool> isManual = false;
std::atomic<double> manualTime = 0;
std::atomic<double> manualFrameSeconds = 0;

std::mutex sleepMutex;
std::condition_variable_any advanced;

}

double Clock::Now() {
    return isManual ? manualTime.load()
                    : std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}

uint32_t Clock::Ticks() {
    // The cast from 64 bits keeps the low 32, so the count returns to 0 after 4,294,967,296 ms,
    // about 49.7 days.
    return static_cast<uint32_t>(RoundToEven<uint64_t>(Now() * 1000));
}

void Clock::MakeManual(double frameSeconds) {
    manualFrameSeconds = frameSeconds;
    isManual = true;
}

void Clock::Advance(double seconds) {
    // The time is atomic, yet the lock is needed: without it an advance could fall between a
    // sleeper's check and its wait, and the wake-up would be missed.
    const std::lock_guard lock(sleepMutex);
    manualTime += seconds;
    advanced.notify_all();
}

void Clock::BeginFrame() {
    if (isManual)
        Advance(manualFrameSeconds);
}

bool Clock::Sleep(double seconds, const std::stop_token& stop) {
    const auto isOver = [end = Now() + seconds] { return !IsBefore(Now(), end); };
    std::unique_lock lock(sleepMutex);
    if (isManual)
        advanced.wait(lock, stop, isOver);
    else
        advanced.wait_for(lock, stop, std::chrono::microseconds(Truncate<int>(seconds * 1e6)), isOver);
    return !stop.stop_requested();
}

}
