#pragma once

#include "platform/runtime/runtime.h"

#include <stop_token>
#include <thread>

namespace qx::CoreGame {

/// Owns the thread on which the simulation runs: it requires "vesper.coregame.entry" in a state of its own, and calls
/// `matchManager:main()`. When that returns, the records still queued are dropped.
///
/// Only the main thread starts and stops, and it never waits for the worker, except at the shutdown.
class REFLECT CoreGameController {
public:
    /// Asks a running worker to stop; the new one begins once that has ended.
    static void Start();
    static void Stop() { StopWorkerThread(); }
    /// Does nothing while a worker is started and has not been asked to stop.
    static void StartWorkerThread();
    static void StopWorkerThread();
    /// A worker that has been asked to stop is never told otherwise.
    static bool NeedToStop();
    static bool NeedToSample() { return true; }
    /// Until this is false, the match model must be neither rebuilt nor cleared.
    static bool IsAlive() { return livingWorkers > 0; }

    /// What ends the calling thread's waits: on a worker its own stop request, and elsewhere the shutdown.
    HIDDEN static std::stop_token StopToken();

private:
    HIDDEN static void WorkerEntry();
    HIDDEN static void WorkMain();

    static inline bool isWorkerThreadStarted = false;
    static inline std::atomic<bool> isNeedToStop = false;
    HIDDEN static inline std::atomic<int> livingWorkers = 0;
    /// The latest worker, which joins the one before it.
    HIDDEN static inline std::jthread workerThread;
};

}
