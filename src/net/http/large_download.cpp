/*
 * Runs a download into a stream and reports on it through a progress object. The request works on
 * one pooled job while a second one polls it, copies its counts, ends it after too long a silence,
 * and finally closes the stream and raises the callback.
 */
#include "net/http/large_download.h"

#include "foundation/logging/log.h"
#include "net/http/http_request.h"
#include "platform/runtime/threads/threads.h"

namespace qx {

namespace {

using TaskProgress = PlatDependant::TaskProgress;
using std::chrono::steady_clock;

constexpr std::chrono::milliseconds longestSilence{15'000};

/// Follows the request until it ends or falls silent, and gives its error.
std::optional<std::string> Watch(HttpRequest& request, TaskProgress& progress, std::chrono::milliseconds interval) {
    uint64_t lastLength = 0;
    // The clock starts before the first byte, so a server that never answers is given up as well.
    steady_clock::time_point lastGrowth = steady_clock::now();
    while (!request.IsDone()) {
        const uint64_t length = request.Length();
        // An undeclared total, with all bits set, becomes -1 here.
        progress.Total = static_cast<int>(request.Total());
        progress.Length = static_cast<int>(length);
        if (length > lastLength) {
            lastLength = length;
            lastGrowth = steady_clock::now();
        } else if (steady_clock::now() - lastGrowth > longestSilence) {
            request.StopRequest();
            // The caller learns of the silence, not of the cancellation that StopRequest records
            // in the request.
            return "timedout";
        }
        if (!Shutdown::Sleep(interval))
            return HttpRequest::CANCELLED_ERROR;
    }
    return request.Error();
}

}

Ref<TaskProgress> StartLargeDownload(const std::string& uri, const Ref<Stream>& destination, bool isRangeEnabled,
                                     const PlatDependant::DownloadDone& onDone, int pollMilliseconds) {
    const Ref<TaskProgress> progress = New<TaskProgress>();
    const Ref<HttpRequest> request = New<HttpRequest>(uri);
    request->DestStream(destination);
    request->RangeEnabled(isRangeEnabled);
    progress->OnCancel = {request, &HttpRequest::StopRequest};
    request->StartRequest();

    ThreadPool::Queue([=] {
        // An interval of zero or less becomes 1 ms, so that the loop does not spin without a
        // pause.
        progress->Error = Watch(*request, *progress, std::chrono::milliseconds(std::max(pollMilliseconds, 1)));
        // The request leaves its stream open, so it is closed here, and before Done is set:
        // whoever waits for Done can then use what was written.
        if (destination && destination->CanWrite())
            destination->Close();
        progress->Done = true;
        Log::Failures([&] { onDone.Raise(progress); });
    });
    return progress;
}

}
