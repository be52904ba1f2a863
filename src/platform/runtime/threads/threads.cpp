/*
 * Implements the main thread's work queue, the background pool, the staged shutdown and the event
 * that threads wait on. Work posted to the main thread gathers under a lock until RunPosted takes
 * the whole batch. The shutdown stops the token first, so that blocked waits end, then runs the
 * first stage, joins the pool, and only then runs the stages that release objects and close
 * things. The shared state is never destroyed.
 */
#include "platform/runtime/threads/threads.h"

#include "platform/runtime/console.h"

#include <fmt/format.h>

#include <unistd.h>

#include <deque>
#include <map>
#include <thread>

namespace qx {

namespace {

using Work = std::function<void()>;

/// State that other threads may still touch while statics are destroyed.
template <class T>
T& Lasting() {
    // The object is never deleted, so a thread that still runs while statics are destroyed finds
    // its mutex intact.
    static auto& state = *new T;
    return state;
}

struct PostedWork {
    std::mutex mutex;
    std::vector<Work> items;
};

struct ShutdownState {
    std::stop_source source;
    std::mutex mutex;
    std::map<Shutdown::Stage, std::vector<Work>> stages;
};

class Pool {
public:
    void Queue(Work work) {
        const std::lock_guard lock(mutex);
        if (isJoined)
            return;
        waiting.push_back(std::move(work));
        // A notified thread counts as idle until it wakes, so the queue's length is compared, not
        // just whether a thread is idle. With one idle thread, two quick calls see 1 > 1 and then
        // 2 > 1, and the second starts a thread.
        if (waiting.size() > idleCount)
            threads.emplace_back([this] { Serve(); });
        changed.notify_one();
    }

    void Join() {
        std::unique_lock lock(mutex);
        isClosing = true;
        changed.notify_all();
        // Running work may queue more, and so start further threads.
        while (!threads.empty()) {
            // The threads are joined outside the lock, by the destructors that clear() runs: they
            // need the mutex in Take to finish, and their work may call Queue, which adds to the
            // vector.
            std::vector<std::jthread> joined = std::exchange(threads, {});
            lock.unlock();
            joined.clear();
            lock.lock();
        }
        // Set under the same lock that saw no threads left, so Queue can't start one afterwards.
        isJoined = true;
    }

private:
    void Serve() {
        // An empty function from Take ends the thread.
        while (const Work work = Take()) {
            try {
                work();
            } catch (const std::exception& error) {
                Console::ReportUnhandled(error);
            }
        }
    }

    Work Take() {
        std::unique_lock lock(mutex);
        ++idleCount;
        changed.wait(lock, [this] { return isClosing || !waiting.empty(); });
        --idleCount;
        // The wait ends with nothing waiting only when the pool is closing; work still queued at
        // that point is done first.
        if (waiting.empty())
            return nullptr;
        Work work = std::move(waiting.front());
        waiting.pop_front();
        return work;
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Work> waiting;
    std::vector<std::jthread> threads;
    size_t idleCount = 0;
    bool isClosing = false;
    bool isJoined = false;
};

void RunStage(Shutdown::Stage stage) {
    auto& state = Lasting<ShutdownState>();
    for (;;) {
        std::unique_lock lock(state.mutex);
        std::vector<Work>& remaining = state.stages[stage];
        if (remaining.empty())
            return;
        // The work runs without the lock, so it may itself call At. What it adds to this stage is
        // found on the next round and runs next.
        const Work work = std::move(remaining.back());
        remaining.pop_back();
        lock.unlock();
        Guarded("the shutdown", work);
    }
}

std::vector<Work> TakePosted() {
    auto& posted = Lasting<PostedWork>();
    const std::lock_guard lock(posted.mutex);
    // Taking the batch whole keeps the lock free while the work runs; whatever that work posts
    // waits for the next call.
    return std::exchange(posted.items, {});
}

}

bool MainThread::IsCurrent() {
    // On Linux the first thread's id equals the process id. The answer is kept for each thread,
    // which saves the system calls later.
    thread_local const bool isMain = gettid() == getpid();
    return isMain;
}

void MainThread::Require(const char* what) {
    if (!IsCurrent())
        throw InvalidOperationException(fmt::format("{} can only be used on the main thread.", what));
}

void MainThread::Post(Work work) {
    auto& posted = Lasting<PostedWork>();
    const std::lock_guard lock(posted.mutex);
    posted.items.push_back(std::move(work));
}

void MainThread::RunPosted() {
    for (const Work& work : TakePosted())
        Guarded("work posted to the main thread", work);
}

void ThreadPool::Queue(Work work) {
    // An empty function would end the pool thread that took it, so none may enter the queue.
    if (work)
        Lasting<Pool>().Queue(std::move(work));
}

void ThreadPool::Join() {
    Lasting<Pool>().Join();
}

void Shutdown::At(Stage stage, Work work) {
    auto& state = Lasting<ShutdownState>();
    const std::lock_guard lock(state.mutex);
    state.stages[stage].push_back(std::move(work));
}

std::stop_token Shutdown::Token() {
    return Lasting<ShutdownState>().source.get_token();
}

bool Shutdown::Sleep(std::chrono::milliseconds duration) {
    // Nobody can set this temporary event, so only the time limit or the shutdown's token ends the
    // wait.
    AutoResetEvent().WaitFor(duration);
    return !IsRequested();
}

void Shutdown::Run() {
    // Only the first request succeeds, so a second call returns at once, even while the first
    // still runs the stages.
    if (!Lasting<ShutdownState>().source.request_stop())
        return;
    RunStage(Stage::StopThreads);
    ThreadPool::Join();
    // Work still posted is dropped without being run. Its captures go away here, before the
    // objects are released.
    TakePosted();
    for (const Stage stage : {Stage::ReleaseObjects, Stage::CloseScripts, Stage::Last})
        RunStage(stage);
}

void AutoResetEvent::Set() {
    const std::lock_guard lock(mutex);
    isSet = true;
    changed.notify_one();
}

void AutoResetEvent::Reset() {
    const std::lock_guard lock(mutex);
    isSet = false;
}

bool AutoResetEvent::Wait(const std::stop_token& stop) {
    std::unique_lock lock(mutex);
    changed.wait(lock, stop, [this] { return isSet; });
    // Reading and clearing under one lock lets a single waiter use up each set. If the event is
    // set and the stop is requested as well, the set counts and the result is true.
    return std::exchange(isSet, false);
}

bool AutoResetEvent::WaitFor(std::chrono::milliseconds limit, const std::stop_token& stop) {
    std::unique_lock lock(mutex);
    changed.wait_for(lock, stop, limit, [this] { return isSet; });
    return std::exchange(isSet, false);
}

}
