#pragma once

#include "platform/runtime/runtime.h"

namespace qx {

/// Appends records to the log file from a thread of the pool. Enqueueing takes no lock and touches no file, and keeps
/// each thread's records in order. What is still queued at the shutdown is written last.
class LogWriter {
public:
    LogWriter();
    ~LogWriter();

    void Start(std::string path);
    void Enqueue(std::string record);
    void SetLineCallback(const Action<std::string>& callback);

    /// Writes what is queued, and keeps the writer off the file, whose path it gives, until Resume.
    std::string Pause();
    void Resume();

private:
    struct State;
    std::unique_ptr<State> state;
};

}
