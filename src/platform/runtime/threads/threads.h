#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>

namespace qx {

/// The thread that runs main() and the frames.
class MainThread {
public:
    static bool IsCurrent();
    /// Raises on any other thread; `what` names the operation.
    static void Require(const char* what);
    /// Has the work run at the start of the next frame, in the order of posting. Any thread may post.
    static void Post(std::function<void()> work);
    /// Runs what has been posted so far. The frame loop calls it.
    static void RunPosted();
};

/// Runs work in the background. It starts another thread whenever none is idle, so work may block for long; such
/// work must end soon once Shutdown::Token() asks it to. An error that escapes is reported as unhandled.
class ThreadPool {
public:
    /// Work queued after the pool has been joined is dropped.
    static void Queue(std::function<void()> work);
    /// Waits for all work and ends the threads. Shutdown calls it.
    static void Join();
};

/// The orderly end of the process, before main() returns and the statics go away.
class Shutdown {
public:
    enum class Stage {
        /// Stop and join threads of your own. The token is already stopped; the pool is joined after this stage.
        StopThreads,
        /// Let go of script handles and other objects kept in statics.
        ReleaseObjects,
        CloseScripts,
        /// Close devices, and flush files.
        Last,
    };

    /// Within a stage, the latest registration runs first.
    static void At(Stage stage, std::function<void()> work);
    static std::stop_token Token();
    static bool IsRequested() { return Token().stop_requested(); }
    /// Sleeps on the wall clock; false when the shutdown ended the sleep.
    static bool Sleep(std::chrono::milliseconds duration);
    /// Stops the token and runs the stages, once.
    static void Run();
};

/// Lets one waiter through for each time that it is set; setting it twice before a wait counts once.
class AutoResetEvent {
public:
    explicit AutoResetEvent(bool isSet = false) : isSet(isSet) {}

    void Set();
    void Reset();
    /// False when the stop request (by default, the shutdown) or the time limit came first.
    bool Wait(const std::stop_token& stop = Shutdown::Token());
    bool WaitFor(std::chrono::milliseconds limit, const std::stop_token& stop = Shutdown::Token());

private:
    std::mutex mutex;
    std::condition_variable_any changed;
    bool isSet;
};

}
