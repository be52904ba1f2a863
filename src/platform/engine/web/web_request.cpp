/*
 * Runs a transfer on a pool thread and keeps its outcome for whoever holds the request. The
 * constructor queues a task with its own copy of the transfer, Fetch turns success or failure into
 * an Outcome, and the accessors read it once it is there. The outcome is published whole and set
 * once, so a request that is done stays done.
 */
#include "platform/engine/web/web_request.h"

#include "platform/runtime/io/files.h"
#include "platform/runtime/io/text_streams.h"
#include "platform/runtime/threads/threads.h"

namespace qx::Engine {

namespace {

constexpr std::string_view fileScheme = "file://";

}

WebRequest::WebRequest(std::string url) : WebRequest(std::move(url), nullptr) {}

WebRequest::WebRequest(std::string url, const Bytes& postData, const Dictionary<std::string, std::string>& headers)
    : address(std::move(url)) {
    HttpTransfer transfer{.url = address};
    if (postData)
        transfer.body = ViewOf(postData);
    if (headers)
        for (const auto& [name, value] : headers)
            transfer.SetHeader(name, value);
    // The task captures no pointer to the request, only a token and a share of the outcome, so the
    // request may be destroyed while it runs.
    ThreadPool::Queue([transfer = std::move(transfer), token = stop.get_token(), outcome = outcome] {
        *outcome = std::make_shared<const Outcome>(Fetch(transfer, token));
    });
}

WebRequest::~WebRequest() {
    // Does not wait for the worker, which notices the request to stop and still writes an outcome
    // that nobody may read.
    stop.request_stop();
}

std::optional<std::string> WebRequest::error() const {
    // The second call cannot find less than the first, since an outcome is never taken back.
    return Finished() ? Finished()->error : std::nullopt;
}

Dictionary<std::string, std::string> WebRequest::responseHeaders() const {
    const Dictionary<std::string, std::string> headers;
    if (const SharedOutcome finished = Finished())
        for (const auto& [name, value] : finished->headers)
            headers.Set(name, value);
    return headers;
}

Bytes WebRequest::bytes() const {
    return Finished() ? ToBytes(Finished()->body) : Bytes();
}

std::string WebRequest::text() const {
    return Finished() ? DecodeText(Finished()->body) : "";
}

// Takes a copy, because it sets callbacks that refer to its own local variables.
WebRequest::Outcome WebRequest::Fetch(HttpTransfer transfer, const std::stop_token& stop) {
    Outcome result;
    const Ref<MemoryStream> body = New<MemoryStream>();
    transfer.onHead = [&](const HttpResponseHead& head) {
        result.headers = head.headers;
        if (head.IsError())
            result.error = head.StatusText();
    };
    transfer.onData = [&](std::string_view data) { body->Write(data); };
    try {
        // The rest of a file address is the path as it stands: "%", "?" and "#" mean nothing in it.
        if (transfer.url.starts_with(fileScheme))
            return {.body = Files::ReadAll(transfer.url.substr(fileScheme.size()))};
        transfer.Run(stop);
        // Reached only when the transfer has ended well: a connection that breaks halfway leaves
        // an error and perhaps headers, but no partial body.
        result.body = ViewOf(body->ToArray());
    } catch (const std::exception& error) {
        // Replaces the text of an error status if the transfer then fails while its body arrives.
        result.error = error.what();
    }
    return result;
}

}
