#include "foundation/logging/log_writer.h"

#include "foundation/logging/glog.h"
#include "platform/runtime/io/files.h"
#include "platform/runtime/io/stream.h"
#include "platform/runtime/threads/locked.h"
#include "platform/runtime/threads/threads.h"

#include <concurrentqueue/concurrentqueue.h>

namespace qx {

struct LogWriter::State {
    void Serve() {
        const std::stop_callback wakeAtShutdown(Shutdown::Token(), [this] { Notify(); });
        while (!Shutdown::IsRequested()) {
            LogNotify.wait(false);
            LogNotify = false;
            Drain();
        }
    }

    void Notify() {
        if (!LogNotify.exchange(true))
            LogNotify.notify_one();
    }

    void Drain() {
        std::vector<std::string> records;
        {
            const std::lock_guard lock(fileMutex);
            for (std::string record; !isPaused && LogQueue.try_dequeue(record);)
                records.push_back(std::move(record));
            Append(records);
        }
        // Outside the lock: a script's callback waits for its world, which may be waiting in Pause.
        if (const Action<std::string> callback = lineCallback) {
            for (const std::string& record : records) {
                try {
                    callback(record);
                } catch (const std::exception&) {
                    continue;
                }
            }
        }
    }

    void Append(const std::vector<std::string>& records) {
        std::string text;
        for (const std::string& record : records)
            text.append(record).append("\n");
        if (text.empty())
            return;
        try {
            Open()->Write(text);
            isFailing = false;
        } catch (const std::exception& error) {
            // Said once: the message is itself a record that cannot be written.
            if (!std::exchange(isFailing, true))
                GLog::LogInfo(FullText(error));
        }
    }

    Ref<Stream> Open() const {
        try {
            return New<FileStream>(path, FileMode::Append);
        } catch (const std::exception& error) {
            // Usually the folder is missing, as on a first run: it is made, and the open tried once more. Only the
            // message is told, for nothing is wrong yet. While the file cannot be written at all, it is not told again.
            if (!isFailing)
                GLog::LogInfo(error.what());
            Files::CreateFolder(Files::FolderOf(path));
            return New<FileStream>(path, FileMode::Append);
        }
    }

    moodycamel::ConcurrentQueue<std::string> LogQueue;
    std::atomic<bool> LogNotify = false;
    Locked<Action<std::string>> lineCallback;

    std::recursive_mutex fileMutex;
    std::string path;
    bool isPaused = false;
    bool isFailing = false;
};

LogWriter::LogWriter() : state(std::make_unique<State>()) {}

LogWriter::~LogWriter() = default;

void LogWriter::Start(std::string path) {
    state->path = std::move(path);
    ThreadPool::Queue([this] { state->Serve(); });
    Shutdown::At(Shutdown::Stage::ReleaseObjects, [this] { SetLineCallback(nullptr); });
    Shutdown::At(Shutdown::Stage::Last, [this] {
        Resume();
        state->Drain();
    });
}

void LogWriter::Enqueue(std::string record) {
    state->LogQueue.enqueue(std::move(record));
    state->Notify();
}

void LogWriter::SetLineCallback(const Action<std::string>& callback) {
    state->lineCallback = callback;
}

std::string LogWriter::Pause() {
    state->Drain();
    const std::lock_guard lock(state->fileMutex);
    state->isPaused = true;
    return state->path;
}

void LogWriter::Resume() {
    const std::lock_guard lock(state->fileMutex);
    state->isPaused = false;
    state->Notify();
}

}
